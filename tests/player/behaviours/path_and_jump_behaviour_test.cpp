// The two behaviours the game does not switch between: following the
// shipped runner path with a sideways drag offset, and the hop on the space
// key with its cool-down.
#include <cmath>

#include "platform/core/log.h"
#include "platform/packages/bezier_path.h"
#include "player/behaviours/jump_behaviour.h"
#include "player/behaviours/path_movement_behaviour.h"
#include "tests/player/behaviours/movement_harness.h"

namespace movetest {
namespace {

using KESTRAVO::CharacterController3::JumpBehaviour;
using KESTRAVO::CharacterController3::PathMovementBehaviour;

class PathAndJumpTest : public MovementTest {};

TEST_F(PathAndJumpTest, ThePathIsFollowedWithAClampedSidewaysOffset) {
    auto& path = Behaviour<PathMovementBehaviour>("data/behaviours/path_movement.json");
    path.pathRotationOffset = Vector3(0, 10, 0);
    Croc croc = MakeCroc(Vector3(0, 0.5f, 0), {&path});  // moves whenever CanControl, running or not
    ASSERT_NE(path.runtimePath(), nullptr);
    EXPECT_NE(&path.runtimePath()->gameObject(), path.pathAsset.Get());  // a copy in the scene is followed
    EXPECT_NEAR(path.runtimePath()->length(), 100.0f, 0.01f);

    Step(5);
    EXPECT_EQ(croc.position(), Vector3(0, 0.5f, 0));  // control is off after set-up
    EXPECT_FLOAT_EQ(croc.visual->GetFloat("Value"), 0.0f);
    path.SetCanControl(true);
    finger->Down(Vector2(540, 700));
    Step();
    finger->Move(Vector2(648, 700));  // 0.2 to the right
    Step(2);
    EXPECT_NEAR(path.coveredDistance, 0.48f, 1e-4f);
    EXPECT_NEAR(path.xOffset, 0.2f, 1e-5f);
    // The offset runs along the crocodile's right at the step (turned 10°).
    // (The path's points come from an arc-length table, to about a millimetre.)
    EXPECT_NEAR(croc.position().x, 0.2f * std::cos(10.0f / 57.29578f), 1e-3f);
    EXPECT_NEAR(croc.position().z, 0.48f - 0.2f * std::sin(10.0f / 57.29578f), 1e-3f);
    EXPECT_NEAR(croc.position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(std::atan2(croc.object->transform().forward().x, croc.object->transform().forward().z) * 57.29578f,
                10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(croc.visual->GetFloat("Value"), 1.0f);
    EXPECT_FLOAT_EQ(croc.visual->speed, path.animationMultiplier);

    finger->Move(Vector2(2000, 700));  // 2.5 more: beyond the range
    Step(2);
    EXPECT_FLOAT_EQ(path.xOffset, 2.5f);
    path.SetCanControl(false);
    Step();
    EXPECT_FLOAT_EQ(croc.visual->GetFloat("Value"), 0.0f);
}

TEST_F(PathAndJumpTest, APathAssetWithoutAPathIsReported) {
    auto& path = Behaviour<PathMovementBehaviour>("data/behaviours/path_movement.json");
    path.pathAsset.Reset();
    engine::LogCapture log;
    Croc croc = MakeCroc(Vector3(), {&path});
    EXPECT_TRUE(log.Contains(
        "data/behaviours/path_movement.json: pathAsset is not a template with a BezierPath; the path is not followed"));
    path.SetCanControl(true);
    Step(3);
    EXPECT_EQ(croc.position(), Vector3());
}

TEST_F(PathAndJumpTest, TheSpaceKeyHopsTheVisualAndCoolsDown) {
    auto& jump = Behaviour<JumpBehaviour>("data/behaviours/jump.json");
    EXPECT_FLOAT_EQ(jump.jumpDelay, 0.6f);
    Croc croc = MakeCroc(Vector3(), {&jump});
    jump.SetCanControl(true);
    engine::Transform& visual = croc.visual->transform();

    finger->Key(engine::KeyCode::Space);
    Step();
    EXPECT_TRUE(jump.isPerformingJump);
    EXPECT_TRUE(croc.visual->GetBool("Jump"));
    Step();  // the first step of the hop
    EXPECT_NEAR(visual.localPosition().y, jump.jumpPower * jump.animationCurve.Evaluate(0.02f / 0.6f), 1e-5f);
    Step(14);  // 0.3 s in: the top
    EXPECT_NEAR(visual.localPosition().y, jump.jumpPower, 1e-4f);
    EXPECT_TRUE(croc.visual->GetBool("Jump"));
    Step();  // past half the hop the animator is told it is ending
    EXPECT_FALSE(croc.visual->GetBool("Jump"));
    EXPECT_EQ(croc.position(), Vector3());  // the body stays on the ground

    finger->Key(engine::KeyCode::Space);  // during the cool-down: ignored
    Step(15);
    EXPECT_FALSE(jump.isPerformingJump);
    EXPECT_NEAR(visual.localPosition().y, 0.0f, 1e-4f);
    Step(2);  // the cool-down runs out
    finger->Key(engine::KeyCode::Space);
    Step();
    EXPECT_TRUE(jump.isPerformingJump);
}

TEST_F(PathAndJumpTest, TheHopCurveInterpolatesBetweenItsKeys) {
    struct Case {
        float time, value;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.0f}, {2.0f, 0.0f}};
    KESTRAVO::CharacterController3::HopCurve curve;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.0f);  // no keys
    curve.keys = {Vector2(0, 0), Vector2(0.5f, 1), Vector2(0.75f, 0)};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << c.time;
}

}  // namespace
}  // namespace movetest
