/*
 * Keeps a level count that shop announcements raise and RemovePoint lowers. Both paths end in
 * Announce, which copies the count into dataContainer before telling the hub and the event
 * channel, so listeners to either see the same number.
 */
#include "player/segments/pick_counter.h"

#include <algorithm>
#include <limits>

#include "economy/upgrades/upgrade_manager.h"
#include "game_flow/game_controller.h"
#include "player/health/scene_hub.h"
#include "platform/core/type_registry.h"

namespace {
const bool registered = (engine::RegisterType<PickCounter>("PickCounter")
                             .Base<GameBehaviour>()
                             .Field("gameEvent", &PickCounter::gameEvent)
                             .State("counter", &PickCounter::counter)
                             .Field("dataContainer", &PickCounter::dataContainer),
                         true);

/// A level raised past the largest int32 stays at it.
std::int32_t Held(std::int64_t level) {
    // The sum arrives in 64 bits, so 2147483647 plus 1 is compared as 2147483648 and cut back
    // instead of wrapping negative.
    return static_cast<std::int32_t>(std::min<std::int64_t>(level, std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void PickCounter::Awake() {
    // One announcement counts as one level; the number it carries is ignored.
    UpgradeManager::onSingleLevelUpdate.Subscribe(*this, [this](int) { AddPoint(1); });
    UpgradeManager::onMultiLevelUpdate.Subscribe(*this, [this](int level) { AddPoint(level); });
}

void PickCounter::AddPoint(std::int32_t point) {
    counter = Held(std::int64_t{counter} + point);
    Announce();
}

void PickCounter::RemovePoint(std::int32_t point) {
    counter -= point;
    if (counter <= 0) {
        // Stored before Fail is raised, so handlers reading the counter find 0 and not a negative
        // level.
        counter = 0;
        // A level ends once: a drop after it completed or failed asks for nothing.
        if (GameController::IsPlaying()) {
            GameController::changeGameState.Raise(GameState::Fail);
            if (GlobalEventSystem* hub = SceneHub()) hub->RaiseOnPlayerDeath();
        }
    }
    Announce();
}

void PickCounter::Announce() {
    dataContainer.hitCount = counter;
    if (GlobalEventSystem* hub = SceneHub()) hub->UpdateLevel(counter);
    if (gameEvent) gameEvent->Raise(dataContainer);
}
