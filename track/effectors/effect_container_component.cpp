/*
 * Registers the component by name during static initialization, with no fields or state listed.
 */
#include "track/effectors/effect_container_component.h"

#include "platform/core/type_registry.h"

namespace KESTRAVO::InteractSyetem {
namespace {
const bool registered =
    (engine::RegisterType<EffectContainerComponent>("EffectContainerComponent"), true);
}  // namespace
}  // namespace KESTRAVO::InteractSyetem
