#pragma once
// An effector fired by every solid collision while `triggered` is false.
#include "track/effectors/effector_base.h"

namespace KESTRAVO::InteractSyetem {

class CollideEffector : public EffectorBase {
public:
    bool triggered = false;

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace KESTRAVO::InteractSyetem
