// The game scene as shipped in assets/.
#include <gtest/gtest.h>

#include <string>

#include "game_flow/game_controller.h"
#include "game_flow/global_event_system.h"
#include "game_flow/refrence_manager.h"
#include "platform/core/scene_manager.h"
#include "tests/game_flow/flow_harness.h"

namespace flowtest {
namespace {

class ShippedGameSceneTest : public FlowTest {
protected:
    ShippedGameSceneTest() : FlowTest(SNAPJAW_ASSETS) {}
};

TEST_F(ShippedGameSceneTest, StartsInHomeWithItsRegistryAndHub) {
    std::string error;
    ASSERT_TRUE(engine.scenes().LoadBuildList("scenes/build.json", error)) << error;
    int game = engine.scenes().IndexOf("Game");
    ASSERT_GE(game, 0);
    Load(game);
    Step(5);
    EXPECT_EQ(Trace("state"), (std::vector<nlohmann::json>{{{"state", "Home"}}}));
    ASSERT_TRUE(RefrenceManager::instance);
    EXPECT_TRUE(RefrenceManager::instance->globalEventSystem);
    EXPECT_EQ(GameController::changeGameState.size(), 1u);
}

}  // namespace
}  // namespace flowtest
