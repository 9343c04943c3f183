#pragma once
// The crocodile's jaw trigger: a trigger volume in front of the mouth. What
// can be eaten (IEatable) that enters it is asked CanEat with the
// crocodile's level, and the jaw opens, whatever the answer; what reacts to
// the jaw (IEffectable) that leaves it is told NullEffect, and the jaw
// closes. The jaw also closes at every eat end.
#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "player/animation/animation_controller.h"
#include "utilities/base/game_behaviour.h"

class ObjectTrigger : public GameBehaviour {
public:
    engine::Ref<AnimationController> animationController;
    /// The crocodile's level as last announced.
    std::int32_t playerLevel = 0;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void CheckFields(std::vector<engine::FieldFault>& faults) const override;

private:
    void SetJaw(JawState state);
};
