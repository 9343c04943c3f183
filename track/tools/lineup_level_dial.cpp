/*
 * Keeps a level that the arrow keys change and sends it to the scene hub at the start and after
 * each change.
 */
#include "track/tools/lineup_level_dial.h"

#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "player/health/scene_hub.h"

namespace {
const bool registered = (engine::RegisterType<LineupLevelDial>("LineupLevelDial")
                             .Base<GameBehaviour>()
                             .Field("level", &LineupLevelDial::level),
                         true);
}  // namespace

void LineupLevelDial::Start() { Announce(); }

void LineupLevelDial::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::UpArrow)) {
        ++level;
        Announce();
    }
    // Level 1 is the floor: pressing down there announces nothing. Both keys in one frame at level
    // 1 go to 2 and back, announcing twice.
    if (engine::Input::GetKeyDown(engine::KeyCode::DownArrow) && level > 1) {
        --level;
        Announce();
    }
}

void LineupLevelDial::Announce() {
    if (GlobalEventSystem* hub = SceneHub()) hub->UpdateLevel(level);
}
