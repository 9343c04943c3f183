// Frame time: scaled and unscaled deltas and clocks, the physics-step
// accumulator and time scale 0.
#include <gtest/gtest.h>

#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "tests/platform/core/engine_harness.h"

namespace coretest {
namespace {

using engine::Time;

// The member initialiser runs after the EngineTest base is built, so it can already create
// objects. The tests hang their checks on this probe's hooks, which run inside the frame.
class TimeTest : public EngineTest {
protected:
    Probe& probe = AddProbe(*GameObject::Create("Clock"));
};

TEST_F(TimeTest, UpdateSeesTheScaledAndUnscaledTimeOfItsFrame) {
    struct Seen {
        std::int64_t frame;
        double time, unscaledTime;
        float delta, unscaledDelta;
    };
    std::vector<Seen> seen;
    probe.onUpdate = [&](Probe&) {
        seen.push_back({Time::frameCount(), Time::timeAsDouble(), Time::unscaledTimeAsDouble(), Time::deltaTime(),
                        Time::unscaledDeltaTime()});
    };
    Step(3);
    // Set between frames, so the first frame affected is number 3. Its time is 2f plus half a
    // frame, 2.5f, while the unscaled clock reaches 3f.
    Time::SetTimeScale(0.5f);
    Step(2);

    const double f = kFrame;
    const Seen expected[] = {
        {0, 0, 0, float(f), float(f)},
        {1, f, f, float(f), float(f)},
        {2, 2 * f, 2 * f, float(f), float(f)},
        {3, 2.5 * f, 3 * f, float(f / 2), float(f)},  // half speed from here on
        {4, 3 * f, 4 * f, float(f / 2), float(f)},
    };
    ASSERT_EQ(seen.size(), 5u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        EXPECT_EQ(seen[i].frame, expected[i].frame);
        EXPECT_NEAR(seen[i].time, expected[i].time, 1e-9);
        EXPECT_NEAR(seen[i].unscaledTime, expected[i].unscaledTime, 1e-9);
        EXPECT_FLOAT_EQ(seen[i].delta, expected[i].delta);
        EXPECT_FLOAT_EQ(seen[i].unscaledDelta, expected[i].unscaledDelta);
    }
    // The last update saw frame 4; the counter moves on once a frame is over.
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(TimeTest, PhysicsStepsOf20MillisecondsRunFromAnAccumulator) {
    int steps = 0;
    double lastFixedTime = 0.0;
    probe.onFixedUpdate = [&](Probe&) {
        ++steps;
        EXPECT_TRUE(Time::inFixedTimeStep());
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
        EXPECT_NEAR(Time::fixedTime() - lastFixedTime, 0.02, 1e-5);
        lastFixedTime = Time::fixedTime();
    };
    probe.onUpdate = [&](Probe&) { EXPECT_FALSE(Time::inFixedTimeStep()); };
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);

    struct Case {
        int frames;  // total frames of 1/30 s so far
        int steps;   // physics steps they ran
    };
    // Each frame adds 33.3 ms and each step takes 20. Frame 1 runs one step and leaves 13.3; frame
    // 2 has 46.7, runs two and leaves 6.7; frame 3 has 40 and runs two, making 5. Whole seconds
    // must give exactly 50 steps each, so rounding may not lose one.
    const Case cases[] = {{1, 1}, {2, 3}, {3, 5}, {30, 50}, {31, 51}, {90, 150}};
    int framesRun = 0;
    for (const Case& c : cases) {
        // The table holds totals, so only the frames since the last case are run.
        Step(c.frames - framesRun);
        framesRun = c.frames;
        EXPECT_EQ(steps, c.steps) << "after " << c.frames << " frames";
    }
}

TEST_F(TimeTest, AStalledFrameRunsAtMostAThirdOfASecondOfScaledTime) {
    int steps = 0;
    float delta = 0.0f, unscaledDelta = 0.0f;
    probe.onFixedUpdate = [&](Probe&) { ++steps; };
    probe.onUpdate = [&](Probe&) {
        delta = Time::deltaTime();
        unscaledDelta = Time::unscaledDeltaTime();
    };
    // Scaled time is cut to a third of a second, and 0.333 / 0.02 = 16.7 gives 16 whole steps. The
    // unscaled delta keeps the full 2 seconds.
    engine.Frame(2.0);
    EXPECT_EQ(steps, 16);  // 0.333 s / 0.02 s
    EXPECT_FLOAT_EQ(delta, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(unscaledDelta, 2.0f);
}

// Never finishes by itself. The counter behind the pointer must live as long as frames are run.
engine::Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_await engine::NextFrame{};
    }
}

engine::Routine WaitThenSet(float seconds, bool* done) {
    co_await engine::WaitSeconds{seconds};
    *done = true;
}

TEST_F(TimeTest, TimeScaleZeroFreezesScaledTimePhysicsAndWaitsWhileUnscaledTimeRuns) {
    int steps = 0, updates = 0, routineFrames = 0;
    bool waited = false;
    probe.onFixedUpdate = [&](Probe&) { ++steps; };
    probe.onUpdate = [&](Probe&) { ++updates; };
    Step();
    probe.StartRoutine(CountFrames(&routineFrames));
    probe.StartRoutine(WaitThenSet(0.1f, &waited));
    // Cleared after the routines start, so neither the first frame nor anything they ran on
    // starting is counted.
    steps = updates = routineFrames = 0;

    Time::SetTimeScale(0.0f);
    const float frozenAt = Time::time();
    const float unscaledBefore = Time::unscaledTime();
    Step(30);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(waited);
    EXPECT_FLOAT_EQ(Time::time(), frozenAt);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime() - unscaledBefore, 1.0f, 1e-4f);
    EXPECT_EQ(updates, 30);  // frames go on
    EXPECT_EQ(routineFrames, 30);

    Time::SetTimeScale(1.0f);
    Step(2);
    EXPECT_FALSE(waited);
    // The frame before the freeze left 13.3 ms in the accumulator, and the freeze keeps it. Two
    // more frames bring 66.7, together 80 ms, which is four steps.
    EXPECT_EQ(steps, 4);
    Step();
    EXPECT_TRUE(waited);  // 0.1 s of scaled time after the freeze
}

}  // namespace
}  // namespace coretest
