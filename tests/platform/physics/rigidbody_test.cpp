// Rigid bodies: forces, locks, kinematic moves, teleports and what is left
// when a body is removed at run time.
#include <string>
#include <vector>

#include "physics_harness.h"
#include "platform/core/object.h"
#include "platform/core/quaternion.h"

namespace physicstest {
namespace {

using engine::ForceMode;
using engine::RigidbodyConstraints;

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirOwnMeasure) {
    // Pushing with 10 on mass 2 for 0.02 s: Force gives 10 / 2 * 0.02 = 0.1, Acceleration leaves
    // out the mass, 10 * 0.02 = 0.2, Impulse leaves out the time, 10 / 2 = 5, and VelocityChange
    // leaves out both, 10.
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one 0.02 s step, pushed with 10 on a mass of 2
    } cases[] = {{ForceMode::Force, 0.1f}, {ForceMode::Acceleration, 0.2f}, {ForceMode::Impulse, 5.0f},
                 {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject& ball = Ball("Ball", Vector3(), 0.5f);
        Rigidbody& body = Body(ball);
        body.SetMass(2.0f);
        body.SetUseGravity(false);
        body.AddForce(Vector3(10, 0, 0), c.mode);
        Step();
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f);
        Step();  // a force lasts one step; the velocity stays
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f);
        // The step after Destroy lets this ball leave the world before the next case puts its own
        // at the same origin.
        engine::Object::Destroy(&ball);
        Step();
    }
}

TEST_F(RigidbodyTest, LockedAxesDoNotMove) {
    GameObject& ball = Ball("Ball", Vector3(1, 5, 1), 0.5f);
    Rigidbody& body = Body(ball);
    // Only z stays free, so of the three equal velocity parts just one may show: 3 * 10 steps *
    // 0.02 s = 0.6.
    body.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY |
                        RigidbodyConstraints::FreezeRotation);
    body.SetVelocity(Vector3(3, 3, 3));
    body.SetAngularVelocity(Vector3(1, 2, 3));
    Step(10);
    const Vector3 at = ball.transform().position();
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.y, 5.0f);  // gravity is held too
    EXPECT_NEAR(at.z, 1.0f + 3.0f * 0.2f, 1e-3f);
    EXPECT_EQ(ball.transform().rotation(), engine::Quaternion::identity());
}

TEST_F(RigidbodyTest, KinematicBodiesHoldStillUntilMadeDynamic) {
    GameObject& ball = Ball("Ball", Vector3(0, 5, 0), 0.5f);
    Rigidbody& body = Body(ball, true);
    body.SetVelocity(Vector3(0, 0, 2));  // kept for later
    Step(10);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 5.0f);
    body.SetIsKinematic(false);
    Step(10);
    EXPECT_LT(ball.transform().position().y, 4.9f);
    // 2 * 10 * 0.02 = 0.4 counts only the dynamic steps; had the ten kinematic ones moved the ball
    // too, z would be 0.8.
    EXPECT_NEAR(ball.transform().position().z, 0.4f, 0.01f);
    // Switched back in mid-fall, the body has to stop at once. The exact comparison below leaves
    // no room for drift from leftover velocity.
    body.SetIsKinematic(true);
    const Vector3 held = ball.transform().position();
    Step(5);
    EXPECT_EQ(ball.transform().position(), held);
}

TEST_F(RigidbodyTest, ABodyThatJoinsTheWorldKinematicMovesOnceMadeDynamic) {
    GameObject& ball = Ball("Ball", Vector3(0, 5, 0), 0.5f);
    // Inactive while the body is set up, so the later switch to dynamic has to work on a body the
    // world never simulated as a dynamic one.
    ball.SetActive(false);
    Rigidbody& body = Body(ball, true);  // kinematic before the world knows it
    ball.SetActive(true);
    Step(5);
    body.SetIsKinematic(false);
    body.SetVelocity(Vector3(0, 0, 2));
    Step(10);
    EXPECT_LT(ball.transform().position().y, 4.9f);
    EXPECT_NEAR(ball.transform().position().z, 0.4f, 0.01f);
}

TEST_F(RigidbodyTest, AKinematicMovePushesADynamicBodyAndReportsItsSpeed) {
    Ground();
    GameObject& pusher = Box("Pusher", Vector3(-2, 0.5f, 0), Vector3::one());
    Rigidbody& push = Body(pusher, true);
    GameObject& crate = Box("Crate", Vector3(0, 0.5f, 0), Vector3::one());
    Body(crate);
    for (int k = 1; k <= 30; ++k) {
        // MovePosition only sets the target for the next step, so it is called again before each
        // one. 0.05 in 0.02 s is the speed of 2.5 checked below, and 30 moves end at -2 + 1.5 =
        // -0.5.
        push.MovePosition(Vector3(-2.0f + 0.05f * static_cast<float>(k), 0.5f, 0));
        Step();
    }
    EXPECT_NEAR(push.velocity().x, 2.5f, 0.01f);
    EXPECT_NEAR(pusher.transform().position().x, -0.5f, 1e-4f);
    // The pusher's right face ends at -0.5 + 0.5 = 0, so a crate one unit wide must have its
    // centre near 0.5.
    EXPECT_GT(crate.transform().position().x, 0.4f);
    // The boxes first touch around step 20 and the push goes on after that, yet the enter event
    // may come once only, not on each step of contact.
    EXPECT_EQ(HeardWith("Pusher collision-enter Crate").size(), 1u);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBody) {
    GameObject& ball = Ball("Ball", Vector3(0, 10, 0), 0.5f);
    Rigidbody& body = Body(ball);
    Step(10);
    const float falling = body.velocity().y;
    // Set between two steps, the new position must win over the pose the body had in the
    // simulation.
    ball.transform().SetPosition(Vector3(5, 20, 0));
    Step();
    EXPECT_NEAR(ball.transform().position().x, 5.0f, 1e-4f);
    EXPECT_GT(ball.transform().position().y, 19.9f);
    // More negative than before, since one more step of gravity was added. A teleport that reset
    // the velocity would leave only that one step's worth.
    EXPECT_LT(body.velocity().y, falling);  // the velocity went on
}

TEST_F(RigidbodyTest, MoveRotationTurnsAKinematicBody) {
    GameObject& door = Box("Door", Vector3(), Vector3(1, 2, 0.1f));
    Rigidbody& body = Body(door, true);
    body.MoveRotation(engine::Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(door.transform().rotation(), engine::Quaternion::identity());  // not before the step
    Step();
    EXPECT_EQ(door.transform().rotation(), engine::Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(body.rotation(), engine::Quaternion::Euler(0, 90, 0));
}

// A dropped power-up: it falls as a body, and on touching the ground it
// destroys its body and becomes a trigger that stays where it landed.
class LandOnGround : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override {
        // Touching anything not tagged Ground leaves the power-up falling as a body.
        if (!collision.gameObject->CompareTag("Ground")) return;
        engine::Object::Destroy(GetComponent<Rigidbody>());
        GetComponent<Collider>()->SetIsTrigger(true);
    }
};

TEST_F(RigidbodyTest, ABodyDestroyedOnLandingLeavesItsColliderAsAStaticTrigger) {
    Ground();
    GameObject& powerUp = Box("PowerUp", Vector3(0, 2, 0), Vector3(0.5f, 0.5f, 0.5f));
    powerUp.AddComponent<LandOnGround>();
    Body(powerUp);
    // Stops at the step that logs the contact, with 100 steps as the limit if none comes. The
    // extra Step() lets the destruction asked for in the callback finish before the body is looked
    // up.
    for (int i = 0; i < 100 && HeardWith("PowerUp collision-enter").empty(); ++i) Step();
    Step();
    Collider& collider = *powerUp.GetComponent<Collider>();
    ASSERT_EQ(powerUp.GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    EXPECT_TRUE(collider.isTrigger());
    const Vector3 landed = powerUp.transform().position();
    EXPECT_GT(landed.y, 0.0f);  // where the first contact found it, a little sunk
    // A box 0.5 high that lies flat has its centre at 0.25, so 0.3 leaves a small margin.
    EXPECT_LT(landed.y, 0.3f);

    GameObject& croc = Ball("Croc", Vector3(3, 0.5f, 0), 0.5f);
    Rigidbody& body = Body(croc, true);
    Heard().clear();
    body.MovePosition(Vector3(landed.x, 0.5f, landed.z));
    Step(20);
    EXPECT_EQ(powerUp.transform().position(), landed);
    // Of the 20 steps just taken the first has number StepNumber() - 19: if the count now stands
    // at 60, that was step 41. Both sides must hear of the overlap in the very step that made the
    // move, once each and in this order.
    EXPECT_EQ(HeardWith("trigger-enter"), (std::vector<std::string>{
                                              std::to_string(StepNumber() - 19) + " PowerUp trigger-enter Croc",
                                              std::to_string(StepNumber() - 19) + " Croc trigger-enter PowerUp"}));
}

TEST_F(RigidbodyTest, AColliderUnderANewBodyMovesWithIt) {
    GameObject& root = Make("Root", Vector3(0, 5, 0));
    GameObject& part = Box("Part", Vector3(0, 5, 0), Vector3::one());
    part.transform().SetParent(&root.transform());
    // The collider sits on a child, so its body has to be found among the parents, and found anew
    // when a body is added above it or destroyed later.
    EXPECT_EQ(part.GetComponent<Collider>()->attachedRigidbody(), nullptr);
    Rigidbody& body = Body(root);
    EXPECT_EQ(part.GetComponent<Collider>()->attachedRigidbody(), &body);
    Step(10);
    EXPECT_LT(part.transform().position().y, 4.9f);
    engine::Object::Destroy(&body);
    Step();
    // Read after the step in which the body goes; from here on nothing carries the part and its
    // height must not change.
    const float stopped = part.transform().position().y;
    EXPECT_EQ(part.GetComponent<Collider>()->attachedRigidbody(), nullptr);
    Step(10);
    EXPECT_FLOAT_EQ(part.transform().position().y, stopped);
}

TEST_F(RigidbodyTest, ColliderSizeFollowsTheTransformScale) {
    Ground();
    GameObject& ball = Ball("Ball", Vector3(0, 3, 0), 0.5f);
    ball.transform().SetLocalScale(Vector3(2, 2, 2));
    Body(ball);
    Step(100);
    // Radius 0.5 times scale 2 is 1, so a ball resting on the ground at y 0 has its centre at 1
    // and the bottom of its bounds at 0.
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);
    const engine::Bounds box = ball.GetComponent<Collider>()->bounds();
    EXPECT_NEAR(box.extents.x, 1.0f, 1e-4f);
    EXPECT_NEAR(box.min().y, 0.0f, 0.05f);
}

}  // namespace
}  // namespace physicstest
