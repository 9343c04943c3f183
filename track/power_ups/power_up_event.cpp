/*
 * Settles on creation whether a gunner will drop a power-up, then on the drop draws its kind and
 * hands it to the scene's manager. Awake stores its draw in canFire, which FireEvent tests first,
 * so Awake has to run before it. The manager is looked up through the registry on each drop, and a
 * registry found without one is remembered class-wide, so many gunners in one scene log a single
 * error.
 */
#include "track/power_ups/power_up_event.h"

#include <string>

#include "game_flow/refrence_manager.h"
#include "platform/core/data_context.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "track/power_ups/power_up_manager.h"

namespace {
// Upper bound of the kind draw, itself excluded: the draw gives 0 or 1, the values of PowerUpType.
constexpr int kKinds = 2;  // heal and speed

const bool registered = (engine::RegisterEnum<PowerUpType>({{"Heal", 0}, {"Speed", 1}}),
                         engine::RegisterType<PowerUpEvent>("PowerUpEvent")
                             .Base<GameBehaviour>()
                             .Field("spawnProbabality", &PowerUpEvent::spawnProbabality)
                             .State("powerUpType", &PowerUpEvent::powerUpType)
                             .State("canFire", &PowerUpEvent::canFire),
                         true);

}  // namespace

// The registry that last lacked a manager: its scene has been told.
engine::ClassWide<engine::Ref<RefrenceManager>> PowerUpEvent::reportedRegistry{"PowerUpEvent.reportedRegistry"};

// With spawnProbabality 2 the draw is 0 or 1, so half the gunners fire; with 1 it can only be 0,
// so each one does.
void PowerUpEvent::Awake() { canFire = engine::Random::Range(0, spawnProbabality) == 0; }

void PowerUpEvent::FireEvent(engine::GameObject& spawnPoint) {
    if (!canFire) return;
    powerUpType = static_cast<PowerUpType>(engine::Random::Range(0, kKinds));
    RefrenceManager* registry = RefrenceManager::instance.Get();
    if (PowerUpManager* manager = registry ? registry->Slot<PowerUpManager>().Get() : nullptr) {
        manager->SpawnPowerUp(spawnPoint, powerUpType);
        return;
    }
    // Without any registry there is nothing to compare with, so that case logs on every call.
    if (registry && reportedRegistry.Get() == registry) return;
    reportedRegistry = registry;
    engine::Log::Error("PowerUpEvent on '" + gameObject().Path() +
                       "': no power-up manager in the scene (RefrenceManager.powerUpManager); no power-up drops");
}

void PowerUpEvent::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (spawnProbabality < 1)
        faults.push_back({"spawnProbabality", "is " + std::to_string(spawnProbabality) +
                                                  "; one gunner in 1 or more drops a power-up"});
}
