#pragma once
// Listens to a NodeEvent and passes each raised object on to the callbacks
// subscribed to `onNodeRaised`. It never raises its own channel.
#include "platform/core/game_object.h"
#include "utilities/base/multicast.h"
#include "utilities/event_channels/base_game_event_listener.h"
#include "utilities/event_channels/node_event.h"

namespace Quorvel::EventSystem {

class NodeEventListener final : public BaseGameEventListener<engine::GameObject*, NodeEvent> {
public:
    /// Raised with the channel's object, valid during the raise only.
    Multicast<engine::GameObject*> onNodeRaised;

    void OnEventRaised(engine::GameObject* item) override;
};

}  // namespace Quorvel::EventSystem
