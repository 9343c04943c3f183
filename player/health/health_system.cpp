/*
 * Keeps a health count that falls with damage, rises with healing up to its starting total, and
 * reports changes to the scene hub. The alive flag gates every change, so death is handled once.
 */
#include "player/health/health_system.h"

#include "game_flow/game_controller.h"
#include "player/health/scene_hub.h"

namespace KESTRAVO::HealthSystem {

HealthSystem::HealthSystem(std::int32_t health) : health(static_cast<float>(health)), total(static_cast<float>(health)) {}

float HealthSystem::Ratio() const { return total > 0.0f ? health / total : 0.0f; }

void HealthSystem::TakeDamage(std::int32_t damageAmount, const engine::Vector3& hitPoint) {
    if (!alive) return;
    health -= static_cast<float>(damageAmount);
    if (health <= 0.0f) {
        // Cleared before the raises, so a handler that deals more damage returns at the check
        // above.
        alive = false;
        GameController::changeGameState.Raise(GameState::Complete);
        if (GlobalEventSystem* hub = SceneHub()) hub->RaiseOnPlayerDeath();
    }
    // Also at death: the bar goes to zero (or below) and the hit still shows.
    if (GlobalEventSystem* hub = SceneHub()) {
        // From a total of 20, a hit of 25 sends -5 / 20 = -0.25.
        hub->RaiseHealthUpdateEvent(Ratio());
        hub->SendDamage(damageAmount);
    }
    onTakeDamage.Raise(static_cast<float>(damageAmount), hitPoint);
}

void HealthSystem::HealDamage(float amount) {
    if (!alive) return;
    health += amount;
    if (health > total) health = total;
    if (GlobalEventSystem* hub = SceneHub()) hub->RaiseHealthUpdateEvent(Ratio());
}

void HealthSystem::Death() {
    if (!alive) return;
    health = 0.0f;
    alive = false;
    onDeath.Raise();
}

}  // namespace KESTRAVO::HealthSystem
