/*
 * Handles both fence kinds on one path: cost and feedback first, then a shove chosen by fenseType
 * and, for a side fence, by the sign of the crocodile's x. The spring bones go off here and come
 * on again at the end of the shove.
 */
#include "track/hurdles/fense.h"

#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "player/character_controller.h"

namespace {
constexpr float kCentreKnockBack = 6.0f;
constexpr float kSidePush = 1.5f;
}  // namespace

const bool Fense::registered = (engine::RegisterEnum<Fense::FenseType>({{"front", 0}, {"Side", 1}}),
                                engine::RegisterType<Fense>("Fense")
                                    .Base<HurdleBase>()
                                    .Field("fenseType", &Fense::fenseType),
                                true);

void Fense::OnCollisionEnter(const engine::Collision& collision) {
    Controller* crocodile = CrocodileOf(collision);
    if (!crocodile) return;
    crocodile->EnableSpringBones(false);
    LoseLevel(*crocodile);
    if (splashParticle) PlayParticleOnHit(collision);
    if (fenseType == FenseType::front) {
        KnockBack(*crocodile, kKnockBack);
        return;
    }
    DisableCollider(false);
    auto solidAgain = [self = engine::Ref<Fense>(this)] {
        if (Fense* fence = self.Get()) fence->DisableCollider(true);
    };
    // The push goes away from x = 0, on the side where the crocodile already is: from -2 it ends
    // at -3.5, from 2 at 3.5.
    const float x = crocodile->transform().position().x;
    if (x < 0.0f)
        PushSideways(*crocodile, x - kSidePush, solidAgain);
    else if (x > 0.0f)
        PushSideways(*crocodile, x + kSidePush, solidAgain);
    else
        KnockBack(*crocodile, kCentreKnockBack, solidAgain);
}
