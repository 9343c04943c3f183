#pragma once
// One hit of a ray query.
#include "platform/core/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Vector3 point;
    /// Unit surface normal at the hit, facing the ray's origin side.
    Vector3 normal;
    /// From the ray's origin to the point, in world units.
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // nullptr for a static collider
    GameObject* gameObject = nullptr;
};

}  // namespace engine
