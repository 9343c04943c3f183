// The runner: forward at moveSpeed × 0.01 per step, sideways by the drag,
// inside its lateral range, and only while the touch gating allows; with
// the shipped data/behaviours/swerve.json.
#include "player/behaviours/swerve_behavior.h"

#include <cmath>
#include <functional>
#include <vector>

#include "player/behaviours/free_movement_behaviour.h"
#include "tests/player/behaviours/movement_harness.h"

namespace movetest {
namespace {

using KESTRAVO::CharacterController3::FreeMovementBehaviour;
using KESTRAVO::CharacterController3::SwerveBehavior;

constexpr float kStep = 0.16f;  // forward per step: moveSpeed 16 × 0.01

class SwerveBehaviorTest : public MovementTest {
protected:
    SwerveBehavior& swerve = Behaviour<SwerveBehavior>("data/behaviours/swerve.json");

    /// Runs one frame; true when it carried the crocodile forward.
    bool Advanced(const Croc& croc) {
        const float before = croc.position().z;
        Step();
        return croc.position().z > before + 1e-4f;
    }
};

TEST_F(SwerveBehaviorTest, TheShippedAssetHoldsTheRunnersTuning) {
    EXPECT_FLOAT_EQ(swerve.walkSpeed(), 16.0f);
    EXPECT_FLOAT_EQ(swerve.DragSensitivity(), 1.0f);
    EXPECT_FLOAT_EQ(swerve.movementRange.lowest(), -2.5f);
    EXPECT_FLOAT_EQ(swerve.movementRange.highest(), 2.5f);
}

TEST_F(SwerveBehaviorTest, ADragShiftsTheRunnerByItsShareOfHalfTheScreenOnTheNextStep) {
    struct Case {
        const char* name;
        float startX;
        float dragPixels;  // in one frame, on the 1080 px wide screen
        float expectedX;
    } cases[] = {
        {"108 px right", 0.0f, 108.0f, 0.2f},
        {"108 px left", 0.0f, -108.0f, -0.2f},
        {"half the screen", -1.0f, 540.0f, 0.0f},
        {"clamped at the right edge", 2.4f, 108.0f, 2.5f},
        {"held at the right edge", 2.5f, 108.0f, 2.5f},
        {"clamped at the left edge", -2.4f, -108.0f, -2.5f},
        {"back in from the edge", 2.5f, -108.0f, 2.3f},
    };
    Croc croc = MakeCroc(Vector3(), {&swerve}, &swerve);
    Vector2 at(540, 700);
    finger->Down(at);
    Step(10);  // touched and enabled
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        croc.object->transform().SetPosition(Vector3(c.startX, 0, croc.position().z));
        Step();
        at.x += c.dragPixels;
        finger->Move(at);
        Step();  // the frame that reads the drag; its step came before the reading
        EXPECT_FLOAT_EQ(croc.position().x, c.startX);
        const float z = croc.position().z;
        Step();
        EXPECT_NEAR(croc.position().x, c.expectedX, 1e-5f);
        EXPECT_NEAR(croc.position().z, z + kStep, 1e-4f);  // forward goes on, at the edges too
        Step();  // the finger holds still
        EXPECT_NEAR(croc.position().x, c.expectedX, 1e-5f);
    }
}

TEST_F(SwerveBehaviorTest, AFrameWithTwoStepsShiftsByItsDragOnce) {
    Croc croc = MakeCroc(Vector3(), {&swerve}, &swerve);
    finger->Down(Vector2(540, 700));
    Step(10);
    finger->Move(Vector2(648, 700));
    Step();
    const float z = croc.position().z;
    engine.Frame(2 * kFrame);
    EXPECT_NEAR(croc.position().x, 0.2f, 1e-5f);
    EXPECT_NEAR(croc.position().z, z + 2 * kStep, 1e-4f);
}

// Times after the touch and after the lift, in seconds, where the crocodile
// must or must not move; the frames in between are the timers' granularity.
TEST_F(SwerveBehaviorTest, ItMovesFromATenthAfterTouchDownToAFifthAfterLiftOff) {
    struct Case {
        const char* name;
        bool controlBefore;  // CanControl when the finger touches
        Vector2 at;          // where it touches ((100, 100) is on the UI block)
        double hold;         // seconds until the lift
        bool movesWhileHeld, movesAfterLift;
    } cases[] = {
        {"a long press", false, Vector2(540, 700), 0.5, true, true},
        {"a tap shorter than a tenth enables nothing", false, Vector2(540, 700), 0.04, false, false},
        {"a tap while moving stops it a fifth later", true, Vector2(540, 700), 0.04, true, true},
        {"a press on the UI enables nothing", false, Vector2(100, 100), 0.5, false, false},
        {"a press on the UI still stops on lift", true, Vector2(100, 100), 0.5, true, true},
    };
    AddUIBlock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Croc croc = MakeCroc(Vector3(), {&swerve}, &swerve);
        if (c.controlBefore)
            swerve.EnableControlls();
        else
            swerve.DisableControlls();
        finger->Down(c.at);
        const int held = static_cast<int>(std::lround(c.hold / kFrame));
        for (int frame = 1; frame <= held; ++frame) {
            const double t = (frame - 1) * kFrame;  // since the frame of the touch
            const bool moved = Advanced(croc);
            if (t <= 0.1 + 1e-9) {
                EXPECT_EQ(moved, c.controlBefore) << "t = " << t;
            }
            if (t >= 0.14 - 1e-9) {
                EXPECT_EQ(moved, c.movesWhileHeld) << "t = " << t;
                EXPECT_EQ(croc.legsOn(), c.movesWhileHeld) << "t = " << t;
            }
        }
        finger->Up(c.at);
        for (int frame = 1; frame <= 20; ++frame) {
            const double t = (frame - 1) * kFrame;  // since the frame of the lift
            const bool moved = Advanced(croc);
            if (t <= 0.2 + 1e-9) {
                EXPECT_EQ(moved, c.movesAfterLift) << "after the lift, t = " << t;
            }
            if (t >= 0.24 - 1e-9) {
                EXPECT_FALSE(moved) << "after the lift, t = " << t;
                EXPECT_FALSE(croc.legsOn()) << "after the lift, t = " << t;
            }
        }
        engine::Object::Destroy(croc.object);
        Step();
    }
}

TEST_F(SwerveBehaviorTest, OnlyTheRunningBehaviourMovesThoughBothAreGated) {
    auto& free = Behaviour<FreeMovementBehaviour>("data/behaviours/free_movement.json");
    Croc croc = MakeCroc(Vector3(), {&swerve, &free}, &swerve, false);
    finger->Down(Vector2(540, 700));
    Step(10);
    EXPECT_TRUE(swerve.CanControl());
    EXPECT_TRUE(free.CanControl());  // gated on, not running
    finger->Move(Vector2(900, 700));  // a joystick deflection the free behaviour does not read
    Step(5);
    EXPECT_FALSE(free.joyStickInput()->JoystickDirection().magnitude() > 0.0f);
    EXPECT_EQ(free.currentVelocity, Vector3());
    EXPECT_NEAR(croc.body->velocity().x, 0.0f, 1e-4f);  // no free-play velocity on the body
    EXPECT_GT(croc.position().x, 0.5f);                 // the runner swerved
}

TEST_F(SwerveBehaviorTest, ARunnerThatIsNotRunningStaysStill) {
    Croc croc = MakeCroc(Vector3(), {&swerve});
    swerve.SetCanControl(true);
    finger->Down(Vector2(540, 700));
    Step(10);
    finger->Move(Vector2(700, 700));
    Step(5);
    EXPECT_EQ(croc.position(), Vector3());
    EXPECT_EQ(swerve.currentVelocity, Vector3());
}

TEST_F(SwerveBehaviorTest, HandedToANewHostItLeavesTheOldOne) {
    Croc first = MakeCroc(Vector3(-1, 0, 0), {&swerve}, &swerve);
    Step(3);
    const Vector3 left = first.position();
    EXPECT_GT(left.z, 0.0f);
    Croc second = MakeCroc(Vector3(1, 0, 0), {&swerve}, &swerve);
    Step(10);
    EXPECT_EQ(first.position(), left);  // still alive, no longer moved
    EXPECT_NEAR(second.position().z, 10 * kStep, 1e-4f);
}

TEST_F(SwerveBehaviorTest, ANewSetUpTakesUpTheSensitivityWrittenMeanwhile) {
    Croc croc = MakeCroc(Vector3(), {&swerve}, &swerve);
    swerve.SetDragSensitivity(2.0f);  // reaches the next set-up only
    finger->Down(Vector2(540, 700));
    Step(10);
    finger->Move(Vector2(648, 700));
    Step(2);
    EXPECT_NEAR(croc.position().x, 0.2f, 1e-5f);
    finger->Up(Vector2(648, 700));
    Step(15);

    Croc next = MakeCroc(Vector3(), {&swerve}, &swerve);
    finger->Down(Vector2(540, 700));
    Step(10);
    finger->Move(Vector2(648, 700));
    Step(2);
    EXPECT_NEAR(next.position().x, 0.4f, 1e-5f);
}

}  // namespace
}  // namespace movetest
