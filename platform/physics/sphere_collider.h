#pragma once
// A sphere collider. Under non-uniform scale the radius follows the largest
// scale axis.
#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    const Vector3& center() const { return sphereCenter; }
    float radius() const { return sphereRadius; }
    void SetCenter(const Vector3& value);
    void SetRadius(float value);

    ColliderGeometry geometry() const override;

private:
    static const bool registered;
    Vector3 sphereCenter;
    float sphereRadius = 0.5f;
};

}  // namespace engine
