/*
 * Advances coroutines one wait at a time. A co_await goes through an await_transform overload that
 * records in the promise what is waited for; Step later tests that record and resumes the
 * coroutine once the wait is over. A nested routine is held by the promise of its parent, which
 * frees it.
 */
#include "platform/core/routine.h"

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine {

// A wait of whole frames that lands on a frame boundary must not slip a frame
// because of rounding in the summed frame times.
static constexpr double kTimeSlack = 1e-6;

void Routine::promise_type::unhandled_exception() {
    Log::Error("routine ended by an exception");
}

co::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitSeconds seconds) {
    wait = WaitKind::Seconds;
    resumeAt = Time::timeAsDouble() + seconds.seconds;
    return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitUntil condition) {
    wait = WaitKind::Until;
    until = std::move(condition.condition);
    return {};
}

// Runs the nested routine at once up to its first wait. If it is empty or ends right there, the
// awaiter is ready and the parent goes on without suspending.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine nested) {
    Handle started = nested.Release();
    if (!started) return {true};
    started.resume();
    if (started.done()) {
        started.destroy();
        return {true};
    }
    child = started;
    wait = WaitKind::Child;
    return {false};
}

Routine::promise_type::~promise_type() {
    // Destroying a waiting routine also destroys the one nested in it, and so on down the chain.
    if (child) child.destroy();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool Routine::Step(Handle handle, double scaledTime) {
    promise_type& promise = handle.promise();
    switch (promise.wait) {
        case WaitKind::Child:
            // When the child ends here, the parent resumes in this same call.
            if (!Step(promise.child, scaledTime)) return false;
            promise.child.destroy();
            promise.child = {};
            break;
        case WaitKind::Seconds:
            if (scaledTime + kTimeSlack < promise.resumeAt) return false;
            break;
        case WaitKind::Until:
            if (promise.until && !promise.until()) return false;
            break;
        case WaitKind::Frame:
        case WaitKind::None:
            break;
    }
    // Must come before resume(), which may record the next wait in these same fields.
    promise.wait = WaitKind::None;
    promise.until = nullptr;
    handle.resume();
    return handle.done();
}

}  // namespace engine
