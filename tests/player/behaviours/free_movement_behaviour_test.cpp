// Free play: the floating joystick turns the crocodile toward the finger's
// direction at the turning rate and drives it forward, the widget shows the
// stick while it is deflected, and the speed power-up's boost runs out;
// with the shipped data/behaviours/free_movement.json.
#include "player/behaviours/free_movement_behaviour.h"

#include <cmath>

#include "platform/core/object_cloner.h"
#include "platform/core/quaternion.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "player/input/joy_stick_ui.h"
#include "tests/player/behaviours/movement_harness.h"

namespace movetest {
namespace {

using engine::Quaternion;
using KESTRAVO::CharacterController3::FreeMovementBehaviour;
using KESTRAVO::CharacterController3::JoyStickUI;

const Vector2 kTouch(540, 900);

class FreeMovementBehaviourTest : public MovementTest {
protected:
    FreeMovementBehaviour& free = Behaviour<FreeMovementBehaviour>("data/behaviours/free_movement.json");

    /// A running free-play crocodile on a dynamic body, with the finger
    /// touched and moved `by` pixels; the frame that reads the stick has run.
    Croc Deflected(const Vector2& by) {
        Croc croc = MakeCroc(Vector3(), {&free}, &free, false);
        finger->Down(kTouch);
        Step();
        finger->Move(kTouch + by);
        Step();
        return croc;
    }

    static float Yaw(const Croc& croc) {
        const Vector3 forward = croc.object->transform().forward();
        return std::atan2(forward.x, forward.z) * 57.29578f;
    }
    static Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0, v.z); }
};

TEST_F(FreeMovementBehaviourTest, TheShippedAssetHoldsTheFreePlayTuning) {
    EXPECT_FLOAT_EQ(free.defaultSpeed, 6.0f);
    EXPECT_FLOAT_EQ(free.RotationSpeed(), 8.0f);
}

TEST_F(FreeMovementBehaviourTest, TheStickTurnsTheCrocodileTowardTheFingerAndDrivesItForward) {
    struct Case {
        const char* name;
        Vector2 by;     // finger travel from the touch, beyond the 120 px radius
        float heading;  // degrees about up: screen up is 0, screen right 90
    } cases[] = {
        {"right", Vector2(300, 0), 90.0f},
        {"up", Vector2(0, 300), 0.0f},
        {"left", Vector2(-300, 0), -90.0f},
        {"up and right", Vector2(200, 200), 45.0f},
        {"down and left", Vector2(-200, -200), -135.0f},
    };
    const float share = 8.0f * 0.02f;  // of the way left, per step
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Croc croc = Deflected(c.by);
        Step();  // the first step with the stick deflected
        EXPECT_NEAR(Quaternion::Angle(croc.object->transform().rotation(), Quaternion::identity()),
                    std::fabs(c.heading) * share, 0.01f);
        EXPECT_FLOAT_EQ(free.currentRotation, c.heading);
        // Driven along the heading it had before that step's turn.
        EXPECT_NEAR((croc.body->velocity() - Vector3(0, 0, 6)).magnitude(), 0.0f, 1e-3f);

        Step(100);  // two seconds: the turn is done
        EXPECT_NEAR(Yaw(croc), c.heading, 0.05f);
        const Vector3 along(std::sin(c.heading / 57.29578f), 0, std::cos(c.heading / 57.29578f));
        EXPECT_NEAR((croc.body->velocity() - along * 6.0f).magnitude(), 0.0f, 1e-3f);
        EXPECT_NEAR(Vector3::Dot(Flat(croc.position()).normalized(), along), 1.0f, 0.02f);
        EXPECT_TRUE(croc.legsOn());  // the touch's enable ran

        finger->Up(kTouch + c.by);
        Step(20);
        engine::Object::Destroy(croc.object);
        Step();
    }
}

TEST_F(FreeMovementBehaviourTest, ReleasingTheStickStopsAtOnceAndKeepsTheHeading) {
    Croc croc = Deflected(Vector2(300, 0));
    Step(50);
    finger->Up(kTouch + Vector2(300, 0));
    Step();  // the lift is read; this frame's step came before it
    const float heading = Yaw(croc);
    Step();
    EXPECT_TRUE(free.CanControl());  // the disable is still 0.2 s away
    EXPECT_NEAR(Flat(croc.body->velocity()).magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(Flat(free.currentVelocity), Vector3());
    const Vector3 resting = croc.position();
    Step(20);
    EXPECT_FALSE(free.CanControl());
    EXPECT_FALSE(croc.legsOn());
    EXPECT_NEAR(Yaw(croc), heading, 1e-3f);
    EXPECT_NEAR((croc.position() - resting).magnitude(), 0.0f, 1e-4f);
}

TEST_F(FreeMovementBehaviourTest, ABoostRaisesTheSpeedForItsTimeThenTheDefaultComesBack) {
    Croc croc = Deflected(Vector2(0, 300));
    Step();
    EXPECT_NEAR(croc.body->velocity().magnitude(), 6.0f, 1e-3f);

    free.Boost(5.0f, 3.0f);
    Step(2);
    EXPECT_FLOAT_EQ(free.walkSpeed(), 9.0f);
    EXPECT_NEAR(croc.body->velocity().magnitude(), 9.0f, 1e-3f);
    Wait(4.8);
    EXPECT_TRUE(free.isBoosting);
    EXPECT_NEAR(croc.body->velocity().magnitude(), 9.0f, 1e-3f);
    Wait(0.4);
    EXPECT_FALSE(free.isBoosting);
    EXPECT_NEAR(croc.body->velocity().magnitude(), 6.0f, 1e-3f);

    // A new boost replaces a running one; its end goes back to the default,
    // not to a speed written meanwhile.
    free.Boost(5.0f, 3.0f);
    Wait(2.0);
    free.Boost(5.0f, 1.0f);
    EXPECT_FLOAT_EQ(free.walkSpeed(), 7.0f);
    free.SetWalkSpeed(20.0f);
    Wait(4.8);
    EXPECT_FLOAT_EQ(free.walkSpeed(), 20.0f);
    Wait(0.4);
    EXPECT_FLOAT_EQ(free.walkSpeed(), 6.0f);
}

TEST_F(FreeMovementBehaviourTest, TheWidgetShowsTheStickOnlyWhileDeflected) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    std::string error;
    GameObject* prefab = engine.assets().LoadTemplate("prefabs/ui/joystick.json", error);
    ASSERT_NE(prefab, nullptr) << error;
    GameObject* widget = engine::Instantiate(*prefab, &canvas->transform());
    auto* group = widget->GetComponent<engine::CanvasGroup>();
    auto* view = widget->GetComponent<JoyStickUI>();
    ASSERT_TRUE(group && view && view->m_Joystick && view->m_JoystickHandle);
    EXPECT_EQ(view->m_Canvas.Get(), canvas->GetComponent<engine::Canvas>());  // found above it

    Croc croc = MakeCroc(Vector3(), {&free}, &free, false);
    free.SetCanControl(false);  // as after a lift: the touch must enable it
    Step();
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    finger->Down(kTouch);
    Step();
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);  // touched, not yet deflected
    finger->Move(kTouch + Vector2(300, 0));
    Step(2);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(view->m_Joystick->sizeDelta(), Vector2(240, 240));
    EXPECT_EQ(view->m_Joystick->anchoredPosition(), Vector2(720, 900));  // dragged along to keep the finger on the rim
    EXPECT_EQ(view->m_JoystickHandle->anchoredPosition(), Vector2(120, 0));
    const engine::Rect ring = view->m_Joystick->GetScreenRect();
    EXPECT_NEAR(ring.center().x, 720.0f, 1e-3f);
    EXPECT_NEAR(ring.center().y, 900.0f, 1e-3f);
    Step(10);
    EXPECT_TRUE(free.CanControl());  // the hidden widget did not take the touch
    EXPECT_GT(croc.position().x, 0.1f);

    finger->Up(kTouch + Vector2(300, 0));
    Step(2);  // the widget may draw before the stick reads the lift
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

}  // namespace
}  // namespace movetest
