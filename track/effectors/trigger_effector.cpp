/*
 * Passes trigger entries on to the base class's container lookup.
 */
#include "track/effectors/trigger_effector.h"

#include "platform/core/type_registry.h"

namespace KESTRAVO::InteractSyetem {
namespace {
const bool registered = (engine::RegisterType<TriggerEffector>("TriggerEffector")
                             .Base<EffectorBase>()
                             .State("triggered", &TriggerEffector::triggered),
                         true);
}  // namespace

void TriggerEffector::OnTriggerEnter(engine::Collider& other) {
    // A subclass that sets the flag in its OnEffect, as the one-time Collectable does, shuts out
    // later entries here.
    if (!triggered) EffectOn(other);
}

}  // namespace KESTRAVO::InteractSyetem
