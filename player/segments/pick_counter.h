#pragma once
// The crocodile's level: what it may eat, and the runner phase fails when it
// reaches zero. Every change is announced on the hub (onPlayerLevelUpdate)
// and on `gameEvent` with `dataContainer` (hitCount = the level), whose
// listeners show it over the crocodile.
//
// The upgrade shop's announcements raise it: the stored level at load
// (onMultiLevelUpdate) and +1 per level bought (onSingleLevelUpdate).
// A rise past the largest int32 stays there.
// A drop to zero or below stores 0 and, while the level is under way
// (Gameplay or FreePlay), asks for Fail and raises onPlayerDeath, on every
// such drop (also from 0), before the level update.
#include <cstdint>

#include "platform/core/ref.h"
#include "utilities/base/game_behaviour.h"
#include "utilities/event_channels/data_container.h"
#include "utilities/event_channels/data_event.h"

class PickCounter : public GameBehaviour {
public:
    engine::Ref<Quorvel::EventSystem::DataEvent> gameEvent;
    /// The level.
    std::int32_t counter = 1;
    Quorvel::EventSystem::DataContainer dataContainer;

    void AddPoint(std::int32_t point);
    void RemovePoint(std::int32_t point);

    void Awake() override;

private:
    void Announce();
};
