#pragma once
// A one-time trigger effector: the first toucher with the effect fires it,
// then the collectable's object goes inactive. (Not the track's orb, which
// is ::Collectable.)
#include "track/effectors/trigger_effector.h"

namespace KESTRAVO::InteractSyetem {

class Collectable : public TriggerEffector {
public:
    void OnEffect(engine::Collider& other, IEffectContainer& container) override;
};

}  // namespace KESTRAVO::InteractSyetem
