#pragma once
// A health model: the crocodile's free-play health and the gunners' health
// component both answer to this, so damage code needs neither of them.
#include <cstdint>

#include "platform/core/vector3.h"
#include "utilities/base/multicast.h"

namespace KESTRAVO::HealthSystem {

class IHealthSystem {
public:
    virtual ~IHealthSystem() = default;

    /// Health left.
    virtual float currentHealth() const = 0;
    /// False once dead.
    virtual bool isAlive() const = 0;
    virtual void SetIsAlive(bool value) = 0;

    /// Raised by Death().
    virtual Multicast<>& OnDeath() = 0;
    /// Raised after damage was taken: amount, world hit point.
    virtual Multicast<float, engine::Vector3>& OnTakeDamage() = 0;
    virtual Multicast<float>& OnHealDamage() = 0;
    virtual Multicast<>& OnRevive() = 0;

    virtual void TakeDamage(std::int32_t damageAmount, const engine::Vector3& hitPoint) = 0;
    virtual void HealDamage(float amount) = 0;
    virtual void Revive() = 0;
    /// Dies at once.
    virtual void Death() = 0;
};

}  // namespace KESTRAVO::HealthSystem
