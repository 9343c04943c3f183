/*
 * Forwards the object given to OnEventRaised to the subscribers of onNodeRaised.
 */
#include "utilities/event_channels/node_event_listener.h"

#include "platform/core/type_registry.h"

namespace Quorvel::EventSystem {

void NodeEventListener::OnEventRaised(engine::GameObject* item) { onNodeRaised.Raise(item); }

namespace {
// gameEvent is inherited, so its member pointer is cast to NodeEventListener's own type before
// registration.
const bool registered = (engine::RegisterType<NodeEventListener>("NodeEventListener")
                             .Field("gameEvent", static_cast<engine::Ref<NodeEvent> NodeEventListener::*>(
                                                     &NodeEventListener::gameEvent)),
                         true);
}  // namespace

}  // namespace Quorvel::EventSystem
