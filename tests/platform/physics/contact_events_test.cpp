// Contact events: which pairs touch, when enter and exit are heard, by whom,
// and what leaving the world does to a touching pair.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "physics_harness.h"
#include "platform/core/scene.h"
#include "platform/core/object.h"

namespace physicstest {
namespace {

using engine::BoxCollider;
using engine::SphereCollider;
using Lines = std::vector<std::string>;

class ContactEventsTest : public PhysicsFixture {};

// A kinematic ball (radius 0.25) moved 0.3 per step along z through four
// trigger boxes (edge 1) at z = 2, 3.5, 5 and 6.5: it touches a box while
// |z - centre| < 0.75, so it leaves one box and enters the next in the
// same step, and the exit comes first.
TEST_F(ContactEventsTest, KinematicBodyCrossingATriggerRowHearsEachEnterAndExitOnceInOrder) {
    const float centres[] = {2.0f, 3.5f, 5.0f, 6.5f};
    for (int i = 0; i < 4; ++i) Box("T" + std::to_string(i), Vector3(0, 0, centres[i]), Vector3::one(), true);
    GameObject& runner = Ball("Runner", Vector3(), 0.25f);
    Rigidbody& body = Body(runner, true);
    for (int k = 1; k <= 30; ++k) {
        body.MovePosition(Vector3(0, 0, 0.3f * static_cast<float>(k)));
        Step();
    }
    EXPECT_EQ(HeardWith("Runner trigger"), (Lines{"5 Runner trigger-enter T0", "10 Runner trigger-exit T0",
                                                  "10 Runner trigger-enter T1", "15 Runner trigger-exit T1",
                                                  "15 Runner trigger-enter T2", "20 Runner trigger-exit T2",
                                                  "20 Runner trigger-enter T3", "25 Runner trigger-exit T3"}));
    EXPECT_EQ(HeardWith("T2 "), (Lines{"15 T2 trigger-enter Runner", "20 T2 trigger-exit Runner"}));
    EXPECT_NEAR(runner.transform().position().z, 9.0f, 1e-4f);
}

struct GroundCase {
    const char* name;
    bool plane;
};
void PrintTo(const GroundCase& c, std::ostream* out) { *out << c.name; }

class FallingBodyTest : public PhysicsFixture, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(FallingBodyTest, LandsWithAContactOnTheGroundSurfaceAndAnUpwardNormal) {
    GameObject* ground = nullptr;
    if (GetParam().plane) {
        ground = &Ground();
    } else {
        ground = &Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    }
    GameObject& ball = Ball("Ball", Vector3(0, 3, 0), 0.5f);
    Body(ball);
    for (int i = 0; i < 120 && HeardWith("Ball collision-enter").empty(); ++i) Step();

    ASSERT_EQ(HeardWith("collision-enter"), (Lines{std::to_string(StepNumber()) + " Ground collision-enter Ball",
                                                   std::to_string(StepNumber()) + " Ball collision-enter Ground"}));
    const auto& heard = *ball.GetComponent<ContactListener>();
    EXPECT_EQ(heard.lastEnter.gameObject, ground);
    EXPECT_EQ(heard.lastEnter.rigidbody, nullptr);
    EXPECT_GT(heard.lastEnter.relativeVelocity.y, 5.0f);  // the ground rushing up at the ball
    ASSERT_FALSE(heard.lastContacts.empty());
    for (const engine::ContactPoint& contact : heard.lastContacts) {
        EXPECT_NEAR(contact.point.y, 0.0f, 0.05f);
        EXPECT_NEAR(contact.point.x, 0.0f, 0.05f);
        EXPECT_GT(contact.normal.y, 0.99f);
        EXPECT_EQ(contact.thisCollider, ball.GetComponent<Collider>());
        EXPECT_EQ(contact.otherCollider, ground->GetComponent<Collider>());
    }
    const auto& groundHeard = *ground->GetComponent<ContactListener>();
    ASSERT_FALSE(groundHeard.lastContacts.empty());
    EXPECT_LT(groundHeard.lastContacts[0].normal.y, -0.99f);
    EXPECT_EQ(groundHeard.lastEnter.rigidbody, ball.GetComponent<Rigidbody>());

    Step(60);  // resting: no more events
    EXPECT_EQ(Heard().size(), 2u);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, FallingBodyTest,
                         ::testing::Values(GroundCase{"plane", true}, GroundCase{"box", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pair that ends because one side leaves the world ends silently; a side
// that comes back while still overlapping enters afresh.
enum class Leave { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider };

struct LeaveCase {
    const char* name;
    Leave how;
    bool leaverIsTheBody;
    bool solidPair;
};
void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class LeavingTheWorldTest : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheWorldTest, EndsTheTouchingPairWithoutAnExit) {
    const LeaveCase& c = GetParam();
    GameObject& zone = Box("Zone", Vector3(), Vector3(2, 2, 2), !c.solidPair);
    GameObject& mover = Ball("Mover", Vector3(0, 0.5f, 0), 0.5f);
    Body(mover, true);
    Step(2);
    const std::string kind = c.solidPair ? "collision" : "trigger";
    ASSERT_EQ(Heard(), (Lines{"1 Zone " + kind + "-enter Mover", "1 Mover " + kind + "-enter Zone"}));

    GameObject& leaver = c.leaverIsTheBody ? mover : zone;
    Collider* collider = leaver.GetComponent<Collider>();
    switch (c.how) {
        case Leave::DisableCollider: collider->SetEnabled(false); break;
        case Leave::DeactivateObject: leaver.SetActive(false); break;
        case Leave::DestroyObject: engine::Object::Destroy(&leaver); break;
        case Leave::DestroyCollider: engine::Object::Destroy(collider); break;
    }
    Step(3);
    EXPECT_EQ(Heard().size(), 2u) << "no exit on either side";
    EXPECT_EQ(world.colliderCount(), 1);

    if (c.how == Leave::DisableCollider || c.how == Leave::DeactivateObject) {
        if (c.how == Leave::DisableCollider)
            collider->SetEnabled(true);
        else
            leaver.SetActive(true);
        Step();
        EXPECT_THAT(HeardWith("6 "), ::testing::UnorderedElementsAre("6 Zone " + kind + "-enter Mover",
                                                                      "6 Mover " + kind + "-enter Zone"));
        EXPECT_EQ(Heard().size(), 4u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingTheWorldTest,
    ::testing::Values(LeaveCase{"TriggerDisabled", Leave::DisableCollider, false, false},
                      LeaveCase{"BodyColliderDisabled", Leave::DisableCollider, true, false},
                      LeaveCase{"TriggerObjectDeactivated", Leave::DeactivateObject, false, false},
                      LeaveCase{"BodyObjectDeactivated", Leave::DeactivateObject, true, false},
                      LeaveCase{"TriggerObjectDestroyed", Leave::DestroyObject, false, false},
                      LeaveCase{"BodyObjectDestroyed", Leave::DestroyObject, true, false},
                      LeaveCase{"TriggerColliderDestroyed", Leave::DestroyCollider, false, false},
                      LeaveCase{"SolidDisabled", Leave::DisableCollider, false, true},
                      LeaveCase{"SolidBodyDeactivated", Leave::DeactivateObject, true, true},
                      LeaveCase{"SolidBodyDestroyed", Leave::DestroyObject, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A trigger that switches itself off in its enter hook (a saw, an eaten
// animal): the other enters of that step that involve it are dropped.
class SwitchOffOnEnter : public engine::Component {
public:
    void OnTriggerEnter(Collider&) override { GetComponent<Collider>()->SetEnabled(false); }
};

TEST_F(ContactEventsTest, ATriggerSwitchedOffInItsEnterHookDropsTheRestOfThatStep) {
    GameObject& trap = Box("Trap", Vector3(), Vector3(4, 1, 1), true);
    trap.AddComponent<SwitchOffOnEnter>();
    for (const char* name : {"A", "B"}) {
        GameObject& ball = Ball(name, Vector3(name[0] == 'A' ? -1.0f : 1.0f, 3, 0), 0.25f);
        Body(ball, true).MovePosition(Vector3(ball.transform().position().x, 0, 0));
    }
    Step(3);
    // The trap's listener comes before the switch, so it hears A; nothing else is heard.
    EXPECT_EQ(Heard(), (Lines{"1 Trap trigger-enter A"}));
}

TEST_F(ContactEventsTest, TwoTriggersMeetWhenOneMovesWithABody) {
    Box("Animal", Vector3(0, 0, 3), Vector3::one(), true);
    GameObject& jaw = Ball("Jaw", Vector3(), 0.25f, true);
    Rigidbody& body = Body(jaw, true);
    body.MovePosition(Vector3(0, 0, 3));
    Step();
    body.MovePosition(Vector3(0, 0, 6));
    Step();
    EXPECT_EQ(Heard(), (Lines{"1 Animal trigger-enter Jaw", "1 Jaw trigger-enter Animal", "2 Animal trigger-exit Jaw",
                              "2 Jaw trigger-exit Animal"}));
}

TEST_F(ContactEventsTest, StaticCollidersNeverMeetEachOther) {
    Box("Trigger", Vector3(), Vector3::one(), true);
    Box("Wall", Vector3(0.2f, 0, 0), Vector3::one());
    GameObject& moved = Box("Moved", Vector3(5, 0, 0), Vector3::one(), true);
    Step();
    moved.transform().SetPosition(Vector3());  // a tween moving a static trigger
    Step(2);
    EXPECT_TRUE(Heard().empty());
}

// Water that turns into a trigger when the level fails: the body resting on
// it falls through, hearing the solid pair end and the trigger pair start.
TEST_F(ContactEventsTest, ASolidThatBecomesATriggerLetsTheRestingBodyFallThrough) {
    GameObject& water = Box("Water", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    GameObject& croc = Ball("Croc", Vector3(0, 1, 0), 0.5f);
    Body(croc);
    Step(60);
    ASSERT_NEAR(croc.transform().position().y, 0.5f, 0.05f);
    const int switched = StepNumber() + 1;
    water.GetComponent<Collider>()->SetIsTrigger(true);
    Step(80);
    EXPECT_LT(croc.transform().position().y, -2.0f);
    const Lines heard = HeardWith("Croc ");
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[1], std::to_string(switched) + " Croc collision-exit Water");
    EXPECT_EQ(heard[2], std::to_string(switched) + " Croc trigger-enter Water");
    EXPECT_EQ(heard[3].substr(heard[3].find(' ')), " Croc trigger-exit Water");
    EXPECT_EQ(HeardWith("Water trigger-exit Croc").size(), 1u);
}

// The crocodile: a body with its main collider on the root and a jaw trigger
// on a child. The root hears what the jaw meets; the jaw does not hear what
// the main collider meets.
TEST_F(ContactEventsTest, AChildColliderOfABodyIsHeardByTheBodyOwnerToo) {
    GameObject& croc = Ball("Croc", Vector3(), 0.5f);
    Rigidbody& body = Body(croc, true);
    GameObject& jaw = Make("Jaw", Vector3(0, 0, 1), &croc);
    jaw.AddComponent<SphereCollider>()->SetRadius(0.3f);
    jaw.GetComponent<SphereCollider>()->SetIsTrigger(true);
    Box("Animal", Vector3(0, 0, 3), Vector3::one(), true);
    Step();
    EXPECT_EQ(jaw.GetComponent<Collider>()->attachedRigidbody(), &body);

    body.MovePosition(Vector3(0, 0, 1.5f));  // jaw at 2.5: inside; main collider reaches 2.0: outside
    Step();
    EXPECT_EQ(Heard(), (Lines{"2 Jaw trigger-enter Animal", "2 Croc trigger-enter Animal", "2 Animal trigger-enter Jaw"}));
    body.MovePosition(Vector3(0, 0, 2.2f));  // main collider in as well
    Step();
    EXPECT_EQ(HeardWith("3 "), (Lines{"3 Croc trigger-enter Animal", "3 Animal trigger-enter Croc"}));
}

TEST_F(ContactEventsTest, ASolidChildOfADynamicBodyLandsWithItsBody) {
    Ground();
    GameObject& cart = Make("Cart", Vector3(0, 2, 0));
    Body(cart);
    GameObject& wheel = Make("Wheel", Vector3(0.5f, 2, 0), &cart);
    wheel.AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
    for (int i = 0; i < 100 && HeardWith("collision-enter").empty(); ++i) Step();
    const std::string step = std::to_string(StepNumber());
    EXPECT_EQ(Heard(), (Lines{step + " Ground collision-enter Wheel", step + " Wheel collision-enter Ground",
                              step + " Cart collision-enter Ground"}));
    EXPECT_EQ(wheel.GetComponent<ContactListener>()->lastEnter.gameObject->name(), "Ground");
}

TEST_F(ContactEventsTest, IgnoredLayersNeverTouch) {
    struct Case {
        bool ignore;
        bool lands;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.ignore ? "ignored" : "touching");
        engine::Physics::IgnoreLayerCollision(8, 9, c.ignore);
        GameObject& floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
        floor.SetLayer(9);
        GameObject& crate = Box("Crate", Vector3(0, 1, 0), Vector3::one());
        crate.SetLayer(8);
        Body(crate);
        Step(60);
        EXPECT_EQ(crate.transform().position().y > 0.0f, c.lands);
        EXPECT_EQ(HeardWith("Crate collision-enter Floor").size(), c.lands ? 1u : 0u);
        engine::Object::Destroy(&floor);
        engine::Object::Destroy(&crate);
        Step();
        Heard().clear();
    }
}

// The one world that comes after colliders: an engine of its own, no host
// (whose world is there from the start).
TEST(PhysicsWorldMadeLate, CollidersMadeBeforeTheWorldJoinIt) {
    Heard().clear();
    StepNumber() = 0;
    std::unique_ptr<engine::PhysicsWorld> world;
    engine::Engine engine{engine::EngineConfig{SNAPJAW_FIXTURES}};  // goes first, its scenes while the world lives
    Box("Early", Vector3(), Vector3::one(), true);
    world = std::make_unique<engine::PhysicsWorld>();
    engine.AddSystem(world.get());
    GameObject& late = Ball("Late", Vector3(0, 0, 3), 0.25f);
    Body(late, true).MovePosition(Vector3());
    Step();
    EXPECT_EQ(world->colliderCount(), 2);
    EXPECT_EQ(Heard(), (Lines{"1 Early trigger-enter Late", "1 Late trigger-enter Early"}));
}

TEST_F(ContactEventsTest, UnloadingASceneDropsItsCollidersSilently) {
    Box("Zone", Vector3(), Vector3(2, 2, 2), true);
    engine::Scene* main = engine.activeScene();
    engine::Scene& extra = engine.CreateScene("Extra");
    engine.SetActiveScene(&extra);
    GameObject& mover = Ball("Mover", Vector3(), 0.5f);
    Body(mover, true);
    engine.SetActiveScene(main);
    Step();
    ASSERT_EQ(Heard().size(), 2u);
    engine.CloseScene(extra);
    Step(2);
    EXPECT_EQ(world.colliderCount(), 1);
    EXPECT_EQ(Heard().size(), 2u);
}


// A kinematic ball rests at the origin; a trigger box (edge 1) waits at
// x = 5 under a rack at the origin, with a shelf at x = -5 beside them. Each
// change brings the box over the ball, and the very next step sees it.
TEST_F(ContactEventsTest, AStaticTriggerChangedBetweenStepsIsMetAtTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(GameObject& zone, GameObject& rack, GameObject& shelf)> change;
        std::function<void(GameObject& zone)> before = nullptr;
    };
    const Case cases[] = {
        {"moved by its transform",
         [](GameObject& zone, GameObject&, GameObject&) { zone.transform().SetPosition(Vector3()); }},
        {"moved with its parent",
         [](GameObject&, GameObject& rack, GameObject&) { rack.transform().SetPosition(Vector3(-5, 0, 0)); }},
        {"turned with its parent",
         [](GameObject&, GameObject& rack, GameObject&) {
             rack.transform().RotateAround(Vector3(2.5f, 0, 0), Vector3::up(), 180.0f);
         }},
        {"given a new parent",
         [](GameObject& zone, GameObject&, GameObject& shelf) {
             zone.transform().SetParent(&shelf.transform(), false);
         }},
        {"stretched",
         [](GameObject& zone, GameObject&, GameObject&) { zone.transform().SetLocalScale(Vector3(12, 1, 1)); }},
        {"moved while switched off",
         [](GameObject& zone, GameObject&, GameObject&) {
             zone.SetActive(false);
             zone.transform().SetPosition(Vector3());
             zone.SetActive(true);
         }},
        {"moved with its parent while the parent was off",
         [](GameObject&, GameObject& rack, GameObject&) {
             rack.SetActive(false);
             rack.transform().SetPosition(Vector3(-5, 0, 0));
             rack.SetActive(true);
         }},
        {"put on a layer the ball meets",
         [](GameObject& zone, GameObject&, GameObject&) { zone.SetLayer(0); },
         [](GameObject& zone) {
             engine::Physics::IgnoreLayerCollision(0, 8, true);
             zone.SetLayer(8);
             zone.transform().SetPosition(Vector3());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& rack = Make("Rack", Vector3());
        GameObject& shelf = Make("Shelf", Vector3(-5, 0, 0));
        GameObject& zone = Make("Zone", Vector3(5, 0, 0), &rack);
        zone.AddComponent<BoxCollider>()->SetIsTrigger(true);
        GameObject& ball = Ball("Ball", Vector3(), 0.5f);
        Body(ball, true);
        if (c.before) c.before(zone);
        Step(3);
        ASSERT_EQ(Heard(), Lines{});

        c.change(zone, rack, shelf);
        Step();
        const std::string step = std::to_string(StepNumber());
        EXPECT_EQ(HeardWith("Ball "), (Lines{step + " Ball trigger-enter Zone"}));

        engine::Physics::IgnoreLayerCollision(0, 8, false);
        for (GameObject* object : {&rack, &shelf, &ball}) engine::Object::Destroy(object);
        Step();
        Heard().clear();
    }
}

// Moved and destroyed in the same frame, after that frame's step: the next
// steps neither meet it nor trip over it.
class MoveAndVanish : public engine::Component {
public:
    void LateUpdate() override {
        transform().SetPosition(Vector3());
        engine::Object::Destroy(&gameObject());
    }
};

TEST_F(ContactEventsTest, AStaticTriggerMovedAndDestroyedInOneFrameIsGoneFromTheNextStep) {
    GameObject& rack = Make("Rack", Vector3(5, 0, 0));
    GameObject& zone = Make("Zone", Vector3(5, 0, 0), &rack);
    zone.AddComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& ball = Ball("Ball", Vector3(), 0.5f);
    Body(ball, true);
    Step();
    rack.AddComponent<MoveAndVanish>();
    Step(3);
    EXPECT_EQ(world.colliderCount(), 1);
    EXPECT_EQ(Heard(), Lines{});
}

}  // namespace
}  // namespace physicstest
