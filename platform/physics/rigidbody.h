#pragma once
// A rigid body: gives its object (and the colliders on it and below it, up to
// the next rigid body) mass, velocity and gravity. After every physics step
// the body's world position and rotation are written back into the
// transform; moving the transform from code teleports the body at the next
// step. The centre of mass is the object's origin.
//
// Kinematic bodies are moved by MovePosition / MoveRotation (or their
// transform) and push dynamic bodies without being pushed. Velocities are in
// units per second, angular velocity in radians per second.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"

namespace engine {

struct BodyRecord;
struct PhysicsWorldImpl;

/// World-axis locks; values combine as bit flags.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

enum class ForceMode {
    Force,           // mass × distance / s², spread over the next step
    Acceleration,    // distance / s², spread over the next step, mass ignored
    Impulse,         // mass × distance / s, at once
    VelocityChange,  // distance / s, at once, mass ignored
};

class Rigidbody : public Component {
public:
    /// Current linear velocity; a kinematic body reports the speed of its last move.
    Vector3 velocity() const;
    /// Ignored by kinematic bodies (they keep the value for when they turn dynamic).
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    float mass() const { return bodyMass; }
    /// Values at or below zero log an error and keep the old mass.
    void SetMass(float value);
    bool isKinematic() const { return kinematic; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return gravity; }
    void SetUseGravity(bool value);
    /// Linear drag per second: with drag d the velocity shrinks by 1 / (1 + d·dt) each step.
    float drag() const { return linearDrag; }
    void SetDrag(float value);
    float angularDrag() const { return rotationalDrag; }
    void SetAngularDrag(float value);
    RigidbodyConstraints constraints() const { return locks; }
    void SetConstraints(RigidbodyConstraints value);

    /// The body's world pose in the simulation (the transform's when not in a world).
    Vector3 position() const;
    Quaternion rotation() const;

    /// Moves the body to `target` at the next physics step, with contacts on
    /// the way (a kinematic body pushes what it meets; a dynamic one is placed
    /// there and keeps its velocity). Outside a world it sets the transform at once.
    void MovePosition(const Vector3& target);
    void MoveRotation(const Quaternion& target);

    /// Does nothing on kinematic bodies and outside a world.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    static const bool registered;

    float bodyMass = 1.0f;
    float linearDrag = 0.0f;
    float rotationalDrag = 0.05f;
    bool gravity = true;
    bool kinematic = false;
    RigidbodyConstraints locks = RigidbodyConstraints::None;

    // Kept while the body is out of a world, handed over when it joins.
    Vector3 storedVelocity;
    Vector3 storedAngularVelocity;
    BodyRecord* record = nullptr;  // set while in a world, owned by it
};

}  // namespace engine
