/*
 * Throws a copy of the template for the requested kind out of a spawn point. The two templates and
 * the throw's settings are fields registered for scene data, and CheckFields reports a template
 * left unset. Other code reaches the component through the registry slot added here.
 */
#include "track/power_ups/power_up_manager.h"

#include "game_flow/registry_slot.h"
#include "platform/core/data_context.h"
#include "platform/core/object_cloner.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tween.h"

namespace {
constexpr int kJumps = 1;

const bool registered = (engine::RegisterType<PowerUpManager>("PowerUpManager")
                             .Field("healPowerUp", &PowerUpManager::healPowerUp)
                             .Field("speedPowerUp", &PowerUpManager::speedPowerUp)
                             .Field("throwDistance", &PowerUpManager::throwDistance)
                             .Field("jumpPower", &PowerUpManager::jumpPower)
                             .Field("jumpDuration", &PowerUpManager::jumpDuration),
                         true);
}  // namespace

// Initialised statically, so the slot is added without any call from scene code.
const bool PowerUpManager::slotted = RefrenceManager::AddSlot<PowerUpManager>("powerUpManager");

void PowerUpManager::SpawnPowerUp(const engine::GameObject& spawnPoint, PowerUpType type) {
    const engine::Vector3 scatter = engine::Random::insideUnitSphere();
    const engine::GameObject* source = (type == PowerUpType::Speed ? speedPowerUp : healPowerUp).Get();
    if (!source) return;  // reported when the file was read
    const engine::Vector3 from = spawnPoint.transform().position();
    // The copy starts at the spawn point but keeps the template's own rotation.
    engine::GameObject* copy = engine::Instantiate(*source, from, source->transform().rotation());
    if (!copy) return;
    // Adding up to a point of the unit ball keeps the height factor between 0 and 2, so with a
    // positive throwDistance the end is never below the start. A scatter of (0.5, 0, 0) and a
    // distance of 3 end the jump 1.5 along x and 3 up.
    engine::Tween::Jump(copy->transform(), from + (scatter + engine::Vector3::up()) * throwDistance, jumpPower, kJumps,
                        jumpDuration);
}

void PowerUpManager::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (!healPowerUp) faults.push_back({"healPowerUp", "is not set; no heal power-up can drop"});
    if (!speedPowerUp) faults.push_back({"speedPowerUp", "is not set; no speed power-up can drop"});
}
