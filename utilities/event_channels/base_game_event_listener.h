#pragma once
// A component that listens to the channel set in its `gameEvent` while it is
// enabled: it registers when enabled and unregisters when disabled, so it is
// off the list before the engine destroys it.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "utilities/event_channels/game_event_listener.h"

namespace Quorvel::EventSystem {

template <class T, class E>
class BaseGameEventListener : public engine::Component, public IGameEventListener<T> {
public:
    /// The channel; may be unset.
    engine::Ref<E> gameEvent;

    E* GameEvent() const { return gameEvent.Get(); }

    void OnEnable() override {
        if (E* channel = gameEvent.Get()) channel->RegisterListener(this);
    }
    void OnDisable() override {
        if (E* channel = gameEvent.Get()) channel->UnregisterListener(this);
    }
};

}  // namespace Quorvel::EventSystem
