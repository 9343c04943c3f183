/*
 * Registers the node channel's type by name during static initialisation, without fields.
 */
#include "utilities/event_channels/node_event.h"

#include "platform/core/type_registry.h"

namespace Quorvel::EventSystem {

namespace {
const bool registered = (engine::RegisterType<NodeEvent>("NodeEvent"), true);
}  // namespace

}  // namespace Quorvel::EventSystem
