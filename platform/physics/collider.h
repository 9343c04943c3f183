#pragma once
// Base of the collision shapes on a scene object. A collider joins the
// current PhysicsWorld when it is enabled and active, and leaves it when it is
// disabled, its object is deactivated, or it is destroyed (see
// physics_world.h for what that does to its contacts).
//
// A collider belongs to the nearest enabled Rigidbody on its own object or
// above it; without one it is static. Solid colliders of a body move with the
// body; a trigger is a volume that reports what enters and leaves it and
// never pushes anything.
//
// Sizes are in the object's local space and follow the transform's lossy
// scale. Change them at run time through the setters, which tell the world.
#include "platform/core/component.h"
#include "platform/core/vector3.h"
#include "platform/core/bounds.h"

namespace engine {

class Rigidbody;
struct ColliderRecord;
struct PhysicsWorldImpl;

/// The shape of a collider in its object's local space, before scaling.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule, Plane };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size = Vector3::one();  // box
    float radius = 0.5f;            // sphere, capsule
    float height = 2.0f;            // capsule, caps included
    int direction = 1;              // capsule axis: 0 x, 1 y, 2 z
};

/// The geometry with `lossyScale` applied: sizes become world lengths (box
/// edges and radii never negative, tiny ones kept above zero) and the centre
/// is scaled; the result is still relative to the object's position and rotation.
ColliderGeometry ScaleGeometry(const ColliderGeometry& local, const Vector3& lossyScale);

class Collider : public Component {
public:
    bool isTrigger() const { return trigger; }
    /// Takes effect at the next physics step: touching pairs end as the old
    /// kind (exit) and start again as the new one (enter).
    void SetIsTrigger(bool value);

    /// The rigid body this collider moves with, nullptr when static.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider at its transform's current place.
    Bounds bounds() const;

    virtual ColliderGeometry geometry() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Subclasses call this after a change of their shape fields.
    void GeometryChanged();

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    static const bool registered;

    bool trigger = false;
    ColliderRecord* record = nullptr;  // set while in a world, owned by it
};

}  // namespace engine
