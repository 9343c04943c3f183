/*
 * Steps an engine frame by frame to check when a FunctionTimer fires, how it is stopped and what
 * remains of it afterwards. Create adds a timer to a shared list and gives it a host object in the
 * scene, through which it counts down as frames pass. Once its action has run, the timer leaves
 * the list and its host is gone. The list is reached through static calls and not through an
 * engine, so a test must allow for entries left by an earlier scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "utilities/updaters_and_timers/function_timer.h"

namespace {

using engine::GameObject;
using Quorvel::Timers::FunctionTimer;

class FunctionTimerTest : public ::testing::Test {
protected:
    FunctionTimerTest() {
        // The one scene in the build list starts without objects. Loading it gives the timers a
        // scene to live in, and the reload test loads index 0 again.
        engine.scenes().SetBuildList({{"Game", "", [] { return std::vector<std::unique_ptr<GameObject>>{}; }}});
        engine.scenes().LoadNow(0);
    }
    /// Frames of `seconds` until `fired` turns true; the number of the frame
    /// that fired it, or 0 when none of `limit` frames did.
    int FramesUntil(const bool& fired, double seconds, int limit = 100) {
        // The flag is a reference, so the caller's variable is read again after each frame. Frames
        // are counted from 1, which leaves 0 free to mean that nothing fired.
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Frame(seconds);
            if (fired) return frame;
        }
        return 0;
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (auto& timer : FunctionTimer::Timers()) names.push_back(timer->name());
        return names;
    }

    engine::Engine engine{engine::EngineConfig{SNAPJAW_FIXTURES}};
};

// Frame time is subtracted first, and the action runs when the rest is below zero, not at zero. A
// delay of 0.5 with frames of 0.25 leaves 0.25, 0 and -0.25, so it fires on frame 3; 1.0 with
// frames of 0.125 reaches zero on frame 8 and fires on frame 9.
TEST_F(FunctionTimerTest, FiresOnTheFrameThatTakesTheTimeLeftBelowZero) {
    struct Case {
        float delay;
        double frame;
        int firingFrame;
    };
    // Frame times that add up exactly, so "reaches zero" is exact too.
    const Case cases[] = {
        {0.0f, 0.25, 1},    // 0 s fires on its first frame
        {-2.0f, 0.25, 1},   // so does a negative delay
        {0.1f, 0.25, 1},
        {0.5f, 0.25, 3},    // exactly zero after two frames: fires one later
        {0.6f, 0.25, 3},
        {1.0f, 0.125, 9},
        {0.75f, 0.3125, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + ", frames of " + std::to_string(c.frame));
        bool fired = false;
        // The action refers to a local of this loop pass, so the timer has to fire before the pass
        // ends.
        FunctionTimer::Create([&fired] { fired = true; }, c.delay);
        EXPECT_EQ(FramesUntil(fired, c.frame), c.firingFrame);
    }
}

TEST_F(FunctionTimerTest, FiresOnceAndThenLeavesListAndHost) {
    int calls = 0;
    // Keeping the returned handle allows the timer to be questioned after it has left the list.
    auto timer = FunctionTimer::Create([&calls] { ++calls; }, 0.05f, "once");
    ASSERT_NE(FunctionTimer::Holder(), nullptr);
    EXPECT_EQ(FunctionTimer::Holder()->name(), "FunctionTimer");
    EXPECT_EQ(timer->host()->name(), "TimerObject");
    EXPECT_EQ(timer->host()->parent(), FunctionTimer::Holder());
    // Ten frames make a third of a second, far beyond the delay of 0.05, so a second call would be
    // noticed.
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 30.0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timer->isDone());
    EXPECT_TRUE(FunctionTimer::Timers().empty());
    EXPECT_EQ(timer->host(), nullptr);
}

TEST_F(FunctionTimerTest, CountsScaledTimeAndFreezesAtTimeScaleZero) {
    bool fired = false;
    auto timer = FunctionTimer::Create([&fired] { fired = true; }, 1.0f);
    engine::Time::SetTimeScale(0.5f);
    // At half speed a frame of 0.25 takes off 0.125, so three frames leave 0.625. The result 0
    // means that the limit was reached without firing.
    EXPECT_EQ(FramesUntil(fired, 0.25, 3), 0);
    EXPECT_FLOAT_EQ(timer->timeLeft(), 1.0f - 3 * 0.125f);
    engine::Time::SetTimeScale(0.0f);
    // With a time scale of zero, even fifty frames take nothing off.
    EXPECT_EQ(FramesUntil(fired, 0.25, 50), 0);
    EXPECT_FLOAT_EQ(timer->timeLeft(), 1.0f - 3 * 0.125f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(FramesUntil(fired, 0.25), 3);  // 0.625 left: below zero on the third frame
}

TEST_F(FunctionTimerTest, ImageTimerFillsByTheShareOfTheDelayEachFrameCovers) {
    auto* bar = GameObject::Create("EatBar")->AddComponent<engine::Image>();
    // Starts partly filled so that the reset to 0 made by Create can be seen.
    bar->SetFillAmount(0.4f);
    std::vector<float> fills;
    // A value no fill can have, to show whether the action ran. It reads the bar itself, so the
    // fill must be complete before the action is called.
    float fillWhenFired = -1.0f;
    auto timer = FunctionTimer::Create([&] { fillWhenFired = bar->fillAmount(); }, bar, 1.0f, "filler");
    EXPECT_EQ(bar->fillAmount(), 0.0f);  // at once
    EXPECT_EQ(timer->host()->parent(), nullptr);  // at the top of the scene, not under the holder
    for (int i = 0; i < 5; ++i) {
        engine.Frame(0.25);
        fills.push_back(bar->fillAmount());
    }
    // 1 s left reaches exactly 0 after four frames and fires on the fifth.
    EXPECT_EQ(fills, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_EQ(fillWhenFired, 1.0f);
    EXPECT_TRUE(timer->isDone());

    bar->SetFillAmount(0.0f);
    // One frame of 0.2 covers 0.2 / 0.5 = 0.4 of the delay. The frame after the stop must add
    // nothing to it.
    FunctionTimer::Create([&] { fillWhenFired = bar->fillAmount(); }, bar, 0.5f, "filler");
    engine.Frame(0.2);
    FunctionTimer::StopeTimer("filler");  // eating ended early: the bar stays where it was
    engine.Frame(0.2);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);

    int fired = 0;
    auto* gone = GameObject::Create("Gone")->AddComponent<engine::Image>();
    FunctionTimer::Create([&] { ++fired; }, gone, 0.3f);
    FunctionTimer::Create([&] { ++fired; }, nullptr, 0.0f);
    // One timer loses its image before its first frame and the other never had one. Three frames
    // add up to 0.75, enough for both delays.
    engine::Object::Destroy(&gone->gameObject());
    for (int i = 0; i < 3; ++i) engine.Frame(0.25);
    EXPECT_EQ(fired, 2);  // a missing image only leaves the fill out
}

TEST_F(FunctionTimerTest, StopeTimerStopsEveryNamesakeWithoutCallingIt) {
    std::vector<std::string> fired;
    auto make = [&fired](const std::string& name) {
        // The name is captured by value because the action runs after this call has returned; the
        // result list outlives the timers and is captured by reference.
        FunctionTimer::Create([&fired, name] { fired.push_back(name.empty() ? "(unnamed)" : name); }, 0.2f, name);
    };
    // The three namesakes stand first, in the middle and last, so a search that ends at the first
    // match or skips entries while removing would leave one behind.
    make("move");
    make("");
    make("move");
    make("filler");
    make("move");
    FunctionTimer::StopeTimer("move");
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "filler"}));
    FunctionTimer::StopeTimer("mov");  // whole names only
    for (int i = 0; i < 10; ++i) engine.Frame(0.1);
    // Both remaining timers end on the same frame and fire in the order they were created.
    EXPECT_EQ(fired, (std::vector<std::string>{"(unnamed)", "filler"}));
}

TEST_F(FunctionTimerTest, ActionMayStartAndStopTimers) {
    // The swerve pattern: a touch ends, "move" timers stop and a new one starts.
    int enabled = 0, disabled = 0;
    // Would fire on frame 5, as four frames of 0.125 bring 0.5 to exactly zero. The second timer
    // goes below zero on frame 2 and stops it well before that.
    FunctionTimer::Create([&] { ++enabled; }, 0.5f, "move");
    FunctionTimer::Create(
        [&] {
            FunctionTimer::StopeTimer("move");
            // Started after the stop, so it survives although it has the same name. The list thus
            // changes while a timer's action is running, and the new timer must still get its
            // turn.
            FunctionTimer::Create([&] { ++disabled; }, 0.0f, "move");
        },
        0.2f);
    for (int i = 0; i < 10; ++i) engine.Frame(0.125);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(disabled, 1);
    EXPECT_TRUE(FunctionTimer::Timers().empty());
}

TEST_F(FunctionTimerTest, SceneReloadDropsPendingTimersAndTheNextCreateStartsAFreshHolder) {
    int oldCalls = 0;
    FunctionTimer::Create([&oldCalls] { ++oldCalls; }, 0.1f, "filler");
    FunctionTimer::Create([&oldCalls] { ++oldCalls; }, 0.1f);
    // One frame of a thirtieth of a second leaves both timers pending when the scene is reloaded.
    engine.Frame(1.0 / 30.0);
    const auto oldHolder = FunctionTimer::Holder()->InstanceId();  // addresses may be reused
    // Reloading takes the holder and the hosts with it, so the old timers have nothing left to
    // count them down.
    engine.scenes().LoadNow(0);
    EXPECT_EQ(FunctionTimer::Holder(), nullptr);

    FunctionTimer::StopeTimer("filler");  // the stale entry is harmless
    int newCalls = 0;
    auto fresh = FunctionTimer::Create([&newCalls] { ++newCalls; }, 0.1f);
    ASSERT_NE(FunctionTimer::Holder(), nullptr);
    EXPECT_NE(FunctionTimer::Holder()->InstanceId(), oldHolder);
    // Two timers were pending before the reload, yet the list holds just the new one: what was
    // left of them is gone by the time Create returns.
    ASSERT_EQ(FunctionTimer::Timers().size(), 1u);
    EXPECT_EQ(FunctionTimer::Timers().front(), fresh);
    // Long enough for the old timers too, had they still been counting.
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 30.0);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
}

TEST(FunctionTimerFresh, StopeTimerBeforeAnyTimerOfThisSceneMakesNoHolder) {
    engine::Engine engine{engine::EngineConfig{SNAPJAW_FIXTURES}};
    // The list may still hold entries from earlier tests, so its size is compared with this
    // starting value and not with zero.
    const std::size_t stale = FunctionTimer::Timers().size();
    FunctionTimer::StopeTimer("nobody has this name");
    // Stopping by name must be a plain lookup; creating the holder is left to Create.
    EXPECT_EQ(FunctionTimer::Holder(), nullptr);
    EXPECT_EQ(FunctionTimer::Timers().size(), stale);
}

}  // namespace
