/*
 * Connects listeners to the channels assigned in the scene data. The type of the listener's
 * payload picks the overload and with it the channel, dataEvent or nodeEvent, and each call passes
 * through one helper that handles an unassigned channel.
 */
#include "utilities/event_channels/event_subscriber.h"

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

using Quorvel::EventSystem::DataContainer;
using Quorvel::EventSystem::IGameEventListener;

namespace {
// Runs the action on the channel only when one is set, so the four methods share a single error
// path.
template <class Channel, class Action>
void IfAssigned(const engine::Ref<Channel>& channel, Action action) {
    if (Channel* assigned = channel.Get())
        action(*assigned);
    else
        engine::Log::Error(EventSubscriber::kNotAssigned);
}
}  // namespace

// Registering twice is harmless, as the channel ignores a listener it already holds.
void EventSubscriber::RegesterEvents(IGameEventListener<DataContainer>* listener) {
    IfAssigned(dataEvent, [listener](auto& channel) { channel.RegisterListener(listener); });
}

void EventSubscriber::UnRegesterEvents(IGameEventListener<DataContainer>* listener) {
    // Acts on the channel assigned now: if dataEvent was changed since registering, the listener
    // stays on the earlier channel.
    IfAssigned(dataEvent, [listener](auto& channel) { channel.UnregisterListener(listener); });
}

void EventSubscriber::RegesterEvents(IGameEventListener<engine::GameObject*>* listener) {
    IfAssigned(nodeEvent, [listener](auto& channel) { channel.RegisterListener(listener); });
}

void EventSubscriber::UnRegesterEvents(IGameEventListener<engine::GameObject*>* listener) {
    IfAssigned(nodeEvent, [listener](auto& channel) { channel.UnregisterListener(listener); });
}

namespace {
const bool registered = (engine::RegisterType<EventSubscriber>("EventSubscriber")
                             .Base<GameBehaviour>()
                             .Field("nodeEvent", &EventSubscriber::nodeEvent)
                             .Field("dataEvent", &EventSubscriber::dataEvent),
                         true);
}  // namespace
