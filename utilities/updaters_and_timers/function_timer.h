#pragma once
// Delayed calls: FunctionTimer::Create(action, 1.5f) calls `action` once,
// 1.5 scaled seconds from now (frozen while the time scale is 0). Each
// pending timer has a host object "TimerObject" with an UpdateHook, under
// the holder "FunctionTimer".
//
// Lifetime: the list and the host's hook share each timer; a caller may keep
// the returned handle and owns nothing through it. A scene load destroys the
// holder and the hosts: pending timers never fire, and the next Create
// starts an empty list. An engine must be running. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "utilities/updaters_and_timers/timer_update_hook.h"

namespace Quorvel::Timers {

class FunctionTimer {
public:
    using Handle = std::shared_ptr<FunctionTimer>;
    static constexpr const char* kHolderName = "FunctionTimer";
    static constexpr const char* kHostName = "TimerObject";

    /// Calls `action` once, on the first frame that takes the time left below
    /// zero: a delay of 0 or less fires on the first frame. An empty
    /// `timerName` leaves the timer unnamed.
    static Handle Create(std::function<void()> action, float timer, std::string timerName = {});
    /// The same, filling `image` from 0 (at once) by the share of the delay
    /// each frame covers, and setting it to 1 after `action` ran. Its host
    /// stays at the top of the scene. A missing or destroyed image is left out.
    static Handle Create(std::function<void()> action, engine::Image* image, float timer, std::string timerName = {});
    /// Stops every pending timer named `timerName` without calling its action.
    /// Works on the list as it finds it (no holder is made).
    static void StopeTimer(std::string_view timerName);

    const std::string& name() const { return timerName; }
    /// Seconds left.
    float timeLeft() const { return timer; }
    /// True once the timer has fired or was stopped.
    bool isDone() const { return isDestroySelf; }
    /// nullptr once the host is gone.
    engine::GameObject* host() const { return obj.Get(); }

    /// The pending timers in creation order, as the last operation left them.
    static const std::vector<Handle>& Timers() { return activeTimerList; }
    /// nullptr when no holder exists (never made, or gone with its scene).
    static engine::GameObject* Holder() { return holderObject.Get(); }

private:
    FunctionTimer() = default;
    /// Makes a holder and an empty list when the holder is missing.
    static void InitObjNeeded();
    static Handle MakeTimer(std::function<void()> action, float timer, std::string timerName,
                            engine::Transform* parent);
    /// The per-frame step of a plain timer.
    void Update();
    /// The per-frame step of an image timer.
    void UpdateImage();
    /// Takes off the frame time and, once the time left is below zero, calls
    /// the action; true then.
    bool CountDown();
    void DestroySelf();

    static inline std::vector<Handle> activeTimerList;
    static inline engine::Ref<engine::GameObject> holderObject;

    std::function<void()> action;
    engine::Ref<engine::Image> image;
    float timer = 0.0f;
    float totalTime = 0.0f;  // image timers only
    std::string timerName;
    engine::Ref<engine::GameObject> obj;
    bool isDestroySelf = false;
};

}  // namespace Quorvel::Timers
