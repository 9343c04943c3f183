/*
 * Holds a capsule's centre, radius, height and axis and hands them out as a ColliderGeometry. The
 * setters store a value and then call GeometryChanged. The axis must be 0, 1 or 2, which is
 * checked both in SetDirection and, for registered field data, in Awake.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace engine {

const bool CapsuleCollider::registered = (RegisterType<CapsuleCollider>("CapsuleCollider")
                                              .Base<Collider>()
                                              .Field("center", &CapsuleCollider::capsuleCenter)
                                              .Field("radius", &CapsuleCollider::capsuleRadius)
                                              .Field("height", &CapsuleCollider::capsuleHeight)
                                              .Field("direction", &CapsuleCollider::capsuleDirection),
                                          true);

void CapsuleCollider::SetCenter(const Vector3& value) {
    capsuleCenter = value;
    GeometryChanged();
}

void CapsuleCollider::SetRadius(float value) {
    capsuleRadius = value;
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float value) {
    capsuleHeight = value;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Refused before anything is stored: passing 3 logs an error, keeps the previous axis and does
    // not report a geometry change.
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on \"" + name() + "\": direction must be 0, 1 or 2, not " + std::to_string(axis));
        return;
    }
    capsuleDirection = axis;
    GeometryChanged();
}

ColliderGeometry CapsuleCollider::geometry() const {
    ColliderGeometry shape;
    shape.kind = ColliderGeometry::Kind::Capsule;
    shape.center = capsuleCenter;
    // Radius and height go out as stored, with no clamping, even when the height is less than
    // twice the radius.
    shape.radius = capsuleRadius;
    shape.height = capsuleHeight;
    shape.direction = capsuleDirection;
    return shape;
}

void CapsuleCollider::Awake() {
    // A data file may hold any integer here.
    if (capsuleDirection >= 0 && capsuleDirection <= 2) return;
    Log::Error("CapsuleCollider on \"" + gameObject().Path() + "\": direction " + std::to_string(capsuleDirection) +
               " is not 0, 1 or 2; using 1 (y)");
    // Replaces the bad value itself, so later geometry() calls see a valid axis: a loaded 5
    // becomes 1.
    capsuleDirection = 1;
}

}  // namespace engine
