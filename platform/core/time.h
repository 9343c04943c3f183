#pragma once
// Frame time as the game sees it. Values change once per frame (and inside
// physics steps, where deltaTime is the physics step time).
#include <cstdint>

namespace engine {

/// The numbers behind Time, owned by the engine and advanced once per frame.
struct TimeState {
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;  // a stalled frame never runs more physics than this

    double unscaledDelta = 0.0;
    double delta = 0.0;
    double scaledTime = 0.0;
    double unscaledTime = 0.0;
    double fixedDelta = 0.02;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    float timeScale = 1.0f;
    int targetFrameRate = -1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;

    /// Starts a frame that follows `realSeconds` of wall or fixed time.
    void BeginFrame(double realSeconds);
};

class Time {
public:
    /// Scaled seconds of this frame (the physics step inside physics steps).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    /// 0 freezes scaled time, physics steps and scaled waits; unscaled time runs on.
    static void SetTimeScale(float scale);
    /// Scaled seconds since start, at the beginning of this frame.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float fixedTime();
    static std::int64_t frameCount();
    static bool inFixedTimeStep();
    /// Frames per second the windowed loop sleeps to; -1 = as fast as it can.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
