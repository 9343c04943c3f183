#include "track/effectors/collectable.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace KESTRAVO::InteractSyetem {
namespace {
// Its plain name belongs to the track's orb.
const bool registered =
    (engine::RegisterType<Collectable>("KESTRAVO::InteractSyetem::Collectable").Base<TriggerEffector>(), true);
}  // namespace

void Collectable::OnEffect(engine::Collider& other, IEffectContainer& container) {
    triggered = true;
    EffectorBase::OnEffect(other, container);
    gameObject().SetActive(false);
}

}  // namespace KESTRAVO::InteractSyetem
