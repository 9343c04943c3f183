#pragma once
// The base of the game's components that listen to event channels. A
// subclass implements IGameEventListener<DataContainer>, calls
// RegesterEvents(this) when enabled and UnRegesterEvents(this) when disabled.
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "utilities/base/game_behaviour.h"
#include "utilities/event_channels/data_container.h"
#include "utilities/event_channels/data_event.h"
#include "utilities/event_channels/game_event_listener.h"
#include "utilities/event_channels/node_event.h"

class EventSubscriber : public GameBehaviour {
public:
    /// Channel of scene objects, set in the data.
    engine::Ref<Quorvel::EventSystem::NodeEvent> nodeEvent;
    /// The data channel the subclass listens to, set in the data.
    engine::Ref<Quorvel::EventSystem::DataEvent> dataEvent;

    static constexpr const char* kNotAssigned = "Event not Assignent ";

protected:
    // Each logs kNotAssigned as an error, and does nothing else, when its
    // channel is not set.
    void RegesterEvents(Quorvel::EventSystem::IGameEventListener<Quorvel::EventSystem::DataContainer>* listener);
    void UnRegesterEvents(Quorvel::EventSystem::IGameEventListener<Quorvel::EventSystem::DataContainer>* listener);
    void RegesterEvents(Quorvel::EventSystem::IGameEventListener<engine::GameObject*>* listener);
    void UnRegesterEvents(Quorvel::EventSystem::IGameEventListener<engine::GameObject*>* listener);
};
