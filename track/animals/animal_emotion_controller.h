#pragma once
// Drives an animal's animator by emotion. The animator needs the bool
// "RandomIdle" and the triggers "idle", "run", "walk" and "fly"
// (assets/animators/animal_runner.json, animal_bird.json).
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/ref.h"
#include "track/animals/animal_emotion.h"
#include "utilities/base/game_behaviour.h"

class AnimalEmotionController : public GameBehaviour {
public:
    engine::Ref<engine::Animator> animator;

    /// Idle and RandomIdle set "RandomIdle" (false, true) and fire "idle";
    /// Run, Walk and Fly fire their trigger; any other value does nothing.
    void ChangeEmotion(AnimalEmotion emotion);

    void Awake() override {}
    void CheckFields(std::vector<engine::FieldFault>& faults) const override;
};
