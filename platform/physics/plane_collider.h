#pragma once
// Static ground: an infinite plane through the object's position, facing the
// object's up direction. Everything below the surface is solid, so nothing
// tunnels through it. It never joins a rigid body: under one it stays static
// and follows its transform like any static collider. Use it (or moderate
// boxes) for ground; one huge box loses precision.
#include "platform/physics/collider.h"

namespace engine {

class PlaneCollider : public Collider {
public:
    ColliderGeometry geometry() const override;

private:
    static const bool registered;
};

}  // namespace engine
