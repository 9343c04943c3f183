#pragma once
// A hop of the host's visual (the object of its first animator, so the
// rigid body stays on the ground) on the space key, meant to run beside
// another behaviour. A hop lasts `jumpDelay` seconds, which is also the
// key's cool-down; its height is jumpPower × animationCurve(share of the hop).
#include <memory>

#include "platform/core/vector3.h"
#include "player/behaviours/character_behaviour.h"
#include "player/behaviours/hop_curve.h"
#include "player/input/jump_input.h"

namespace KESTRAVO::CharacterController3 {

class JumpBehaviour : public CharacterBehaviour {
public:
    using CharacterBehaviour::Init;

    /// Height share by time share of the hop, both 0..1.
    HopCurve animationCurve;
    /// Height scale, world units.
    float jumpPower = 0.0f;
    /// Seconds of one hop and of the key's cool-down.
    float jumpDelay = 0.0f;
    /// Scratch local position of the visual.
    engine::Vector3 currentPosition;
    /// Seconds into the current hop.
    float intercept = 0.0f;
    bool isPerformingJump = false;

    /// The hop has no boost.
    void Boost(float, float) override {}

    /// Nullptr before the first set-up.
    const JumpInput* jumpInput() const { return input.get(); }

protected:
    void Init() override;
    void DoUpdate() override;
    void DoPhysicsUpdate() override;

private:
    static const bool registered;
    std::unique_ptr<JumpInput> input;
};

}  // namespace KESTRAVO::CharacterController3
