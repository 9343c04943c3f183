#pragma once
// Raises the camera-shake channel when the crocodile is hurt: its level
// drops (a fence, saw, thumper or subtracting gate; heard on the level
// channel it listens to, `dataEvent`) or it takes damage in free play (the
// hub's onTakeDamage). A rise of the level, and the first level heard, shake
// nothing.
#include <cstdint>

#include "platform/core/ref.h"
#include "utilities/event_channels/data_container.h"
#include "utilities/event_channels/data_event.h"
#include "utilities/event_channels/event_subscriber.h"

class ShakeOnHit final : public EventSubscriber,
                         public Quorvel::EventSystem::IGameEventListener<Quorvel::EventSystem::DataContainer> {
public:
    /// The channel the camera shake listens to.
    engine::Ref<Quorvel::EventSystem::DataEvent> shakeChannel;

    void OnEventRaised(Quorvel::EventSystem::DataContainer dataContainer) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static const bool registered;

    void Shake();

    bool heardLevel = false;
    std::int32_t lastLevel = 0;
    Quorvel::EventSystem::DataContainer payload;
};
