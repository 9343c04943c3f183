/*
 * Holds a box's centre and edge lengths and hands them out as a ColliderGeometry; the setters
 * store first and then call GeometryChanged, so that call already finds the new values.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/type_registry.h"

namespace engine {

const bool BoxCollider::registered = (RegisterType<BoxCollider>("BoxCollider")
                                          .Base<Collider>()
                                          .Field("center", &BoxCollider::boxCenter)
                                          .Field("size", &BoxCollider::boxSize),
                                      true);

void BoxCollider::SetCenter(const Vector3& value) {
    boxCenter = value;
    GeometryChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    boxSize = value;
    GeometryChanged();
}

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry shape;
    shape.kind = ColliderGeometry::Kind::Box;
    shape.center = boxCenter;
    // Passed on as stored, sign included; no absolute value is taken here.
    shape.size = boxSize;
    return shape;
}

}  // namespace engine
