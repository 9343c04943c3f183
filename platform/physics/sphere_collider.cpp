/*
 * Stores a sphere's centre and radius, registers both as fields and hands them out as a
 * ColliderGeometry. The setters store the value before calling GeometryChanged, so geometry()
 * already returns the new shape during that call.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/core/type_registry.h"

namespace engine {

const bool SphereCollider::registered = (RegisterType<SphereCollider>("SphereCollider")
                                             .Base<Collider>()
                                             .Field("center", &SphereCollider::sphereCenter)
                                             .Field("radius", &SphereCollider::sphereRadius),
                                         true);

void SphereCollider::SetCenter(const Vector3& value) {
    sphereCenter = value;
    GeometryChanged();
}

void SphereCollider::SetRadius(float value) {
    sphereRadius = value;
    GeometryChanged();
}

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry shape;
    shape.kind = ColliderGeometry::Kind::Sphere;
    // Both values go out as stored, without the object's scale.
    shape.center = sphereCenter;
    shape.radius = sphereRadius;
    return shape;
}

}  // namespace engine
