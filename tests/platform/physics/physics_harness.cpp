/*
 * Gives the physics tests a log of contact hooks, a step counter and builders for scene objects.
 * The listener's hooks go through one function that stamps an entry with the current step number
 * and appends it to a shared list. List and counter are function statics that outlive a test, so
 * the fixture resets both before its test body runs. Stepping and building act on the running
 * engine, so one must exist first.
 */
#include "physics_harness.h"

#include "platform/core/scene.h"

namespace physicstest {

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Matches by plain substring, so "trigger-enter Reach" finds "1 Croc trigger-enter Reach" whatever
// the step or receiver, and would also find an object whose name merely starts with Reach.
std::vector<std::string> HeardWith(const std::string& part) {
    std::vector<std::string> matching;
    for (const std::string& entry : Heard())
        if (entry.find(part) != std::string::npos) matching.push_back(entry);
    return matching;
}

namespace {
void Hear(const engine::Component& receiver, const char* hook, const Collider& other) {
    Heard().push_back(std::to_string(StepNumber()) + " " + receiver.name() + " " + hook + " " +
                      other.name());
}
}  // namespace

void ContactListener::OnTriggerEnter(Collider& other) { Hear(*this, "trigger-enter", other); }
void ContactListener::OnTriggerExit(Collider& other) { Hear(*this, "trigger-exit", other); }

void ContactListener::OnCollisionEnter(const engine::Collision& collision) {
    Hear(*this, "collision-enter", *collision.collider);
    // A later enter overwrites this one. Read the points from lastContacts, as the contacts inside
    // lastEnter are emptied below.
    lastEnter = collision;
    lastContacts.assign(collision.contacts.begin(), collision.contacts.end());
    lastEnter.contacts = {};  // transient: the copy above is what lasts
}

void ContactListener::OnCollisionExit(const engine::Collision& collision) {
    Hear(*this, "collision-exit", *collision.collider);
}

int& StepNumber() {
    static int step = 0;
    return step;
}

PhysicsFixture::PhysicsFixture() {
    Heard().clear();
    StepNumber() = 0;
}

// Clears the ignore flag for each ordered pair of the 32 layers, so no pair a test ignored stays
// set. The body runs before the members are destroyed, so the host is still there for these calls.
PhysicsFixture::~PhysicsFixture() {
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) engine::Physics::IgnoreLayerCollision(a, b, false);
}

void Step(int count) {
    engine::Engine& running = *engine::Engine::Current();
    for (int i = 0; i < count; ++i) {
        // Counted before the frame runs, so hooks raised during the first step are logged as 1,
        // not 0.
        ++StepNumber();
        running.Frame(running.time().fixedDelta);
    }
}

GameObject& Make(const std::string& name, const Vector3& position, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    object->transform().SetPosition(position);
    // Added before Box or Ball attach their collider, so the listener is already present when
    // contacts can begin.
    object->AddComponent<ContactListener>();
    return *object;
}

GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger) {
    GameObject& object = Make(name, position);
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return object;
}

GameObject& Ball(const std::string& name, const Vector3& position, float radius, bool trigger) {
    GameObject& object = Make(name, position);
    auto* ball = object.AddComponent<engine::SphereCollider>();
    ball->SetRadius(radius);
    ball->SetIsTrigger(trigger);
    return object;
}

GameObject& Ground() {
    GameObject& ground = Make("Ground", Vector3());
    ground.SetTag("Ground");
    ground.AddComponent<engine::PlaneCollider>();
    return ground;
}

Rigidbody& Body(GameObject& object, bool kinematic) {
    auto* body = object.AddComponent<Rigidbody>();
    body->SetIsKinematic(kinematic);
    return *body;
}

}  // namespace physicstest
