/*
 * Keeps a body's settings and routes its motion either to Bullet or to local storage, depending on
 * whether `record` is set. With a record, poses and velocities are read from the live btRigidBody;
 * without one, they come from the transform and the stored velocities. Setters save the new value
 * in a field first and then notify the current world. OnEnable and OnDisable ask that world to add
 * or remove the body.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"

namespace engine {

const bool Rigidbody::registered = [] {
    // These numbers repeat the enum in the header and must stay equal to it. Combined names are
    // sums of axis flags: 2 + 4 + 8 = 14, 16 + 32 + 64 = 112, and 14 + 112 = 126.
    RegisterEnum<RigidbodyConstraints>({{"None", 0},
                                        {"FreezePositionX", 2},
                                        {"FreezePositionY", 4},
                                        {"FreezePositionZ", 8},
                                        {"FreezeRotationX", 16},
                                        {"FreezeRotationY", 32},
                                        {"FreezeRotationZ", 64},
                                        {"FreezePosition", 14},
                                        {"FreezeRotation", 112},
                                        {"FreezeAll", 126}});
    RegisterType<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::bodyMass)
        .Field("drag", &Rigidbody::linearDrag)
        .Field("angularDrag", &Rigidbody::rotationalDrag)
        .Field("useGravity", &Rigidbody::gravity)
        .Field("isKinematic", &Rigidbody::kinematic)
        .Field("constraints", &Rigidbody::locks);
    return true;
}();

namespace {
void SettingsChanged(Rigidbody& body) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->BodySettingsChanged(body);
}
}  // namespace

Vector3 Rigidbody::velocity() const { return record ? FromBullet(record->body->getLinearVelocity()) : storedVelocity; }

void Rigidbody::SetVelocity(const Vector3& value) {
    if (!record || kinematic) {
        storedVelocity = value;
        return;
    }
    btRigidBody& body = *record->body;
    // The factor scales each axis, so an axis with factor 0 takes no velocity: (3, 5, 2) with
    // factor (1, 0, 1) becomes (3, 0, 2).
    body.setLinearVelocity(ToBullet(value) * body.getLinearFactor());
    // Bullet puts resting bodies to sleep and setting a velocity does not wake them, so without
    // this a sleeping body would stay put.
    body.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return record ? FromBullet(record->body->getAngularVelocity()) : storedAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (!record || kinematic) {
        storedAngularVelocity = value;
        return;
    }
    btRigidBody& body = *record->body;
    body.setAngularVelocity(ToBullet(value) * body.getAngularFactor());
    body.activate(true);
}

void Rigidbody::SetMass(float value) {
    // Written as a negated test so that NaN is rejected along with zero and negative values.
    if (!(value > 0.0f)) {
        Log::Error("Rigidbody on \"" + gameObject().Path() + "\": mass must be above zero");
        return;
    }
    bodyMass = value;
    SettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
    // Repeating the current value must stop here, or a second `true` would wipe velocities stored
    // while kinematic.
    if (kinematic == value) return;
    kinematic = value;
    if (kinematic) {
        storedVelocity = Vector3();
        storedAngularVelocity = Vector3();
    }
    SettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    gravity = value;
    SettingsChanged(*this);
}

void Rigidbody::SetDrag(float value) {
    linearDrag = value;
    SettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float value) {
    rotationalDrag = value;
    SettingsChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    locks = value;
    SettingsChanged(*this);
}

Vector3 Rigidbody::position() const {
    // Reads the simulated pose, which can differ from the transform after code has moved the
    // transform.
    return record ? FromBullet(record->body->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return record ? FromBullet(record->body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::MovePosition(const Vector3& target) {
    // Only the latest target is kept: a second call before the step replaces the first.
    if (record)
        record->movePosition = target;
    else
        transform().SetPosition(target);
}

void Rigidbody::MoveRotation(const Quaternion& target) {
    if (record)
        record->moveRotation = target.normalized();
    else
        transform().SetRotation(target);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!record || kinematic) return;
    btRigidBody& body = *record->body;
    const btVector3 amount = ToBullet(force);
    // Forces add up until the next step, while impulses change the velocity at once. Bullet
    // divides both by mass, so the modes that ignore mass multiply by it first: with mass 2, a
    // VelocityChange of 3 becomes an impulse of 6, and 6 / 2 gives back 3.
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(amount);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(amount * bodyMass);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(amount);
            break;
        case ForceMode::VelocityChange:
            body.applyCentralImpulse(amount * bodyMass);
            break;
    }
    body.activate(true);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Without a record the body never joined a world or has already left it.
    if (!record) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(*this);
}

}  // namespace engine
