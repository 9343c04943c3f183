#pragma once
// A box collider: `size` is the full edge length on each local axis, centred
// on `center`.
#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vector3& center() const { return boxCenter; }
    const Vector3& size() const { return boxSize; }
    void SetCenter(const Vector3& value);
    /// Negative edges count as their absolute value.
    void SetSize(const Vector3& value);

    ColliderGeometry geometry() const override;

private:
    static const bool registered;
    Vector3 boxCenter;
    Vector3 boxSize = Vector3::one();
};

}  // namespace engine
