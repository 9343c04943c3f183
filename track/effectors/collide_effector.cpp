/*
 * Passes solid collisions on to the base class, which looks for an effect container on the other
 * object.
 */
#include "track/effectors/collide_effector.h"

#include "platform/core/type_registry.h"
#include "platform/physics/collision.h"

namespace KESTRAVO::InteractSyetem {
namespace {
const bool registered = (engine::RegisterType<CollideEffector>("CollideEffector")
                             .Base<EffectorBase>()
                             .State("triggered", &CollideEffector::triggered),
                         true);
}  // namespace

void CollideEffector::OnCollisionEnter(const engine::Collision& collision) {
    // The flag is read but not set here, so repeated collisions fire again.
    if (!triggered && collision.collider) EffectOn(*collision.collider);
}

}  // namespace KESTRAVO::InteractSyetem
