// Physics components written in data files: fields read by name, copied by
// Instantiate, and live in the world once the copy wakes.
#include <nlohmann/json.hpp>

#include "physics_harness.h"
#include "platform/core/log.h"
#include "platform/core/object_cloner.h"
#include "platform/core/object_reader.h"

namespace physicstest {
namespace {

using engine::CapsuleCollider;
using engine::RigidbodyConstraints;

// Adds a data-file reader to the physics host. Error texts pile up in one list across calls to
// Read, so a test that reads twice sees both sets together.
class PhysicsDataTest : public PhysicsFixture {
protected:
    // Parses the literal and builds a detached template from it. Malformed JSON throws out of the
    // parse and never reaches errors; problems with the data itself are gathered by the context,
    // which is local, so their texts are copied out before it goes.
    std::unique_ptr<GameObject> Read(const char* text) {
        engine::ReadContext context("prefabs/gunner.json", &engine.assets());
        auto made = engine::ObjectReader::ReadTemplate(nlohmann::json::parse(text), context, engine.assets());
        for (const engine::DataError& error : context.errors()) errors.push_back(error.Text());
        return made;
    }
    std::vector<std::string> errors;
};

TEST_F(PhysicsDataTest, ATemplateBodyWithCollidersWorksOnceInstantiated) {
    auto gunner = Read(R"({"name": "Gunner", "components": [
        {"type": "Rigidbody", "mass": 3, "isKinematic": true, "useGravity": false, "drag": 0.5,
         "constraints": "FreezeRotation"},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "direction": 1, "center": [0, 0.9, 0]}],
      "children": [{"name": "Reach", "position": [0, 1, 1],
        "components": [{"type": "SphereCollider", "radius": 0.75, "isTrigger": true}]}]})");
    ASSERT_TRUE(gunner);
    // The streamed front() is evaluated only when the assertion fails, so it never runs on an
    // empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(world.colliderCount(), 0);  // a template is not in the world

    GameObject* copy = engine::Instantiate(*gunner, Vector3(0, 0, 10), engine::Quaternion::identity());
    auto* body = copy->GetComponent<Rigidbody>();
    auto* capsule = copy->GetComponent<CapsuleCollider>();
    ASSERT_TRUE(body && capsule);
    // The capsule on the root and the sphere on Reach.
    EXPECT_EQ(world.colliderCount(), 2);
    EXPECT_FLOAT_EQ(body->mass(), 3.0f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_FLOAT_EQ(capsule->radius(), 0.3f);
    EXPECT_EQ(capsule->attachedRigidbody(), body);
    // A height of 1.8 centred at y 0.9 spans 0.9 - 0.9 = 0 to 0.9 + 0.9 = 1.8, with the copy's
    // root at y 0.
    EXPECT_NEAR(capsule->bounds().min().y, 0.0f, 1e-4f);
    EXPECT_NEAR(capsule->bounds().max().y, 1.8f, 1e-4f);
    Collider* reach = copy->transform().Find("Reach")->gameObject().GetComponent<Collider>();
    EXPECT_TRUE(reach->isTrigger());
    // Reach has no Rigidbody of its own, so its collider belongs to the one on the root.
    EXPECT_EQ(reach->attachedRigidbody(), body);

    GameObject& croc = Ball("Croc", Vector3(0, 1, 8), 0.5f);
    // Croc starts at z 7.5 to 8.5, clear of everything. At 10.5 its centre is 0.5 from the
    // capsule's axis (radii sum to 0.8) and 0.5 from Reach at z 11 (radii sum to 1.25), so one
    // step must raise both hooks.
    Body(croc, true).MovePosition(Vector3(0, 1, 10.5f));
    Step();
    EXPECT_EQ(HeardWith("trigger-enter Reach").size(), 1u);
    EXPECT_EQ(HeardWith("collision-enter Gunner").size(), 1u);  // kinematic against kinematic
}

TEST_F(PhysicsDataTest, ACapsuleDirectionOutOfRangeIsReportedAndRepaired) {
    engine::LogCapture log;
    GameObject& gunner = Make("Gunner", Vector3());
    auto* capsule = gunner.AddComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->direction(), 1);
    // A refused value leaves the earlier direction in place.
    capsule->SetDirection(3);
    EXPECT_TRUE(log.Contains("direction must be 0, 1 or 2, not 3"));
    EXPECT_EQ(capsule->direction(), 1);

    auto read = Read(R"({"name": "Odd", "components": [{"type": "CapsuleCollider", "direction": 7}]})");
    // Clearing after the read means the message checked below can only come from Instantiate.
    log.Clear();
    GameObject* copy = engine::Instantiate(*read);
    EXPECT_TRUE(log.Contains("CapsuleCollider on \"Odd\": direction 7 is not 0, 1 or 2; using 1 (y)"));
    EXPECT_EQ(copy->GetComponent<CapsuleCollider>()->direction(), 1);
}

}  // namespace
}  // namespace physicstest
