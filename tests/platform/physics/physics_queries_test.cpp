// Ray, capsule and sphere queries with layer masks and triggers.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "physics_harness.h"
#include "platform/core/layers.h"
#include "platform/core/ray.h"

namespace physicstest {
namespace {

using engine::Layers;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;

class PhysicsQueriesTest : public PhysicsFixture {
protected:
    // Along +z from the origin: an "Ignore Raycast" box at 2, a trigger at 3,
    // a default-layer box at 5 and a layer-8 box at 10.
    void SetUp() override {
        Box("Ignored", Vector3(0, 0, 2), Vector3::one()).SetLayer(2);
        Box("Trigger", Vector3(0, 0, 3), Vector3::one(), true);
        Box("Wall", Vector3(0, 0, 5), Vector3::one());
        Box("Far", Vector3(0, 0, 10), Vector3::one()).SetLayer(8);
    }
    const Ray ahead{Vector3(), Vector3::forward()};
};

// Each row narrows what the same ray may hit. The default mask passes over Ignored, and without
// triggers Trigger is skipped too, leaving Wall. The distance limits sit around the near faces:
// 4.0 stops short of Wall at 4.5, while 9.6 reaches Far at 9.5 and 9.4 does not.
TEST_F(PhysicsQueriesTest, RaycastHonoursLayerMasksAndTriggers) {
    struct Case {
        std::uint32_t mask;
        bool triggers;
        float maxDistance;
        const char* expected;  // nullptr: no hit
    } cases[] = {
        {Physics::kDefaultRaycastLayers, false, Physics::kInfinity, "Wall"},
        {Physics::kDefaultRaycastLayers, true, Physics::kInfinity, "Trigger"},
        {Physics::kAllLayers, false, Physics::kInfinity, "Ignored"},
        {Layers::Mask(8), false, Physics::kInfinity, "Far"},
        {Layers::Mask(0) | Layers::Mask(8), true, Physics::kInfinity, "Trigger"},
        {Layers::Mask(9), true, Physics::kInfinity, nullptr},
        {Physics::kDefaultRaycastLayers, false, 4.0f, nullptr},
        {Layers::Mask(8), false, 9.6f, "Far"},
        {Layers::Mask(8), false, 9.4f, nullptr},
    };
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected ? c.expected : "none") + " mask " + std::to_string(c.mask));
        RaycastHit hit;
        const bool found = Physics::Raycast(ahead, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        // The checks below dereference the hit's object, which is meaningful only after a hit.
        if (!found) continue;
        EXPECT_EQ(hit.gameObject->name(), c.expected);
        EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<engine::Collider>());
        // The ray starts at the origin and runs along z, so distance and hit z are the same
        // number: the box centre less its half size, such as 5 - 0.5 = 4.5 for Wall.
        EXPECT_NEAR(hit.distance, hit.gameObject->transform().position().z - 0.5f, 1e-3f);
        EXPECT_NEAR(hit.point.z, hit.distance, 1e-3f);
        // The normal points back at the ray's origin, out of the near face.
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
}

TEST_F(PhysicsQueriesTest, RaycastAllListsEveryColliderNearestFirst) {
    std::vector<RaycastHit> hits;
    EXPECT_EQ(Physics::RaycastAll(ahead, hits, Physics::kInfinity, Physics::kAllLayers, true), 4);
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) names.push_back(hit.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Ignored", "Trigger", "Wall", "Far"}));
    // The default arguments leave out both the ignored layer and triggers, so Wall and Far remain.
    EXPECT_EQ(Physics::RaycastAll(ahead, hits), 2);
}

TEST_F(PhysicsQueriesTest, ARayHitsTheChildColliderOfABody) {
    GameObject& croc = Make("Croc", Vector3(0, 5, 0));
    Rigidbody& body = Body(croc, true);
    GameObject& head = Box("Head", Vector3(0, 5, 1), Vector3::one());
    // The box was placed in world space first and stays there when parented: the ray at z 1 below
    // meets its top at y 5 + 0.5.
    head.transform().SetParent(&croc.transform());
    GameObject& tail = Box("Tail", Vector3(0, 5, -1), Vector3::one());
    tail.transform().SetParent(&croc.transform());
    tail.SetLayer(8);
    Step();  // the world notices the new parents at the step
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 10, 1), Vector3::down()), hit));
    EXPECT_EQ(hit.gameObject, &head);
    // The hit names the child as its object but the parent's body as its rigidbody.
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    // The mask is tested against the layer of the collider's own object. Tail is on layer 8, so a
    // mask of layer 0 misses it even though its body sits on another object.
    EXPECT_FALSE(Physics::Raycast(Ray(Vector3(0, 10, -1), Vector3::down()), hit, Physics::kInfinity, Layers::Mask(0)));
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 10, -1), Vector3::down()), hit, Physics::kInfinity, Layers::Mask(8)));
    EXPECT_EQ(hit.gameObject, &tail);
}

// An animated part of a body (a jaw opening) moves inside the body's frame.
TEST_F(PhysicsQueriesTest, AChildColliderMovingInsideItsBodyIsFoundWhereItIs) {
    GameObject& croc = Make("Croc", Vector3(0, 5, 0));
    Rigidbody& body = Body(croc, true);
    GameObject& jaw = Box("Jaw", Vector3(0, 5, 0), Vector3::one());
    jaw.transform().SetParent(&croc.transform());
    auto downAt = [](float x) { return Ray(Vector3(x, 10, 0), Vector3::down()); };
    RaycastHit hit;
    // The body stays at x 0 while the jaw goes to one side, back to the middle and over to the
    // other, so a position kept from an earlier step would be caught.
    for (float x : {3.0f, 0.0f, -2.0f}) {
        SCOPED_TRACE(x);
        jaw.transform().SetLocalPosition(Vector3(x, 0, 0));
        Step();
        ASSERT_TRUE(Physics::Raycast(downAt(x), hit));
        EXPECT_EQ(hit.rigidbody, &body);
        EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
        // The jaw reaches 0.5 to each side of x, so a ray 1.5 away passes it.
        EXPECT_FALSE(Physics::Raycast(downAt(x + 1.5f), hit));
    }
}

// A row with equal end points is a sphere and is also run through OverlapSphere. For the other
// rows only whether the expected list is empty matters, since CheckCapsule answers yes or no. The
// radii 1.55 and 1.45 bracket a gap of 1.5, from the capsule's lower end at y 2 to the top of Wall
// at 0.5.
TEST_F(PhysicsQueriesTest, CapsuleAndSphereOverlapsHonourLayersAndTriggers) {
    struct Case {
        Vector3 p0, p1;
        float radius;
        std::uint32_t mask;
        bool triggers;
        std::vector<std::string> expected;
    } cases[] = {
        {{0, 0, 4}, {0, 0, 6}, 0.2f, Physics::kAllLayers, false, {"Wall"}},
        {{0, 0, 2.5f}, {0, 0, 5}, 0.2f, Physics::kAllLayers, true, {"Ignored", "Trigger", "Wall"}},
        {{0, 0, 2.5f}, {0, 0, 5}, 0.2f, Physics::kDefaultRaycastLayers, false, {"Wall"}},
        {{0, 0, 3}, {0, 0, 3}, 0.4f, Physics::kAllLayers, false, {}},
        {{0, 2, 5}, {0, 3, 5}, 1.55f, Physics::kAllLayers, false, {"Wall"}},
        {{0, 2, 5}, {0, 3, 5}, 1.45f, Physics::kAllLayers, false, {}},
        {{2, 0, 10}, {-2, 0, 10}, 0.1f, Layers::Mask(8), false, {"Far"}},
        {{2, 0, 10}, {-2, 0, 10}, 0.1f, Layers::Mask(0), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.expected));
        EXPECT_EQ(Physics::CheckCapsule(c.p0, c.p1, c.radius, c.mask, c.triggers), !c.expected.empty());
        // The sphere of radius 0.4 at z 3 covers 2.6 to 3.4, wholly inside Trigger and just short
        // of Ignored, which ends at 2.5. With triggers off it must find nothing.
        if (c.p0 == c.p1) {
            std::vector<engine::Collider*> found;
            Physics::OverlapSphere(c.p0, c.radius, c.mask, found, c.triggers);
            std::vector<std::string> names;
            for (engine::Collider* collider : found) names.push_back(collider->name());
            // Compared without order, as nothing here relies on the order of overlaps.
            EXPECT_THAT(names, ::testing::UnorderedElementsAreArray(c.expected));
        }
    }
    std::vector<engine::Collider*> found;
    // The sphere covers z 2.3 to 4.7: it reaches Ignored (ends at 2.5), Trigger and Wall (starts
    // at 4.5), but not Far.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 3.5f), 1.2f, Physics::kAllLayers, found, true), 3);
}

TEST_F(PhysicsQueriesTest, QueriesSeeAMovedStaticColliderAfterSyncTransforms) {
    GameObject& wall = *GameObject::Find("Wall");
    wall.transform().SetPosition(Vector3(0, 0, 7));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ahead, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);  // where the world last put it
    // Brings the world up to date without running a step. Wall's near face then moves from 5 - 0.5
    // = 4.5 to 7 - 0.5 = 6.5.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(ahead, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

// An engine of its own: a host always has its world.
TEST(PhysicsQueriesWithoutAWorld, NoWorldMeansNoHits) {
    // Declared before the box, because the builders need a running engine to create objects in.
    engine::Engine engine{engine::EngineConfig{SNAPJAW_FIXTURES}};
    // Stands where all three queries would meet it, so their empty answers come from the absent
    // world and not from an empty scene.
    Box("Wall", Vector3(0, 0, 5), Vector3::one());
    const Ray ahead{Vector3(), Vector3::forward()};
    RaycastHit hit;
    std::vector<engine::Collider*> found;
    EXPECT_FALSE(Physics::Raycast(ahead, hit));
    EXPECT_FALSE(Physics::CheckCapsule(Vector3(0, 0, 4), Vector3(0, 0, 6), 1.0f));
    // The overlap count is plainly 0; a query with no world is an ordinary miss, not an error.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 5), 1.0f, Physics::kAllLayers, found), 0);
}

}  // namespace
}  // namespace physicstest
