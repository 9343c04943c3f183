#pragma once
// Stepwise routines: coroutines owned by a component and resumed by the
// engine once per frame, after the frame hooks.
//
//   Routine Blink() {
//       co_await WaitSeconds{0.15f};   // scaled time; frozen at time scale 0
//       co_await NextFrame{};
//       co_await WaitUntil{[this] { return ready; }};
//       co_await Other();             // runs Other to its end first
//   }
//
// A routine runs at once up to its first wait when started; its waits are
// checked from the next frame's routine step on, so a NextFrame wait always
// lasts one frame, wherever the routine was started.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/coroutine.h"

namespace engine {

struct NextFrame {};
struct WaitSeconds {
    float seconds = 0.0f;
};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Seconds, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;
        std::function<bool()> until;
        Handle child;  // a nested routine this one waits for

        ~promise_type();
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        co::suspend_always await_transform(NextFrame);
        co::suspend_always await_transform(WaitSeconds wait);
        co::suspend_always await_transform(WaitUntil wait);
        struct ChildAwaiter {
            bool done;
            bool await_ready() const noexcept { return done; }
            void await_suspend(co::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle); }
    /// Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

    /// Resumes the innermost waiting part when its wait is over. Returns true
    /// once the whole routine has finished.
    static bool Step(Handle handle, double scaledTime);

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

/// Names one started routine, for StopRoutine. Stays harmless after the
/// routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : routineId(id) {}
    std::uint64_t id() const { return routineId; }
    explicit operator bool() const { return routineId != 0; }

private:
    std::uint64_t routineId = 0;
};

}  // namespace engine
