#pragma once
// An effector fired by every entry into its trigger volume while `triggered`
// is false (it never sets the flag itself; subclasses may).
#include "track/effectors/effector_base.h"

namespace KESTRAVO::InteractSyetem {

class TriggerEffector : public EffectorBase {
public:
    bool triggered = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace KESTRAVO::InteractSyetem
