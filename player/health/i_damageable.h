#pragma once
// Anything a bullet can hurt. Implemented next to a component base (a pure
// interface as a second base), so a hit finds it with GetComponent<IDamageable>().
#include <cstdint>

#include "platform/core/vector3.h"

namespace KESTRAVO::HealthSystem {

class IDamageable {
public:
    virtual ~IDamageable() = default;

    /// A flag the target may keep.
    virtual bool IsDestroyed() const = 0;
    virtual void SetIsDestroyed(bool value) = 0;

    /// Damage at a world-space point.
    virtual void Damage(std::int32_t damageAmount, const engine::Vector3& hitPoint) = 0;
    /// Destroys or kills the target at once.
    virtual void DestroyObject() = 0;
};

}  // namespace KESTRAVO::HealthSystem
