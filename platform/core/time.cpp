/*
 * Keeps the game's clocks and answers questions about them. BeginFrame turns the real length of a
 * frame into scaled and unscaled steps, and the static getters read the current engine's state.
 * Without an engine they read a constant default state, and the setters do nothing.
 */
#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace engine {

void TimeState::BeginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    // While frameCount is 0 the clocks stay put, so the first frame starts at time 0.
    if (frameCount > 0) {
        unscaledTime += realSeconds;
        // A 2 s stall at timeScale 0.5 adds 2 s to unscaledTime but only 1/3 * 0.5, about 0.167 s,
        // here.
        scaledTime += std::min(realSeconds, kMaxDeltaTime) * timeScale;
    }
    unscaledDelta = realSeconds;
    delta = std::min(realSeconds, kMaxDeltaTime) * timeScale;
}

namespace {
const TimeState& State() {
    static const TimeState idle;
    Engine* engine = Engine::Current();
    return engine ? engine->time() : idle;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& s = State();
    return static_cast<float>(s.inFixedStep ? s.fixedDelta : s.delta);
}
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDelta); }
float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDelta); }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    if (Engine* engine = Engine::Current()) engine->time().timeScale = std::max(0.0f, scale);
}
float Time::time() { return static_cast<float>(State().scaledTime); }
double Time::timeAsDouble() { return State().scaledTime; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
double Time::unscaledTimeAsDouble() { return State().unscaledTime; }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
std::int64_t Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedStep; }
int Time::targetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) {
    // Zero and negative rates all become -1, meaning no limit.
    if (Engine* engine = Engine::Current()) engine->time().targetFrameRate = framesPerSecond <= 0 ? -1 : framesPerSecond;
}

}  // namespace engine
