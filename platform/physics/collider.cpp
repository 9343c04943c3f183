/*
 * Scales a collider's local shape to world lengths, works out its world box and passes changes on
 * to the current physics world. Enabling hands the collider to the world, which sets `record`.
 * While that link exists, a changed setting makes the world rebuild the shape, and disabling takes
 * the collider out again. Without it the setters just store their value, which is read when the
 * collider joins.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace engine {

const bool Collider::registered = (RegisterType<Collider>("Collider").Field("isTrigger", &Collider::trigger), true);

namespace {
// Shapes never collapse to nothing: Bullet needs some size to work with.
constexpr float kSmallest = 1e-4f;

Vector3 Abs(const Vector3& v) { return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)}; }
}  // namespace

ColliderGeometry ScaleGeometry(const ColliderGeometry& local, const Vector3& lossyScale) {
    ColliderGeometry scaled = local;
    const Vector3 scale = Abs(lossyScale);
    // The centre takes the signed scale so that a mirrored object mirrors it, while sizes take
    // magnitudes: at scale -2 a centre of 1 goes to -2 and an edge of 1 to 2.
    scaled.center = Vector3::Scale(local.center, lossyScale);
    scaled.size = Vector3::Max(Vector3::Scale(Abs(local.size), scale), Vector3(kSmallest, kSmallest, kSmallest));
    switch (local.kind) {
        case ColliderGeometry::Kind::Sphere:
            scaled.radius = std::max(Mathf::Abs(local.radius) * std::max({scale.x, scale.y, scale.z}), kSmallest);
            break;
        case ColliderGeometry::Kind::Capsule: {
            const int axis = local.direction;
            // The two axes across the capsule, found by wrapping: direction 1 looks at scales 2
            // and 0. With scale (2, 3, 1), radius 0.5 and height 2 become radius 1 and height 6.
            const float radial = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            scaled.radius = std::max(Mathf::Abs(local.radius) * radial, kSmallest);
            scaled.height = Mathf::Abs(local.height) * scale[axis];
            break;
        }
        default:
            break;
    }
    return scaled;
}

void Collider::SetIsTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    GeometryChanged();
}

void Collider::GeometryChanged() {
    if (!record) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Inside a world the answer is the body chosen when the collider was attached; the walk up the
    // parents serves colliders that have not joined.
    if (record) return record->body ? record->body->rigidbody : nullptr;
    if (geometry().kind == ColliderGeometry::Kind::Plane) return nullptr;
    for (const GameObject* at = &gameObject(); at; at = at->parent())
        if (auto* body = at->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
    return nullptr;
}

Bounds Collider::bounds() const {
    const Transform& place = transform();
    const ColliderGeometry shape = ScaleGeometry(geometry(), place.lossyScale());
    const Quaternion rotation = place.rotation();
    const Vector3 center = place.position() + rotation * shape.center;
    Vector3 extents;
    switch (shape.kind) {
        case ColliderGeometry::Kind::Box: {
            const Vector3 half = shape.size * 0.5f;
            // Each turned half edge adds its absolute reach along the world axes. A unit cube
            // turned 45 degrees about y reaches 0.354 + 0.354 = 0.707 along x.
            extents = Abs(rotation * Vector3(half.x, 0, 0)) + Abs(rotation * Vector3(0, half.y, 0)) +
                      Abs(rotation * Vector3(0, 0, half.z));
            break;
        }
        case ColliderGeometry::Kind::Sphere:
            extents = Vector3(shape.radius, shape.radius, shape.radius);
            break;
        case ColliderGeometry::Kind::Capsule: {
            Vector3 axis;
            axis[shape.direction] = 1.0f;
            // Half the distance between the cap centres: height 2 and radius 0.5 give 0.5. A
            // height below twice the radius gives 0, a sphere.
            const float halfSegment = std::max(shape.height * 0.5f - shape.radius, 0.0f);
            extents = Abs(rotation * axis) * halfSegment + Vector3(shape.radius, shape.radius, shape.radius);
            break;
        }
        case ColliderGeometry::Kind::Plane:
            extents = Vector3(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity);
            break;
    }
    Bounds box;
    box.center = center;
    box.extents = extents;
    return box;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (!record) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(*this);
}

}  // namespace engine
