#pragma once
// A capsule collider: a cylinder with hemispherical caps along one local
// axis (`direction` 0 = x, 1 = y, 2 = z). `height` is the full length, caps
// included; a height below twice the radius makes a sphere. The radius
// follows the larger scale of the two other axes, the height the scale of
// its own axis.
#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    const Vector3& center() const { return capsuleCenter; }
    float radius() const { return capsuleRadius; }
    float height() const { return capsuleHeight; }
    int direction() const { return capsuleDirection; }
    void SetCenter(const Vector3& value);
    void SetRadius(float value);
    void SetHeight(float value);
    /// 0, 1 or 2; anything else logs an error and changes nothing.
    void SetDirection(int axis);

    ColliderGeometry geometry() const override;
    /// Repairs a direction read from a data file that is not 0, 1 or 2.
    void Awake() override;

private:
    static const bool registered;
    Vector3 capsuleCenter;
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    int capsuleDirection = 1;
};

}  // namespace engine
