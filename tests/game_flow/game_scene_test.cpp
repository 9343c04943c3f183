// The game scene as shipped in assets/.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_flow/game_controller.h"
#include "game_flow/global_event_system.h"
#include "game_flow/refrence_manager.h"
#include "platform/core/class_wide.h"
#include "platform/core/scene_manager.h"
#include "tests/game_flow/flow_harness.h"

namespace flowtest {
namespace {

class ShippedGameSceneTest : public FlowTest {
protected:
    // With this root the base constructor installs no build list, so a test must load
    // scenes/build.json before it can look up or load a scene.
    ShippedGameSceneTest() : FlowTest(SNAPJAW_ASSETS) {}
};

TEST_F(ShippedGameSceneTest, StartsInHomeWithItsRegistryAndHub) {
    std::string error;
    ASSERT_TRUE(engine.scenes().LoadBuildList("scenes/build.json", error)) << error;
    int game = engine.scenes().IndexOf("Game");
    // An unknown scene name gives a negative index, which must not reach Load.
    ASSERT_GE(game, 0);
    Load(game);
    Step(5);
    // Comparing the whole list shows that five frames produced one change to Home and no other.
    EXPECT_EQ(Trace("state"), (std::vector<nlohmann::json>{{{"state", "Home"}}}));
    ASSERT_TRUE(RefrenceManager::instance);
    EXPECT_TRUE(RefrenceManager::instance->globalEventSystem);
    EXPECT_EQ(GameController::changeGameState.size(), 1u);
}

TEST_F(ShippedGameSceneTest, ClosingItEmptiesEveryClassWideEventAndInstance) {
    std::string error;
    ASSERT_TRUE(engine.scenes().LoadBuildList("scenes/build.json", error)) << error;
    Load(engine.scenes().IndexOf("Game"));
    Step(5);
    // Fills the free play path too, so that closing the scene has more class-wide state to empty.
    GameController::changeGameState.Raise(GameState::FreePlay);
    Step(30);
    // Taken while the scene is open. Without this check, the empty list after closing could also
    // come from events and instances that were never filled.
    std::vector<std::string> holding = engine::ClassWideState::Holding();
    for (const char* filled : {"GameController.changeGameState", "GameController.onHome", "GameController.onFreePlay",
                               "UpgradeManager.onMultiLevelUpdate", "RefrenceManager.instance", "CoinsManager.instance",
                               "SoundManager.instance", "JoyStickInput.instance"})
        EXPECT_NE(std::find(holding.begin(), holding.end(), filled), holding.end()) << filled << " was never filled";

    // Closes the scene without loading another, so no new scene can fill the class-wide state
    // before it is read.
    engine.CloseScene(*engine.activeScene());
    EXPECT_EQ(engine::ClassWideState::Holding(), std::vector<std::string>{}) << "reached past the closed scene";
}

}  // namespace
}  // namespace flowtest
