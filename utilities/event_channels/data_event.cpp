/*
 * Registers the data channel's type by name during static initialisation, without fields.
 */
#include "utilities/event_channels/data_event.h"

#include "platform/core/type_registry.h"

namespace Quorvel::EventSystem {

namespace {
const bool registered = (engine::RegisterType<DataEvent>("DataEvent"), true);
}  // namespace

}  // namespace Quorvel::EventSystem
