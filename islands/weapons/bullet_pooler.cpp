/*
 * Awake only subscribes; the pool itself is filled by Fill when onFreePlay is raised. Gunners
 * reach it through Scene, which reads the slot this code adds to the registry, and GetNew has
 * bullets to give only after Fill has succeeded.
 */
#include "islands/weapons/bullet_pooler.h"

#include "game_flow/game_controller.h"
#include "game_flow/registry_slot.h"
#include "platform/core/data_context.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

using Quorvel::WeaponSystem::Bullet;

namespace {
const bool registered = (engine::RegisterType<BulletPooler>("BulletPooler")
                             .Base<GameBehaviour>()
                             .Field("bullet", &BulletPooler::bullet)
                             .Field("poolSize", &BulletPooler::poolSize),
                         true);
const bool slotted = RefrenceManager::AddSlot<BulletPooler>("bulletPooler");
}  // namespace

BulletPooler* BulletPooler::Scene() {
    RefrenceManager* registry = RefrenceManager::instance.Get();
    // A missing registry and an empty slot both come out as nullptr, so a caller needs one check.
    return registry ? registry->Slot<BulletPooler>().Get() : nullptr;
}

void BulletPooler::Awake() { GameController::onFreePlay.Subscribe(*this, &BulletPooler::Fill); }

void BulletPooler::Fill() {
    const Bullet* templ = bullet.Get();
    if (!templ) {
        engine::Log::Error("BulletPooler: no bullet template; the gunners cannot fire");
        return;
    }
    // Passing this object makes it the copies' parent; AssaultRifle passes nullptr for its own
    // pool.
    pooler.Initialize(poolSize, *templ, &gameObject());
}

void BulletPooler::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (!bullet) faults.push_back({"bullet", "is not set; there is nothing to fire"});
    if (poolSize < 1) faults.push_back({"poolSize", "is below 1; no gunner could fire"});
}
