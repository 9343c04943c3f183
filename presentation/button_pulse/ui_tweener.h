#pragma once
// A short scale pulse for a UI widget: the widget jumps to a start scale and
// eases back to 1 on unscaled time (so it also runs while the game is paused
// with a time scale of 0). The easing runs in a FunctionUpdater named
// "doUpdate", which the tweener stops one frame after the scale came within
// 0.02 of 1.
//
// Each tweener stops only its own updater: the name is shared by every
// tweener, and stopping the oldest namesake would freeze another widget
// half-way through its pulse. A call during a pulse restarts it from the
// start scale on the same updater.
#include "platform/core/vector3.h"
#include "utilities/base/game_behaviour.h"
#include "utilities/updaters_and_timers/function_updater.h"

namespace Quorvel::Tweening::UI {

class UITweener : public GameBehaviour {
public:
    static constexpr const char* kUpdaterName = "doUpdate";

    /// Start scale of a pop-up pulse.
    float maxTweenScale = 2.0f;
    /// Start scale of a press-down pulse.
    float minTweenScale = 0.8f;
    /// Easing rate per second of unscaled time.
    float tweenSpeed = 15.0f;
    bool isTweening = false;
    float currentScale = 1.0f;
    /// The local scale written to the widget; z stays 1.
    engine::Vector3 scaleToApply{1.0f, 1.0f, 1.0f};

    /// Pops from maxTweenScale.
    void ScaleUpTween();
    /// Presses down from minTweenScale.
    void ScaleDownTween();

    void Awake() override {}
    void OnDestroy() override;

    /// The running updater of this tweener; nullptr while idle.
    const Quorvel::Updator::FunctionUpdater::Handle& updater() const { return running; }

private:
    void StartPulse(float startScale);
    void Step();

    Quorvel::Updator::FunctionUpdater::Handle running;
};

}  // namespace Quorvel::Tweening::UI
