#pragma once
// Scenario helpers for the physics tests: a fixture that owns an engine
// host (assets root = the fixtures folder), frames of one physics step each,
// builders for the usual objects, and a listener that writes every contact
// hook into a shared log as "<step> <receiver> <hook> <other>".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/vector3.h"
#include "platform/host/engine_host.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace physicstest {

using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

/// Every contact hook heard by every listener, in order.
std::vector<std::string>& Heard();
/// The entries of Heard() that contain `part`.
std::vector<std::string> HeardWith(const std::string& part);

class ContactListener : public engine::Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    /// Copy of the last collision enter, contacts included.
    engine::Collision lastEnter;
    std::vector<engine::ContactPoint> lastContacts;
};

/// The number of the step now running or last run, as logged.
int& StepNumber();

/// Runs `count` frames of one physics step each on the running engine.
void Step(int count = 1);

// Builders, in the active scene; each object gets a listener.
GameObject& Make(const std::string& name, const Vector3& position, GameObject* parent = nullptr);
/// An object with a box collider.
GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false);
GameObject& Ball(const std::string& name, const Vector3& position, float radius, bool trigger = false);
/// A plane collider at y = 0, tagged "Ground".
GameObject& Ground();
Rigidbody& Body(GameObject& object, bool kinematic = false);

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture();
    ~PhysicsFixture() override;

    engine::EngineHost host{engine::HostSetup(SNAPJAW_FIXTURES)};
    engine::Engine& engine = host.engine();
    engine::PhysicsWorld& world = host.physics();
};

}  // namespace physicstest
