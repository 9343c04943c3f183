/*
 * Checks the chain from a game state to the live camera: raising changeGameState makes the
 * controller set two animator bools, the animator moves to the matching state, and the
 * state-driven camera maps that state to a virtual camera which the brain reports as active. The
 * scene text wires these parts by reference, so the controller and the state-driven camera share
 * one animator. Bools are read right after the event, but state and camera only after frames have
 * run. A second test covers a controller that has no animator.
 */
#include "presentation/camera/camera_sate_controller.h"

#include <gtest/gtest.h>

#include "game_flow/game_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/packages/virtual_camera/camera_brain.h"
#include "tests/presentation/scene_harness.h"

namespace presentationtest {
namespace {

// The shipped camera-state animator picks the runner or the free-play camera.
const char* const kCameras = R"(
    { "name": "Main Camera", "components": [ { "type": "Camera" }, { "type": "CameraBrain", "defaultBlend": 0 } ] },
    { "name": "CameraStates", "components": [
        { "type": "Animator", "controller": { "asset": "animators/camera_states.json" } },
        { "type": "CameraSateController", "stateAnimator": { "ref": "CameraStates#Animator" } } ] },
    { "name": "StateCams", "components": [ { "type": "StateDrivenCamera",
        "animatedTarget": { "ref": "CameraStates#Animator" },
        "instructions": [ { "state": "RunnerCam", "camera": { "ref": "RunnerCam#VirtualCamera" } },
                          { "state": "FreePlay", "camera": { "ref": "FreePlayCam#VirtualCamera" } } ] } ] },
    { "name": "RunnerCam", "components": [ { "type": "VirtualCamera" } ] },
    { "name": "FreePlayCam", "components": [ { "type": "VirtualCamera" } ] })";

TEST_F(SceneTest, TheGameStatesSetTheAnimatorsBoolsAndTheirStatesPickTheLiveCamera) {
    Open(kCameras);
    Step();
    struct Case {
        GameState gameState;
        bool isRunner;
        bool isFreePlay;
        const char* state;
        const char* live;
    };
    // The third row repeats the first on purpose: coming back from FreePlay shows that its bool is
    // cleared again and that the animator has a way back to RunnerCam.
    const Case cases[] = {{GameState::Gameplay, true, false, "RunnerCam", "RunnerCam"},
                          {GameState::FreePlay, false, true, "FreePlay", "FreePlayCam"},
                          {GameState::Gameplay, true, false, "RunnerCam", "RunnerCam"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.live);
        GameController::changeGameState.Raise(c.gameState);
        engine::Animator& animator = Get<engine::Animator>("CameraStates");
        // No frame has run since the event, so the controller has to set both bools inside Raise
        // itself.
        EXPECT_EQ(animator.GetBool(CameraSateController::kIsRunner), c.isRunner);
        EXPECT_EQ(animator.GetBool(CameraSateController::kIsFreePlay), c.isFreePlay);
        // Gives the animator frames to change state; with defaultBlend 0 in the scene, the brain
        // has no blend to wait for.
        Step(2);
        EXPECT_EQ(animator.currentStateName(), c.state);
        engine::VirtualCamera* live = Get<engine::CameraBrain>("Main Camera").ActiveVirtualCamera();
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live->name(), c.live);
    }
}

TEST_F(SceneTest, ACameraStateControllerWithoutAnAnimatorIsOneErrorLine) {
    // Capturing starts before Open, so an error logged while the scene loads is counted too.
    engine::LogCapture log;
    Open(R"({ "name": "CameraStates", "components": [ { "type": "CameraSateController" } ] })");
    Step();
    GameController::changeGameState.Raise(GameState::Gameplay);
    GameController::changeGameState.Raise(GameState::FreePlay);
    // Two state changes are raised, yet the total stays at one, so the message must not be
    // repeated for each event.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("stateAnimator is not set"));
}

}  // namespace
}  // namespace presentationtest
