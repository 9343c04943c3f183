// The camera rig in the shipped game scene.
#include <gtest/gtest.h>

#include "game_flow/game_controller.h"
#include "platform/anim/animator.h"
#include "platform/packages/virtual_camera/camera_brain.h"
#include "platform/packages/virtual_camera/virtual_camera.h"
#include "platform/store/stored_settings.h"
#include "presentation/camera/camera_distance_updator.h"
#include "tests/game_flow/shipped_scene_harness.h"
#include "utilities/prefs/extended_prefs.h"

namespace {

using engine::Vector3;

class CameraInGameTest : public flowtest::ShippedSceneTest {
protected:
    // Valid only after LoadScene has put RunnerCam in the scene, because both the object and its
    // component are dereferenced directly.
    engine::VirtualCamera& Runner() { return *Object("RunnerCam")->GetComponent<engine::VirtualCamera>(); }
};

// The shop's first frame joins the bought segments; the stored distance, which
// already holds their steps, must still be where the camera goes.
TEST_F(CameraInGameTest, TheStoredDistanceOutlastsTheSegmentsJoinedAtLoad) {
    // All settings go in before LoadScene, so that they are already in place when the scene starts
    // up.
    engine::StoredSettings::SetInt("initialupdate", 1);
    engine::StoredSettings::SetInt("currentplayerlevel", 5);
    engine::StoredSettings::SetInt("levelpricce", 70);
    engine::StoredSettings::SetInt("speedprice", 10);
    engine::StoredSettings::SetFloat("playerwalk", 16.0f);
    engine::StoredSettings::SetFloat("currenteattime", 0.8f);
    const Vector3 earned(0, 8.2f, -12.6f);
    Quorvel::Prefs::ExtendedPrefs::SetVector3(CameraDistanceUpdator::kStoredDistance, earned);
    LoadScene("Game");
    Step();
    // Compared exactly: a step added again for a joined segment would move the distance away from
    // (0, 8.2, -12.6).
    EXPECT_EQ(Object("RunnerCam")->GetComponent<CameraDistanceUpdator>()->newCameraDistance, earned);
    // The updator holds the goal after one frame, while the camera's own offset is given five
    // seconds to reach it, hence the 0.01 tolerance below.
    Wait(5.0);
    const Vector3 offset = Runner().followOffset;
    EXPECT_NEAR(offset.y, earned.y, 0.01f);
    EXPECT_NEAR(offset.z, earned.z, 0.01f);
}

TEST_F(CameraInGameTest, TheRunnerCameraIsLiveUntilFreePlayThenTheFreePlayCamera) {
    LoadScene("Game");
    Step();
    Tap("Canvas/Home/StartButton");
    Step(3);
    auto& brain = *Object("CameraRig")->GetComponent<engine::CameraBrain>();
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(brain.ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(brain.ActiveVirtualCamera()->name(), "RunnerCam");
    GameController::changeGameState.Raise(GameState::FreePlay);
    Step(3);
    EXPECT_EQ(Object("CameraStates")->GetComponent<engine::Animator>()->currentStateName(), "FreePlay");
    EXPECT_EQ(brain.ActiveVirtualCamera()->name(), "FreePlayCam");
    // Three frames after the change the new camera already counts as active while the blend
    // towards it still runs, so a blend of zero length would fail here.
    EXPECT_TRUE(brain.IsBlending());
}

}  // namespace
