/*
 * Runs button pulses frame by frame on a bare engine and checks both the widget's scale and the
 * life of the updater behind it. A tween call marks the widget as tweening and registers a named
 * updater; the frames then ease the scale back to 1, and the updater goes away one frame after
 * that. The tests count updaters by name to show that widgets do not share one, that a repeated
 * press adds none and that a destroyed widget leaves none behind.
 */
#include "presentation/button_pulse/ui_tweener.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "utilities/updaters_and_timers/function_updater.h"

namespace {

using Quorvel::Tweening::UI::UITweener;
using Quorvel::Updator::FunctionUpdater;

class UITweenerTest : public ::testing::Test {
protected:
    static constexpr double kFrame60 = 1.0 / 60.0;

    engine::Engine running{engine::EngineConfig{SNAPJAW_FIXTURES}};

    UITweenerTest() { running.EnsureActiveScene(); }

    static UITweener& MakeWidget(const char* name) {
        return *engine::GameObject::Create(name)->AddComponent<UITweener>();
    }
    // The updater list is shared by all widgets, so the count covers every pulse under that name.
    // Each comparison adds 0 or 1.
    static int UpdatersNamed(const char* name) {
        int count = 0;
        for (auto& updater : FunctionUpdater::Updaters()) count += updater->name() == name;
        return count;
    }
    /// Frames until the pulse settles; the widget's scale is checked on the way.
    int FramesToSettle(UITweener& widget, int limit = 100) {
        // Counts from 1, so the result is the number of steps the pulse took; -1 means it did not
        // settle within the limit.
        for (int frame = 1; frame <= limit; ++frame) {
            running.Frame(kFrame60);
            const engine::Vector3 scale = widget.transform().localScale();
            EXPECT_EQ(scale.x, widget.currentScale);
            EXPECT_EQ(scale.y, widget.currentScale);
            EXPECT_EQ(scale.z, 1.0f);
            if (!widget.isTweening) return frame;
        }
        return -1;
    }
};

TEST_F(UITweenerTest, APulseEasesBackToOneOnUnscaledTimeAndStopsItsUpdaterOneFrameLater) {
    struct Case {
        const char* pulse;
        float timeScale;
        int settleFrames;  // 1 - |start - 1| * 0.75^n within 0.02 of 1
    };
    // From 0.8 the gap is 0.2: after 8 steps it is 0.02002, just too wide, and after 9 it is
    // 0.015. From 2 the gap is 1: 0.0238 after 13 steps and 0.0178 after 14.
    const Case cases[] = {
        {"down", 1.0f, 9},   // from 0.8
        {"down", 0.0f, 9},   // paused game: the pulse still runs
        {"up", 1.0f, 14},    // from 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pulse) + " at time scale " + std::to_string(c.timeScale));
        engine::Time::SetTimeScale(c.timeScale);
        UITweener& widget = MakeWidget("Widget");
        if (std::string(c.pulse) == "down")
            widget.ScaleDownTween();
        else
            widget.ScaleUpTween();
        // The start scale is written by the first step, not by the call.
        EXPECT_EQ(widget.transform().localScale().x, 1.0f);
        EXPECT_TRUE(widget.isTweening);
        EXPECT_EQ(UpdatersNamed(UITweener::kUpdaterName), 1);

        EXPECT_EQ(FramesToSettle(widget), c.settleFrames);
        EXPECT_LT(std::fabs(widget.currentScale - 1.0f), 0.02f);
        EXPECT_EQ(UpdatersNamed(UITweener::kUpdaterName), 1);  // stopped on the next frame
        running.Frame(kFrame60);
        EXPECT_EQ(UpdatersNamed(UITweener::kUpdaterName), 0);
        EXPECT_EQ(widget.updater(), nullptr);
        engine::Object::Destroy(&widget.gameObject());
        running.Frame(kFrame60);
    }
    // The time scale is static and outlives this test's engine, so it is put back for the tests
    // that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(UITweenerTest, EachWidgetEndsItsOwnPulseAndARepeatedPressRestartsOnTheSameUpdater) {
    UITweener& first = MakeWidget("First");
    UITweener& second = MakeWidget("Second");
    // A start at 1.5 takes 12 steps, while the first widget has 7 left when this pulse begins, so
    // the first ends in the middle of the second.
    second.maxTweenScale = 1.5f;
    first.ScaleDownTween();
    running.Frame(kFrame60);
    running.Frame(kFrame60);
    second.ScaleUpTween();
    EXPECT_EQ(UpdatersNamed(UITweener::kUpdaterName), 2);

    // The first ends long before the second; the second must not freeze.
    for (int frame = 0; frame < 60; ++frame) running.Frame(kFrame60);
    EXPECT_FALSE(first.isTweening);
    EXPECT_FALSE(second.isTweening);
    EXPECT_LT(std::fabs(second.transform().localScale().x - 1.0f), 0.02f);
    EXPECT_EQ(UpdatersNamed(UITweener::kUpdaterName), 0);

    // A press during a press: back to the start scale, still one updater,
    // and the same easing rate as a single press.
    first.ScaleDownTween();
    running.Frame(kFrame60);
    running.Frame(kFrame60);
    first.ScaleDownTween();
    EXPECT_EQ(UpdatersNamed(UITweener::kUpdaterName), 1);
    running.Frame(kFrame60);
    // Two frames took the scale from 0.8 to 0.8875. The restart goes back to 0.8 and one step
    // gives 0.85; a second updater would have stepped twice and given 0.8875.
    EXPECT_FLOAT_EQ(first.transform().localScale().x, 0.85f);
}

// An updater that outlived its widget would go on stepping an object that is gone.
TEST_F(UITweenerTest, AWidgetDestroyedMidPulseTakesItsUpdaterWithIt) {
    UITweener& widget = MakeWidget("Widget");
    widget.ScaleUpTween();
    running.Frame(kFrame60);
    engine::Object::Destroy(&widget.gameObject());
    running.Frame(kFrame60);
    running.Frame(kFrame60);
    EXPECT_EQ(UpdatersNamed(UITweener::kUpdaterName), 0);
}

}  // namespace
