/*
 * Follows the camera's offset as segments are eaten and levels are bought. Either event moves a
 * target by one step of (0, 1, -2), and a per-frame updater, started at Home, eases the follow
 * offset towards it until the level is completed or failed. Segments step from the current offset
 * and are forgotten with the scene, while a bought level steps from the target and is stored for
 * the next one. The tests therefore look at three values: the offset, the target and the stored
 * distance.
 */
#include "presentation/camera/camera_distance_updator.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/upgrades/upgrade_manager.h"
#include "game_flow/game_controller.h"
#include "platform/core/log.h"
#include "platform/packages/virtual_camera/virtual_camera.h"
#include "platform/store/stored_settings.h"
#include "tests/presentation/scene_harness.h"
#include "utilities/prefs/extended_prefs.h"

namespace presentationtest {
namespace {

using engine::Vector3;
using Quorvel::Prefs::ExtendedPrefs;

// A runner camera at the follow offset (0, 5, -10), the distance rig with a
// step of (0, 1, -2), and a shop that can pay for levels.
std::string Rig(float speed = 1.0f) {
    return R"(
    { "name": "RunnerCam", "components": [ { "type": "VirtualCamera", "followOffset": [0, 5, -10] } ] },
    { "name": "CameraRig", "components": [ { "type": "CameraDistanceUpdator",
        "virtualCamera": { "ref": "RunnerCam#VirtualCamera" }, "followComponent": { "ref": "RunnerCam#VirtualCamera" },
        "distanceOffset": [0, 1, -2], "speed": )" +
           std::to_string(speed) + R"( } ] },
    { "name": "Shop", "components": [ { "type": "CoinsManager" }, { "type": "UpgradeManager" } ] })";
}

class CameraDistanceTest : public SceneTest {
protected:
    CameraDistanceTest() {
        // Written before a test opens its scene, so that the shop has coins to pay for a level.
        engine::StoredSettings::SetInt("InitialCash", 1);
        engine::StoredSettings::SetInt("savedcoins", 1000);
    }
    static Vector3 Offset() { return Get<engine::VirtualCamera>("RunnerCam").followOffset; }
    static CameraDistanceUpdator& Updator() { return Get<CameraDistanceUpdator>("CameraRig"); }
    // The fallback is a value that no test expects, so a distance that was not stored fails the
    // comparison.
    static Vector3 Stored() { return ExtendedPrefs::GetVector3(CameraDistanceUpdator::kStoredDistance, Vector3(-1, -1, -1)); }
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(CameraDistanceTest, ASegmentStepsTheTargetFromTheOffsetAndEachFrameClosesAThirtiethOfTheGap) {
    Open(Rig());
    Step();  // Home: the easing starts
    Hub().OnPartAdded();
    // The target moves within the call, before a frame runs: (0, 5, -10) plus (0, 1, -2).
    ExpectNear(Updator().newCameraDistance, Vector3(0, 6, -12));
    Step();
    ExpectNear(Offset(), Vector3(0, 5 + 1.0f / 30, -10 - 2.0f / 30));
    // Each frame leaves 29/30 of the gap. After 400 more, about a millionth of it remains, far
    // below the tolerance of 1e-4.
    Step(400);
    ExpectNear(Offset(), Vector3(0, 6, -12));

    Hub().OnPartRemoved();
    ExpectNear(Updator().newCameraDistance, Vector3(0, 5, -10));
}

TEST_F(CameraDistanceTest, AFrameLongerThanOneOverSpeedJumpsStraightToTheTarget) {
    Open(Rig(4.0f));
    Step();
    Hub().OnPartAdded();
    // The factor would be 1.2 and carry y past the target to 6.2; it has to be held at 1.
    engine.Frame(0.3);  // 0.3 s x 4 > 1
    ExpectNear(Offset(), Vector3(0, 6, -12));
}

TEST_F(CameraDistanceTest, TwoSegmentsInOneFrameMoveTheTargetOneStepFromTheCurrentOffset) {
    Open(Rig());
    Step();
    Hub().OnPartAdded();
    Hub().OnPartAdded();
    // No frame runs between the two calls, so the offset is still (0, 5, -10) for both. Stepping
    // from the target would give (0, 7, -14).
    ExpectNear(Updator().newCameraDistance, Vector3(0, 6, -12));
}

TEST_F(CameraDistanceTest, ALevelBoughtMovesTheCameraOutAndTheNextSceneStartsThereWhileSegmentsAreForgotten) {
    Open(Rig());
    Step();
    Get<UpgradeManager>("Shop").UpdateLevel();
    ExpectNear(Updator().newCameraDistance, Vector3(0, 6, -12));
    // The distance is stored at the purchase, not when the easing arrives, so leaving the scene
    // early loses nothing.
    ExpectNear(Stored(), Vector3(0, 6, -12));
    Hub().OnPartAdded();  // eaten in the level: not kept
    Step(400);

    Reopen();
    ExpectNear(Offset(), Vector3(0, 5, -10));  // the scene's own offset until Home
    // The first frame brings Home, where the stored distance becomes the target; until then the
    // offset is the one written in the scene.
    Step();
    ExpectNear(Updator().newCameraDistance, Vector3(0, 6, -12));
    Step(400);
    ExpectNear(Offset(), Vector3(0, 6, -12));
}

// Stepping from the moving offset would store less than the player earned.
TEST_F(CameraDistanceTest, ALevelBoughtWhileTheCameraStillEasesStoresTheTargetPlusTheStep) {
    Open(Rig());
    Step();
    Hub().OnPartAdded();  // target (0, 6, -12), the offset on its way
    Step(5);
    // Makes sure the easing is still under way: after 5 frames y is about 5.16. A step from there
    // would store roughly 6.16 instead of 7.
    ASSERT_LT(Offset().y, 5.5f);
    Get<UpgradeManager>("Shop").UpdateLevel();
    ExpectNear(Updator().newCameraDistance, Vector3(0, 7, -14));
    ExpectNear(Stored(), Vector3(0, 7, -14));
}

TEST_F(CameraDistanceTest, TheEasingStopsWhenTheLevelEndsAndTheOffsetStaysWhereItIs) {
    for (GameState end : {GameState::Complete, GameState::Fail}) {
        SCOPED_TRACE(static_cast<int>(end));
        Open(Rig());
        Step();
        Hub().OnPartAdded();
        Step(3);
        GameController::changeGameState.Raise(end);
        // The updater is let go within the Raise itself, so no later frame can move the camera.
        EXPECT_EQ(Updator().functionUpdater, nullptr);
        const Vector3 stopped = Offset();
        // Only three frames of easing have run, so most of the gap is left and an updater still at
        // work would show in these 30 frames.
        Step(30);
        ExpectNear(Offset(), stopped);
    }
}

TEST_F(CameraDistanceTest, WithoutAFollowComponentOneErrorLineAndTheCameraNeverMoves) {
    engine::LogCapture log;
    Open(R"(
    { "name": "RunnerCam", "components": [ { "type": "VirtualCamera", "followOffset": [0, 5, -10] } ] },
    { "name": "CameraRig", "components": [ { "type": "CameraDistanceUpdator", "distanceOffset": [0, 1, -2] } ] })");
    Step();
    Hub().OnPartAdded();
    Step(30);
    ExpectNear(Offset(), Vector3(0, 5, -10));
    // One line after more than 30 frames: the missing reference is reported once, not on each
    // frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("CameraRig: followComponent is not set"));
}

TEST_F(CameraDistanceTest, LoadFollowComponentTakesTheVirtualCamera) {
    Open(Rig());
    CameraDistanceUpdator& updator = Updator();
    // Clears the reference the rig has set, so the result can only come from the virtualCamera
    // field, which still points to RunnerCam.
    updator.followComponent.Reset();
    updator.LoadFollowComponent();
    EXPECT_EQ(updator.followComponent.Get(), &Get<engine::VirtualCamera>("RunnerCam"));
}

}  // namespace
}  // namespace presentationtest
