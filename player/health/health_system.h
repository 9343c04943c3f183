#pragma once
// The crocodile's health in free play: a plain object, made afresh by the
// player controller each time free play starts. Every change goes to the
// scene's event hub (onHealthUpdate with current / total, onTakeDamage);
// running out of health asks for Complete and raises onPlayerDeath: dying
// on the island ends the level, it does not fail it.
//
// Dead is final: later damage and healing change and raise nothing.
// Without an event hub in the scene the hub raises are skipped.
// current / total goes out as 0 when the total is 0 or less (no division by zero).
#include <cstdint>

#include "player/health/i_health_system.h"

namespace KESTRAVO::HealthSystem {

class HealthSystem final : public IHealthSystem {
public:
    /// Total and current health = `health`, alive.
    explicit HealthSystem(std::int32_t health);
    HealthSystem(const HealthSystem&) = delete;
    HealthSystem& operator=(const HealthSystem&) = delete;

    float currentHealth() const override { return health; }
    bool isAlive() const override { return alive; }
    void SetIsAlive(bool value) override { alive = value; }
    /// The health the model started with: the top for healing, the divisor of the ratio.
    float totalHealth() const { return total; }

    Multicast<>& OnDeath() override { return onDeath; }
    Multicast<float, engine::Vector3>& OnTakeDamage() override { return onTakeDamage; }
    /// Nothing raises it.
    Multicast<float>& OnHealDamage() override { return onHealDamage; }
    /// Nothing raises it.
    Multicast<>& OnRevive() override { return onRevive; }

    void TakeDamage(std::int32_t damageAmount, const engine::Vector3& hitPoint) override;
    /// Up to the total; announces the new ratio.
    void HealDamage(float amount) override;
    /// Does nothing: the crocodile is not revived within a level.
    void Revive() override {}
    /// Health 0 and dead, raising OnDeath only: no hub event, no state change.
    void Death() override;

private:
    /// current / total; 0 for a model started with no health, so the bar never gets a NaN.
    float Ratio() const;

    float health;
    bool alive = true;
    float total;
    Multicast<> onDeath;
    Multicast<float, engine::Vector3> onTakeDamage;
    Multicast<float> onHealDamage;
    Multicast<> onRevive;
};

}  // namespace KESTRAVO::HealthSystem
