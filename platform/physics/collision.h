#pragma once
// What a contact callback is told. The data is transient: it lives for the
// duration of the OnCollisionEnter / OnCollisionExit call only; keep Refs to
// the colliders, never the Collision or pointers into it.
#include <span>

#include "platform/core/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    /// World point on the other collider's surface.
    Vector3 point;
    /// Unit normal of the other collider's surface there, pointing towards this one.
    Vector3 normal;
    /// Distance between the surfaces; negative while they overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its rigid body, nullptr for a static collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    /// Velocity of the other body minus this one's, in units per second, as
    /// they were before the step that made or ended the contact.
    Vector3 relativeVelocity;
    /// Empty for exits.
    std::span<const ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

}  // namespace engine
