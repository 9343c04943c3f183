/*
 * Applies the ball's penalty: a touch by the crocodile's body runs the shared take-away, closes
 * the jaw and asks the chain to drop one segment.
 */
#include "track/collectables/poison_ball.h"

#include "platform/core/type_registry.h"
#include "player/segments/skin_joint_mechanic.h"

namespace {
const bool registered = (engine::RegisterType<PoisonBall>("PoisonBall").Base<CollectionBase>(), true);
}  // namespace

void PoisonBall::OnTriggerEnter(engine::Collider& other) {
    SkinJointSystem::SkinJointMechanic* crocodile = Crocodile(other);
    if (!crocodile) return;
    Collect();
    CloseJaw(*crocodile);
    crocodile->RemoveSkinPart();
}
