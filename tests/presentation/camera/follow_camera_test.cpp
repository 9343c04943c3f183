/*
 * Runs the two camera movers in small JSON scenes and reads the resulting transforms. The follow
 * camera is sampled on each frame of its approach and once more at rest, then run without a
 * target. The rotation test starts from a tilted object, so that its own up axis and the world's
 * differ.
 */
#include "presentation/camera/follow_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/transform.h"
#include "presentation/camera/cam_rotation.h"
#include "tests/presentation/scene_harness.h"

namespace presentationtest {
namespace {

using engine::Vector3;

TEST_F(SceneTest, AFollowCameraSpringsToItsTargetPlusOffsetEachPhysicsStepWithoutOvershooting) {
    Open(R"(
    { "name": "Target", "position": [10, 0, 0] },
    { "name": "Follower", "components": [ { "type": "FollowCamera", "Target": { "ref": "Target" },
        "Offset": [0, 2, 0] } ] })");
    engine::Transform& follower = At("Follower").transform();
    float lastX = 0.0f;
    // 90 frames of 1/30 s give the spring three seconds to settle.
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        const float x = follower.position().x;
        // Together the two bounds allow only a steady approach: x may neither fall back nor pass
        // the target's 10.
        EXPECT_GE(x, lastX);
        EXPECT_LE(x, 10.0f);
        lastX = x;
    }
    EXPECT_NEAR(follower.position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(follower.position().y, 2.0f, 1e-3f);
    EXPECT_EQ(Get<FollowCamera>("Follower").targetPosition, Vector3(10, 2, 0));
}

TEST_F(SceneTest, AFollowCameraWithoutATargetStaysWhereItIs) {
    Open(R"({ "name": "Follower", "position": [1, 2, 3], "components": [ { "type": "FollowCamera" } ] })");
    Step(10);
    EXPECT_EQ(At("Follower").transform().position(), Vector3(1, 2, 3));
}

TEST_F(SceneTest, CamRotationTurnsAboutItsOwnUpAxisAtItsSpeed) {
    Open(R"({ "name": "Turner", "rotation": [0, 0, 90], "components": [ { "type": "CamRotation", "rotationSpeed": 15 } ] })");
    Step(60);  // 2 s: 30 degrees about the object's own up, which lies along world x
    const Vector3 forward = At("Turner").transform().forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);  // about world up it would swing sideways
    // Forward tilts by 30 degrees, so its vertical part is sin 30 = 0.5 and its z part cos 30,
    // about 0.866; the sign of the tilt is left open.
    EXPECT_NEAR(std::fabs(forward.y), 0.5f, 1e-4f);
    EXPECT_NEAR(forward.z, engine::Mathf::Sqrt(3.0f) / 2, 1e-4f);
}

}  // namespace
}  // namespace presentationtest
