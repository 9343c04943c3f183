#pragma once
// Steps the animators at the Animate part of the frame (after routines,
// before late hooks), so late hooks see this frame's poses. Add one to the
// engine; animators track themselves while enabled on an active object.
//
// Order: animators step in the order they woke (their wake sequence), which
// stays the same across enabling and disabling, so runs are deterministic.
// An animator enabled during the step starts stepping on the next frame; one
// disabled during the step is skipped from then on.
#include "platform/core/engine.h"

namespace engine {

class Animator;

class AnimatorSystem final : public FrameSystem {
public:
    AnimatorSystem() = default;
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Animate(float deltaTime) override;

    /// Called by Animator when it becomes enabled and active, and when it stops being so.
    static void Track(Animator& animator);
    static void Untrack(Animator& animator);
};

}  // namespace engine
