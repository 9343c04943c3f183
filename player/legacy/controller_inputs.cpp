/*
 * Registers ControllerInputs and its fields by name during static initialisation; the comma
 * expression makes the call and then yields true for the constant.
 */
#include "player/legacy/controller_inputs.h"

#include "platform/core/type_registry.h"

namespace GameDevUtils {

namespace {
const bool registered = (engine::RegisterType<ControllerInputs>("ControllerInputs")
                             .Field("walk", &ControllerInputs::walk)
                             .Field("jump", &ControllerInputs::jump)
                             .Field("vertical", &ControllerInputs::vertical)
                             .Field("horizontal", &ControllerInputs::horizontal),
                         true);
}  // namespace

}  // namespace GameDevUtils
