/*
 * Checks when the runner camera drops its follow target after a level ends. Each case builds a
 * scene with the delay switched on or off, enters Gameplay, raises Complete or Fail, and looks at
 * the camera's follow reference before and after the one-second mark. A last test leaves the
 * camera unset and expects a single error.
 */
#include "presentation/camera/unfollower.h"

#include <gtest/gtest.h>

#include "game_flow/game_controller.h"
#include "platform/core/log.h"
#include "platform/packages/virtual_camera/virtual_camera.h"
#include "tests/presentation/scene_harness.h"

namespace presentationtest {
namespace {

// The flag is spliced in as a bare JSON true or false, between the two halves of the scene text.
std::string Scene(bool delayed) {
    return std::string(R"(
    { "name": "Crocodile" },
    { "name": "RunnerCam", "components": [ { "type": "VirtualCamera", "follow": { "ref": "Crocodile" } } ] },
    { "name": "Unfollow", "components": [ { "type": "Unfollower", "cam": { "ref": "RunnerCam#VirtualCamera" },
        "delayUnfollow": )") +
           (delayed ? "true" : "false") + R"( } ] })";
}

class UnfollowerTest : public SceneTest {
protected:
    static bool Following() { return static_cast<bool>(Get<engine::VirtualCamera>("RunnerCam").follow); }
};

TEST_F(UnfollowerTest, TheCameraLetsGoWhenTheLevelEndsAtOnceOrOneSecondLater) {
    struct Case {
        GameState end;
        bool delayed;
        double stillFollowingFor;  // seconds after the end
    };
    // Undelayed cases wait 0 seconds, which runs no frame, so the camera must let go within Raise.
    // Delayed ones are read at 0.9 s, still following, and again at 1.1 s, released.
    const Case cases[] = {{GameState::Complete, false, 0}, {GameState::Fail, false, 0},
                          {GameState::Complete, true, 0.9}, {GameState::Fail, true, 0.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.end)) + (c.delayed ? " delayed" : ""));
        // A fresh scene for each case restores the follow reference that the previous case
        // cleared.
        Open(Scene(c.delayed));
        Step();
        GameController::changeGameState.Raise(GameState::Gameplay);
        Step();
        ASSERT_TRUE(Following());
        GameController::changeGameState.Raise(c.end);
        StepSeconds(c.stillFollowingFor);
        EXPECT_EQ(Following(), c.delayed);
        StepSeconds(0.2);
        EXPECT_FALSE(Following());
    }
}

TEST_F(UnfollowerTest, WithoutACameraOneErrorLine) {
    engine::LogCapture log;
    Open(R"({ "name": "Unfollow", "components": [ { "type": "Unfollower" } ] })");
    Step();
    GameController::changeGameState.Raise(GameState::Complete);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(Unfollower::kNoCamera));
}

}  // namespace
}  // namespace presentationtest
