#pragma once
// The crocodile's three animators behind one component on its root: the jaw
// (open, close, chew through triggers) and the front and back legs, which
// walk only while the crocodile is moved. The legs start off and go off
// again when the level completes or fails; the movement behaviours switch
// them on while a finger is held.
//
// Animator set-ups: assets/animators/croc_jaw.json, croc_front_legs.json and
// croc_back_legs.json.
#include "platform/anim/animator.h"
#include "platform/core/ref.h"
#include "player/animation/jaw_state.h"
#include "utilities/base/game_behaviour.h"

class AnimationController : public GameBehaviour {
public:
    engine::Ref<engine::Animator> jawController;
    engine::Ref<engine::Animator> frontLegsControll;
    engine::Ref<engine::Animator> backLegsControll;

    /// Idle fires "CloseMouth", Open "OpenMouth", Chew "Chew" on the jaw;
    /// any other value does nothing.
    void ChangeJawState(JawState jawState);
    /// Switches both leg animators on or off; the jaw is not affected.
    void EnableControlls(bool enable);
    /// Authoring: the animators on this object and below, in hierarchy
    /// order, become the jaw, the front legs and the back legs. Fewer than
    /// three is reported and leaves the missing ones unset.
    void SelectCompononts();

    void Awake() override;
};
