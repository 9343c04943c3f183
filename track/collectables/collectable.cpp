/*
 * Turns a touch by the crocodile's body into growth: the shared take-away runs first, then the jaw
 * closes and the gains are handed out.
 */
#include "track/collectables/collectable.h"

#include "platform/core/type_registry.h"
#include "platform/packages/haptics.h"
#include "player/segments/skin_joint_mechanic.h"
#include "track/scene_crocodile.h"

namespace {
constexpr std::int32_t kHealth = 5;

const bool registered = (engine::RegisterType<Collectable>("Collectable").Base<CollectionBase>(), true);
}  // namespace

void Collectable::OnTriggerEnter(engine::Collider& other) {
    SkinJointSystem::SkinJointMechanic* crocodile = Crocodile(other);
    if (!crocodile) return;
    Collect();
    CloseJaw(*crocodile);
    crocodile->AddPart();
    crocodile->UpdateLevelCounter(1);
    // Without a crocodile controller in the scene only the health is skipped; segment and level
    // still count.
    if (auto* controller = SceneCrocodile()) controller->AddHealth(kHealth);
    engine::Haptics::Pop();
}
