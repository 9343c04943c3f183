/*
 * Eases a widget's scale from a start value back to 1 inside an updater. StartPulse sets the state
 * and makes sure an updater runs; Step moves the scale toward 1 and clears isTweening once it is
 * close, which makes the following Step destroy the updater.
 */
#include "presentation/button_pulse/ui_tweener.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace Quorvel::Tweening::UI {

using Quorvel::Updator::FunctionUpdater;

namespace {
constexpr float kSettled = 0.02f;  // close enough to 1 to end the pulse

const bool registered = (engine::RegisterType<UITweener>("UITweener")
                             .Base<GameBehaviour>()
                             .Field("maxTweenScale", &UITweener::maxTweenScale)
                             .Field("minTweenScale", &UITweener::minTweenScale)
                             .Field("tweenSpeed", &UITweener::tweenSpeed)
                             .Method("ScaleUpTween", &UITweener::ScaleUpTween)
                             .Method("ScaleDownTween", &UITweener::ScaleDownTween),
                         true);
}  // namespace

void UITweener::ScaleUpTween() { StartPulse(maxTweenScale); }

void UITweener::ScaleDownTween() { StartPulse(minTweenScale); }

void UITweener::StartPulse(float startScale) {
    isTweening = true;
    // A live updater is reused, so a call during a pulse changes only the scale; one that is
    // stopped or has lost its host is replaced.
    if (!running || running->isStopped() || !running->host()) {
        engine::Ref<UITweener> self(this);
        // Finished (and so stopped) should the widget go before its pulse ends.
        running = FunctionUpdater::Create(
            [self]() {
                if (UITweener* tweener = self.Get()) {
                    tweener->Step();
                    return false;
                }
                return true;
            },
            kUpdaterName);
    }
    // The widget's scale is written by the first step, not here.
    currentScale = startScale;
    scaleToApply.x = startScale;
    scaleToApply.y = startScale;
}

void UITweener::Step() {
    if (!isTweening) {
        // The handle is cleared too, so updater() reports idle and the next pulse creates a new
        // one.
        FunctionUpdater::DestroyUpdater(running);
        running.reset();
        return;
    }
    // The clamp prevents overshoot: at speed 15 a 0.1 s frame gives 1.5, cut to 1, which lands
    // exactly on 1. A 0.02 s frame gives 0.3, taking 2 to 1.7.
    const float rate = std::clamp(engine::Time::unscaledDeltaTime() * tweenSpeed, 0.0f, 1.0f);
    currentScale += (1.0f - currentScale) * rate;
    scaleToApply.x = currentScale;
    scaleToApply.y = currentScale;
    transform().SetLocalScale(scaleToApply);
    if (std::fabs(currentScale - 1.0f) < kSettled) isTweening = false;
}

void UITweener::OnDestroy() {
    FunctionUpdater::DestroyUpdater(running);
    running.reset();
}

}  // namespace Quorvel::Tweening::UI
