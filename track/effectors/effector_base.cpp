/*
 * Carries a contact to the effect it should run: EffectOn looks for a container on the toucher,
 * and OnEffect, which subclasses may extend, asks that container for the effect.
 */
#include "track/effectors/effector_base.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"

namespace KESTRAVO::InteractSyetem {
const bool EffectorBase::registered = (engine::RegisterType<EffectorBase>("EffectorBase")
                                           .Field("id", &EffectorBase::id)
                                           .State("effectPoint", &EffectorBase::effectPosition),
                                       true);

void EffectorBase::OnEffect(engine::Collider& other, IEffectContainer& container) {
    // Stored before the effect runs, so an effect that reads effectPoint gets this contact's
    // position.
    effectPosition = other.transform().position();
    container.EmitEffect(*this);
}

void EffectorBase::EffectOn(engine::Collider& other) {
    if (auto* container = other.gameObject().GetComponentInParent<IEffectContainer>()) OnEffect(other, *container);
}

}  // namespace KESTRAVO::InteractSyetem
