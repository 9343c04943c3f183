/*
 * Registers the plane collider under its name and describes its shape by kind alone, leaving the
 * other geometry fields at their defaults.
 */
#include "platform/physics/plane_collider.h"

#include "platform/core/type_registry.h"

namespace engine {

const bool PlaneCollider::registered = (RegisterType<PlaneCollider>("PlaneCollider").Base<Collider>(), true);

ColliderGeometry PlaneCollider::geometry() const {
    ColliderGeometry shape;
    shape.kind = ColliderGeometry::Kind::Plane;
    return shape;
}

}  // namespace engine
