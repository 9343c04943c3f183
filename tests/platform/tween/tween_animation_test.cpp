/*
 * Plays TweenAnimation components, most of them read from a fixture scene, and checks what they do
 * to their objects. The fixture loads the scene, then each test steps the engine by fixed frames
 * and compares positions, scales or log lines with values worked out from the elapsed time.
 * Controls such as DORestart and DOPause are called between frames, as game code would call them.
 * The log is captured from before the load, so errors about the scene's data count too.
 */
#include "platform/tween/tween_animation.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_registry.h"
#include "platform/host/engine_host.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// An eighth of a second is exact in binary, so sums of frames carry no rounding and ends can be
// compared with EXPECT_EQ.
constexpr double kFrame = 0.125;

// Gives the scene data a method to call by name and counts the calls.
class TweenAnimationCounter : public Component {
public:
    int count = 0;
    void Count() { ++count; }
};
// Runs during static initialisation, so the name is known before a test loads the scene. The comma
// operator drops the registration's result and leaves true.
const bool registered =
    (RegisterType<TweenAnimationCounter>("TweenAnimationCounter").Method("Count", &TweenAnimationCounter::Count),
     true);

// tween/animations.json: a panel with "in" and "out" slides, a label whose
// pulse reports its end by name, an endless needle sweep, an endless spin, a
// UI handle that slides, a popup that fades, and two animations with bad
// data.
class TweenAnimationTest : public ::testing::Test {
protected:
    EngineHost host{HostSetup(SNAPJAW_FIXTURES)};
    Engine& running = host.engine();
    // Must exist before SetUp loads the scene, because the bad data test expects an error from the
    // load itself.
    LogCapture log;

    void SetUp() override {
        running.scenes().SetBuildList({{"Animations", "tween/animations.json", nullptr}});
        ASSERT_TRUE(running.scenes().LoadNow(0));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) running.Frame(kFrame);
    }
    // The name must belong to an object in the scene, as the result is used without a check.
    static Transform& At(const char* name) { return GameObject::Find(name)->transform(); }
    static TweenAnimation& AnimationOf(const char* name) {
        return *GameObject::Find(name)->GetComponent<TweenAnimation>();
    }
};

TEST_F(TweenAnimationTest, DataSetsItUpAndItPlaysOnTheFirstFrame) {
    Transform& label = At("Label");
    Frames(2);
    EXPECT_GT(label.localScale().x, 1.0f);
    EXPECT_EQ(label.localScale().z, 1.0f);
    Frames(4);  // two cycles of 0.25 s: there and back, exactly
    EXPECT_EQ(label.localScale().x, 1.0f);
    EXPECT_EQ(label.localScale().y, 1.0f);
    // One call for the whole animation, not one for each of its two cycles.
    EXPECT_EQ(label.gameObject().GetComponent<TweenAnimationCounter>()->count, 1);
    EXPECT_FALSE(AnimationOf("Label").tween().IsActive());

    EXPECT_NEAR(At("Spinner").localEulerAngles().y, 270.0f, 1e-3f);  // 0.75 of a turn, endless
    EXPECT_EQ(At("Panel").localPosition().y, -500.0f);              // no autoplay
    const Vector2 handle = GameObject::Find("Handle")->GetComponent<RectTransform>()->anchoredPosition();
    EXPECT_EQ(handle.x, -40.0f);
    EXPECT_EQ(handle.y, 0.0f);
    EXPECT_EQ(GameObject::Find("Popup")->GetComponent<CanvasGroup>()->alpha(), 0.0f);
}

TEST_F(TweenAnimationTest, RestartByIdPlaysOnlyThatIdAndReplaysEveryTime) {
    Transform& panel = At("Panel");
    // Gives access to one animation on the panel; DORestartById is called through it with either
    // id.
    TweenAnimation& any = AnimationOf("Panel");
    Frames(1);
    // Drops the errors that the scene's bad entries have logged, so the count at the end covers
    // only the restarts.
    log.Clear();
    any.DORestartById("out");
    Frames(5);
    EXPECT_EQ(panel.localPosition().y, 0.0f);
    any.DORestartById("in");
    Frames(3);
    EXPECT_LT(panel.localPosition().y, 0.0f);
    Frames(2);
    EXPECT_EQ(panel.localPosition().y, -500.0f);
    any.DORestartById("out");  // both tweens were auto-killed: restarting rebuilds them
    // The restart itself puts the start value in place; movement begins with the next frame.
    EXPECT_EQ(panel.localPosition().y, -500.0f);
    Frames(5);
    EXPECT_EQ(panel.localPosition().y, 0.0f);
    // An id that matches nothing moves nothing and logs no error.
    any.DORestartById("nothing");
    Frames(5);
    EXPECT_EQ(panel.localPosition().y, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TweenAnimationTest, PauseHoldsPlayGoesOnAndRewindReturnsToTheStart) {
    Transform& needle = At("Needle");
    TweenAnimation& sweep = AnimationOf("Needle");
    Frames(4);
    // Half a second covers 50 units, so a sweep of 100 takes 1 s.
    EXPECT_EQ(needle.localPosition().x, 50.0f);
    sweep.DOPause();
    Frames(4);
    EXPECT_EQ(needle.localPosition().x, 50.0f);
    sweep.DOPlay();
    Frames(6);  // 1.25 s in: a quarter of the way back
    EXPECT_EQ(needle.localPosition().x, 75.0f);
    sweep.DORewind();
    // Takes effect without a frame, and the frames after it show that a rewound animation does not
    // start again by itself.
    EXPECT_EQ(needle.localPosition().x, 0.0f);
    Frames(3);
    EXPECT_EQ(needle.localPosition().x, 0.0f);
    sweep.DORestart();
    Frames(2);
    EXPECT_EQ(needle.localPosition().x, 25.0f);

    // A finished, auto-killed animation rewinds too.
    Transform& panel = At("Panel");
    TweenAnimation& slide = AnimationOf("Panel");
    slide.DORestart();
    Frames(5);
    EXPECT_EQ(panel.localPosition().y, 0.0f);
    // Confirms that the tween is gone, so the rewind below has to work without a live one.
    EXPECT_FALSE(slide.tween().IsActive());
    slide.DORewind();
    EXPECT_EQ(panel.localPosition().y, -500.0f);
    Frames(5);
    EXPECT_EQ(panel.localPosition().y, -500.0f);
}

TEST_F(TweenAnimationTest, BadDataIsReportedOnceWithTheObjectAndTheRestStillRuns) {
    ASSERT_EQ(log.Count(LogLevel::Error), 1);  // read at load
    EXPECT_TRUE(log.Contains("TweenAnimation on Broken: duration -1"));
    Transform& broken = At("Broken");
    AnimationOf("Broken").DORestart();
    Frames(1);
    EXPECT_EQ(broken.position().z, 3.0f);  // a duration of 0: there at once
    // The load error plus two new ones, which the next lines identify by their text.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("TweenAnimation on NoRect: NoRect has no RectTransform to move"));
    EXPECT_TRUE(log.Contains("\"Missing\""));
    log.Clear();
    // The same faults again, on a cleared log: a repeat must add no line.
    for (int i = 0; i < 2; ++i) {
        AnimationOf("Broken").DORestart();
        AnimationOf("NoRect").DORestart();
        Frames(1);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TweenAnimationTest, AnimationsBuiltInCodeFollowTheirTargetAndDieWithIt) {
    GameObject* host = GameObject::Create("Host");
    GameObject* moved = GameObject::Create("Moved");
    auto* animation = host->AddComponent<TweenAnimation>();
    animation->target = moved;
    animation->kind = TweenAnimationKind::Move;
    animation->endValue = {3.0f, 0.0f, 0.0f};
    animation->duration = 0.25f;
    // Set before the first frame, which would otherwise start the animation.
    animation->autoPlay = false;
    Frames(1);
    animation->DOPlay();
    Frames(2);
    EXPECT_EQ(moved->transform().position().x, 3.0f);
    EXPECT_EQ(host->transform().position().x, 0.0f);

    Object::Destroy(moved);
    // Lets the destruction take effect before the log is cleared and the restart tried.
    Frames(1);
    log.Clear();
    animation->DORestart();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("TweenAnimation on Host: its target is gone"));
    Frames(2);
    // With its target gone, the animation must not fall back to moving the object it sits on.
    EXPECT_EQ(host->transform().position().x, 0.0f);
}

}  // namespace
}  // namespace engine
