// The animator playing the example controller (tests/fixtures/anim/
// example.json): triggers, conditions, exit times, cross-fades, layers,
// freezing, behaviours, Play and Rebind, and how misuse is reported.
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object_cloner.h"
#include "platform/core/quaternion.h"
#include "platform/core/transform.h"
#include "tests/platform/anim/anim_harness.h"

namespace animtest {
namespace {

using engine::Animator;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Strings = std::vector<std::string>;

// Layer indices in the example controller; they must follow the order of its layers.
constexpr int kJaw = 0;
constexpr int kLegs = 1;

::testing::AssertionResult SameRotation(const Quaternion& actual, const Vector3& euler) {
    // Comparing by the angle between the rotations gives a single number, and the 0.01 degree
    // tolerance absorbs rounding from blending and Euler conversion.
    const float degrees = Quaternion::Angle(actual, Quaternion::Euler(euler));
    if (degrees < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotation is " << degrees << " degrees away from (" << euler.x << ", "
                                         << euler.y << ", " << euler.z << ")";
}

class AnimatorTest : public AnimTest {
protected:
    // Declared before the animator because members initialise in order and the animator is added
    // to this object. The base fixture, with its running host, is already complete by then.
    GameObject& croc = MakeCrocodile();
    Animator& animator = AddAnimator(croc, Example());

    // The result of Find is dereferenced unchecked, so the path must exist below the root.
    engine::Transform& Part(GameObject& root, const char* path) { return *root.transform().Find(path); }
    // The jaw's x tells the example's jaw poses apart: 0 in Closed, 8 in Opened, and falling from
    // 8 to 0 in Chewing.
    float JawX(GameObject& root) { return Part(root, "Head/Jaw").localPosition().x; }
};

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsConsumed) {
    // An animator enters its starting states on its first step, so most tests run one frame before
    // they look at anything.
    Frames();
    EXPECT_EQ(animator.currentStateName(kJaw), "Closed");
    EXPECT_EQ(animator.currentStateName(kLegs), "Stand");

    // Both set at once: one transition per step; the other trigger waits
    // through the cross-fade and fires after it.
    animator.SetTrigger("OpenMouth");
    animator.SetTrigger("CloseMouth");
    Frames();
    EXPECT_EQ(animator.currentStateName(kJaw), "Opened");
    EXPECT_TRUE(animator.IsInTransition(kJaw));
    // The fade lasts 0.25 s, two frames of 0.125 s counted from the frame that started it.
    // CloseMouth is still pending all this time.
    Frames(2);
    EXPECT_FALSE(animator.IsInTransition(kJaw));
    EXPECT_EQ(animator.currentStateName(kJaw), "Opened");
    Frames();
    EXPECT_EQ(animator.currentStateName(kJaw), "Closed");

    // OpenMouth was used up by its transition: back in Closed it stays there.
    Frames(3);
    EXPECT_EQ(animator.currentStateName(kJaw), "Closed");

    animator.SetTrigger("OpenMouth");
    // A trigger that is reset before the next step leaves no trace, so the jaw stays closed.
    animator.ResetTrigger("OpenMouth");
    Frames(2);
    EXPECT_EQ(animator.currentStateName(kJaw), "Closed");

    animator.SetTrigger(Animator::StringToHash("OpenMouth"));
    Frames();
    EXPECT_EQ(animator.currentStateHash(kJaw), Animator::StringToHash("Opened"));
}

TEST_F(AnimatorTest, BoolIntAndFloatConditionsPickTheLegsState) {
    // One change to the parameters, then one frame, then the state the legs must be in.
    struct Step {
        std::function<void(Animator&)> set;
        const char* expected;
    };
    auto speed = [](float value) { return [value](Animator& a) { a.SetFloat("Speed", value); }; };
    auto running = [](bool value) { return [value](Animator& a) { a.SetBool("Running", value); }; };
    auto mood = [](int value) { return [value](Animator& a) { a.SetInteger("Mood", value); }; };
    // A step that changes nothing checks that the state holds by itself on a further frame.
    auto nothing = [](Animator&) {};
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // The thresholds are strict: a Speed of exactly 0.5 does not start the walk, 0.75 does, and
    // 0.25 ends it.
    const std::vector<Case> cases = {
        {"float equal to a greater-than threshold", {{speed(0.5f), "Stand"}}},
        {"float above it", {{speed(0.75f), "Walk"}}},
        {"float below a less-than threshold", {{speed(0.75f), "Walk"}, {speed(0.25f), "Stand"}}},
        {"bool true, then false",
         {{speed(0.75f), "Walk"}, {running(true), "Run"}, {nothing, "Run"}, {running(false), "Walk"}}},
        {"int equals, from any state, and not equals",
         {{speed(0.75f), "Walk"}, {mood(3), "Sulk"}, {nothing, "Sulk"}, {mood(2), "Stand"}}},
        {"int that matches nothing", {{mood(2), "Stand"}, {mood(-3), "Stand"}}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a crocodile of its own, so no parameter or state carries over from the
        // case before.
        Animator& legs = AddAnimator(MakeCrocodile("Croc" + std::to_string(index++)), Example());
        Frames();
        ASSERT_EQ(legs.currentStateName(kLegs), "Stand");
        for (const Step& step : c.steps) {
            const std::string before = legs.currentStateName(kLegs);
            // Read before the step, so it can be compared with the time after it.
            const float time = legs.GetCurrentStateInfo(kLegs).normalizedTime;
            step.set(legs);
            Frames();
            EXPECT_EQ(legs.currentStateName(kLegs), step.expected);
            // Staying is not leaving and entering again: the state's time runs on.
            if (before == step.expected) {
                // Entering the state again would put its time back to 0, so a strict increase
                // shows that it simply went on.
                EXPECT_GT(legs.GetCurrentStateInfo(kLegs).normalizedTime, time);
            }
        }
    }
}

TEST_F(AnimatorTest, ExitTimesWaitForTheStateToReachThem) {
    // Frames of 1/8 s on a 1 s clip: the state's normalized time after
    // frame k (k >= 1, entered on frame 1) is (k - 1) / 8.
    struct Case {
        bool loop;
        float exitTime;
        int goAfterFrame;  // 0: the transition has no condition
        int expectedFrame;
    };
    // By the formula above, 0.5 is reached at (5 - 1) / 8, on frame 5, and 1.25 at (11 - 1) / 8,
    // on frame 11. A Go set after frame 6 is first seen on frame 7, at time 0.75: the looping
    // state then waits for 1.5, which is (13 - 1) / 8, on frame 13. In the last row Go arrives
    // before the exit time and so delays nothing.
    const Case cases[] = {
        {true, 0.5f, 0, 5},
        {false, 1.0f, 0, 9},
        {true, 1.25f, 0, 11},   // in the second loop
        {true, 0.5f, 6, 13},    // missed 0.5 with the condition false: waits for 1.5
        {false, 0.5f, 6, 7},    // a state held at its end stays past its exit time
        {true, 0.5f, 2, 5},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.loop ? "looping" : "once") << " exit " << c.exitTime << " go after "
                                          << c.goAfterFrame);
        // With no condition the exit time alone fires the transition.
        const std::string conditions =
            c.goAfterFrame > 0 ? R"(, "conditions": [ { "parameter": "Go", "mode": "true" } ])" : "";
        const std::string text = R"({ "type": "AnimatorController",
            "parameters": [ { "name": "Go", "type": "bool" } ],
            "clips": { "Clip": { "length": 1, "loop": )" + std::string(c.loop ? "true" : "false") + R"( } },
            "layers": [ { "states": [
                { "name": "A", "clip": "Clip",
                  "transitions": [ { "to": "B", "exitTime": )" + std::to_string(c.exitTime) + conditions + R"( } ] },
                { "name": "B" } ] } ] })";
        // The index keeps both the object and the controller file distinct, so one case does not
        // overwrite the file of another.
        Animator& subject = AddAnimator(*GameObject::Create("Timed" + std::to_string(index)),
                                        Inline("exit" + std::to_string(index), text));
        ++index;
        int changedAt = 0;
        // The loop ends at the first frame that shows B. If B never comes within 20 frames,
        // changedAt stays 0, which matches no expected frame and fails the case.
        for (int frame = 1; frame <= 20 && changedAt == 0; ++frame) {
            Frames();
            // Set after the frame has run, so the animator can first react on the following one.
            if (frame == c.goAfterFrame) subject.SetBool("Go", true);
            if (subject.currentStateName() == "B") changedAt = frame;
        }
        EXPECT_EQ(changedAt, c.expectedFrame);
    }
}

TEST_F(AnimatorTest, ACrossFadeBlendsTheTwoPoses) {
    Frames();
    EXPECT_EQ(JawX(croc), 0.0f);
    animator.SetTrigger("OpenMouth");  // Closed (x 0) -> Opened (x 8) over 0.25 s
    Frames();
    // The frame that starts the fade still shows the old pose in full: the new state enters with
    // weight 0.
    EXPECT_EQ(JawX(croc), 0.0f);
    Frames();
    // 0.125 s of the 0.25 s fade gives weight 0.5, half way from 0 to 8.
    EXPECT_FLOAT_EQ(JawX(croc), 4.0f);
    EXPECT_TRUE(animator.IsInTransition(kJaw));
    Frames();
    EXPECT_EQ(JawX(croc), 8.0f);
    EXPECT_FALSE(animator.IsInTransition(kJaw));

    // Rotations blend along the arc; what a state leaves alone stays at the
    // rest pose, so the position fades in from there.
    Animator& turner = AddAnimator(*GameObject::Create("Turner"), Inline("turn", R"({ "type": "AnimatorController",
        "parameters": [ { "name": "Go", "type": "trigger" } ],
        "clips": { "Ahead": { "curves": [ { "path": "", "property": "localRotation", "keys": [[0, 0, 0, 0]] } ] },
                   "Aside": { "curves": [ { "path": "", "property": "localRotation", "keys": [[0, 0, 90, 0]] },
                                          { "path": "", "property": "localPosition", "keys": [[0, 5, 0, 0]] } ] } },
        "layers": [ { "states": [
            { "name": "A", "clip": "Ahead",
              "transitions": [ { "to": "B", "duration": 0.5, "conditions": [ { "parameter": "Go" } ] } ] },
            { "name": "B", "clip": "Aside" } ] } ] })"));
    // Moved after the animator was added but before its first step, and this position still counts
    // as the rest pose.
    turner.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    Frames();
    turner.SetTrigger("Go");
    // The first frame starts the fade and the other two add 0.25 s of its 0.5 s, so everything
    // below is half way.
    Frames(3);
    EXPECT_TRUE(SameRotation(turner.transform().localRotation(), {0.0f, 45.0f, 0.0f}));
    // Half way from the rest position (1, 2, 3) to the clip's (5, 0, 0).
    EXPECT_EQ(turner.transform().localPosition(), Vector3(3.0f, 1.0f, 1.5f));
}

// Each layer is applied over the result of those before it, moving the value towards its own pose
// by its weight.
TEST_F(AnimatorTest, LaterLayersOverrideByTheirWeight) {
    Animator& layered = AddAnimator(*GameObject::Create("Layered"), Inline("layers", R"({ "type": "AnimatorController",
        "clips": { "Low": { "curves": [ { "path": "", "property": "localPosition", "keys": [[0, 2, 0, 0]] } ] },
                   "High": { "curves": [ { "path": "", "property": "localPosition", "keys": [[0, 10, 0, 4]] } ] } },
        "layers": [ { "name": "Base", "weight": 0, "states": [ { "name": "A", "clip": "Low" } ] },
                    { "name": "Top", "weight": 0.5, "states": [ { "name": "B", "clip": "High" } ] } ] })"));
    Frames();
    // The base counts fully whatever its weight; the top moves half way from it.
    EXPECT_EQ(layered.transform().localPosition(), Vector3(6.0f, 0.0f, 2.0f));
    layered.SetLayerWeight(1, 1.0f);
    Frames();
    EXPECT_EQ(layered.transform().localPosition(), Vector3(10.0f, 0.0f, 4.0f));
    // At weight 0 the top layer adds nothing and the base pose shows alone.
    layered.SetLayerWeight(1, 0.0f);
    Frames();
    EXPECT_EQ(layered.transform().localPosition(), Vector3(2.0f, 0.0f, 0.0f));
}

TEST_F(AnimatorTest, SpeedZeroAndDisablingFreezeThePose) {
    // Both ways of stopping must hold the pose; they differ in whether conditions are still
    // checked.
    enum class Freeze { SpeedZero, Disabled };
    for (Freeze freeze : {Freeze::SpeedZero, Freeze::Disabled}) {
        const bool disabled = freeze == Freeze::Disabled;
        SCOPED_TRACE(disabled ? "disabled" : "speed 0");
        GameObject& subject = MakeCrocodile(disabled ? "Off" : "Still");
        Animator& frozen = AddAnimator(subject, Example());
        Frames();
        frozen.SetTrigger("Chew");
        Frames(2);  // Chewing, 0.125 s in: x from 8 down to 4
        ASSERT_EQ(frozen.currentStateName(kJaw), "Chewing");
        ASSERT_FLOAT_EQ(JawX(subject), 4.0f);

        if (disabled)
            frozen.SetEnabled(false);
        else
            frozen.speed = 0.0f;
        // Changed while frozen, to see who reacts: the animator at speed 0 walks at once, while
        // the disabled one keeps the value and acts on it when enabled again.
        frozen.SetFloat("Speed", 0.75f);
        // Six frames are 0.75 s, longer than the 0.5 s clip, so a clock that still ran would reach
        // the exit time.
        Frames(6);
        EXPECT_FLOAT_EQ(JawX(subject), 4.0f);
        EXPECT_EQ(frozen.currentStateName(kJaw), "Chewing");  // its exit time never comes
        // 0.125 s into the 0.5 s clip, the same as before the freeze.
        EXPECT_FLOAT_EQ(frozen.GetCurrentStateInfo(kJaw).normalizedTime, 0.25f);
        // Without time, conditions still switch states; a disabled animator does nothing.
        EXPECT_EQ(frozen.currentStateName(kLegs), disabled ? "Stand" : "Walk");

        if (disabled)
            frozen.SetEnabled(true);
        else
            frozen.speed = 1.0f;
        Frames();
        // One frame carries on from where the pose stopped: x falls by another 4, from 4 to 0,
        // with no jump for the time spent frozen.
        EXPECT_FLOAT_EQ(JawX(subject), 0.0f);
        EXPECT_EQ(frozen.currentStateName(kLegs), "Walk");
    }
}

TEST_F(AnimatorTest, BehavioursHearStatesAndMachinesInOrder) {
    Frames();
    // A layer counts as a machine of its own, so it is entered before its first state.
    EXPECT_EQ(Events(), (Strings{"legs: machine enter Legs", "legs: enter Stand"}));

    Events().clear();
    animator.SetTrigger("Dance");
    Frames();
    // The old state is left before the machine is entered, and the dancer sets its index before a
    // state is chosen. A state is then announced from the inside out: to its own behaviours, to
    // those of its machine, and last to those of the layer.
    EXPECT_EQ(Events(), (Strings{"legs: exit Stand", "dance: machine enter Dance", "dancer: DanceIndex 0",
                                 "sway: enter Sway", "dance: enter Sway", "legs: enter Sway"}));
    // The dance animates the root object itself, and its pose is applied in the same frame the
    // state is entered.
    EXPECT_EQ(croc.transform().localScale(), Vector3(2.0f, 2.0f, 2.0f));

    // Sway ends into its own machine: the machine is left and entered again,
    // and the dancer's new index picks the other dance.
    Events().clear();
    Frames(8);
    EXPECT_EQ(Events(), (Strings{"sway: exit Sway", "dance: exit Sway", "legs: exit Sway", "dance: machine exit Dance",
                                 "dance: machine enter Dance", "dancer: DanceIndex 1", "dance: enter Spin",
                                 "legs: enter Spin"}));
    EXPECT_EQ(animator.currentStateName(kLegs), "Spin");

    Events().clear();
    Frames(8);
    // Leaving for Stand exits the Dance machine but not the layer's own, so no machine exit is
    // heard for Legs.
    EXPECT_EQ(Events(), (Strings{"dance: exit Spin", "legs: exit Spin", "dance: machine exit Dance",
                                 "legs: enter Stand"}));
    // Nothing animates the root's scale any more, so it returns to its rest value.
    EXPECT_EQ(croc.transform().localScale(), Vector3(1.0f, 1.0f, 1.0f));

    // Another animator of the same controller has behaviours of its own.
    Animator& other = AddAnimator(MakeCrocodile("Other"), Example());
    Frames();
    Events().clear();
    other.SetTrigger("Dance");
    Frames();
    EXPECT_EQ(other.currentStateName(kLegs), "Sway");
    EXPECT_NE(std::find(Events().begin(), Events().end(), "dancer: DanceIndex 0"), Events().end());
}

TEST_F(AnimatorTest, PlaySwitchesOnTheNextStepAndRebindStartsOver) {
    Frames();
    animator.SetFloat("Speed", 0.75f);  // so that Walk does not fall back to Stand
    animator.Play("Walk");
    // Play only makes a request; until the next step the old state is still the current one.
    EXPECT_EQ(animator.currentStateName(kLegs), "Stand");
    Frames();
    EXPECT_EQ(animator.currentStateName(kLegs), "Walk");
    // Play cuts straight to the state, with no cross-fade.
    EXPECT_FALSE(animator.IsInTransition(kLegs));
    Frames(4);  // at half speed, 0.25 s into a linear 0 -> 40 degree half second
    EXPECT_TRUE(SameRotation(Part(croc, "LegFL/Knee").localRotation(), {20.0f, 0.0f, 0.0f}));
    const engine::AnimatorStateInfo info = animator.GetCurrentStateInfo(kLegs);
    EXPECT_EQ(info.nameHash, Animator::StringToHash("Walk"));
    // The normalized time counts clip time, not real time: 4 * 0.125 s at half speed is 0.25 s of
    // a 1 s clip.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    // The clip's own length, not the 2 s it takes to play at half speed.
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_FLOAT_EQ(info.speed, 0.5f);
    EXPECT_TRUE(info.loop);

    // No layer is given, so the state is looked up by name across the layers; the legs are not
    // asked to change.
    animator.Play("Chewing");  // found in the jaw layer
    Frames();
    EXPECT_EQ(animator.currentStateName(kJaw), "Chewing");

    // Lowered before Rebind for two reasons: the legs then have no cause to leave Stand, and the
    // value can be checked afterwards, since Rebind keeps parameters.
    animator.SetFloat("Speed", 0.25f);
    animator.Rebind();
    Events().clear();
    Frames();
    EXPECT_EQ(Events(), (Strings{"legs: machine enter Legs", "legs: enter Stand"}));  // a fresh start, no exit
    EXPECT_EQ(animator.currentStateName(kJaw), "Closed");
    EXPECT_EQ(animator.currentStateName(kLegs), "Stand");
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.25f);
    // Stand animates nothing: the knee is back at its rest pose from before the walk.
    EXPECT_TRUE(SameRotation(Part(croc, "LegFL/Knee").localRotation(), {0.0f, 10.0f, 0.0f}));
}

// The order of stepping is seen through one shared controller whose recorder has no label, so each
// event carries the name of its own object.
TEST_F(AnimatorTest, AnimatorsStepInTheOrderTheyWoke) {
    engine::AnimatorController* simple = Inline("simple", R"({ "type": "AnimatorController",
        "parameters": [ { "name": "Go", "type": "trigger" } ],
        "layers": [ { "behaviours": [ { "type": "AnimTestRecorder" } ], "states": [
            { "name": "A", "transitions": [ { "to": "B", "conditions": [ { "parameter": "Go" } ] } ] },
            { "name": "B" } ] } ] })");
    std::vector<Animator*> trio;
    for (const char* name : {"First", "Second", "Third"})
        trio.push_back(&AddAnimator(*GameObject::Create(name), simple));
    Frames();
    // Switching the first one off and on again must not send it to the back of the order.
    trio[0]->SetEnabled(false);
    trio[0]->SetEnabled(true);
    // Set in a different order from the expected one, so that the order of the calls cannot
    // explain the result.
    for (int i : {2, 0, 1}) trio[i]->SetTrigger("Go");
    Events().clear();
    Frames();
    EXPECT_EQ(Events(), (Strings{"First: exit A", "First: enter B", "Second: exit A", "Second: enter B",
                                 "Third: exit A", "Third: enter B"}));
}

TEST_F(AnimatorTest, AnotherControllerIsTakenUpFresh) {
    Frames();
    animator.SetInteger("Mood", 2);
    animator.controller = Inline("other", R"({ "type": "AnimatorController",
        "parameters": [ { "name": "Mood", "type": "int", "default": 7 } ],
        "layers": [ { "states": [ { "name": "Only" } ] } ] })");
    // The new controller's default is visible before any frame runs, and the 2 set under the old
    // controller is gone.
    EXPECT_EQ(animator.GetInteger("Mood"), 7);
    Frames();
    EXPECT_EQ(animator.currentStateName(), "Only");
    EXPECT_EQ(animator.layerCount(), 1);

    // Capture starts here, so the single error counted below belongs to the steps without a
    // controller.
    engine::LogCapture log;
    animator.controller = nullptr;
    Frames();
    // Removing the controller is not an error in itself: the animator just has no layers and an
    // empty state name.
    EXPECT_EQ(animator.layerCount(), 0);
    EXPECT_EQ(animator.currentStateName(), "");
    animator.SetTrigger("OpenMouth");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(AnimatorTest, MissingPathsAreReportedOnceAndRebindFindsThemLater) {
    engine::LogCapture log;
    // This tree has the jaw but no LegFL/Knee, so one path of the example's curves finds no
    // object.
    GameObject& bare = *GameObject::Create("Bare");
    GameObject& head = *GameObject::Create("Head", &bare.transform());
    GameObject::Create("Jaw", &head.transform());
    Animator& partial = AddAnimator(bare, Example());
    Frames(3);
    // Three frames, one message: the missing path is not reported again on each step.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Lines()[0].text,
              "Animator on \"Bare\": no object at \"LegFL/Knee\" below it for the curves of anim/example.json");
    partial.SetTrigger("OpenMouth");
    Frames(3);
    EXPECT_EQ(JawX(bare), 8.0f);  // what was found still animates

    GameObject& leg = *GameObject::Create("LegFL", &bare.transform());
    GameObject& knee = *GameObject::Create("Knee", &leg.transform());
    // Paths are resolved when the animator binds, so the new leg stays unanimated until Rebind
    // looks again.
    partial.Rebind();
    // Run falls back to Walk while Running is false, so the flag must be set for the played state
    // to last.
    partial.SetBool("Running", true);
    partial.Play("Run");
    Frames(2);  // Run plays the walk clip at double speed: 0.25 s in
    EXPECT_TRUE(SameRotation(knee.transform().localRotation(), {20.0f, 0.0f, 0.0f}));
    // Still the one message from the start: after Rebind every path was found.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndMisuseIsReportedOncePerName) {
    // Read before the first frame, so defaults must be in place as soon as the controller is set.
    EXPECT_EQ(animator.GetInteger("Mood"), 1);
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(animator.GetBool("Running"));
    animator.SetInteger("Mood", 2);
    // A parameter can be set by hash and read by name, and the other way round; both reach the
    // same value.
    animator.SetFloat(Animator::StringToHash("Speed"), 0.5f);
    animator.SetBool("Running", true);
    EXPECT_EQ(animator.GetInteger(Animator::StringToHash("Mood")), 2);
    EXPECT_EQ(animator.GetFloat("Speed"), 0.5f);
    EXPECT_TRUE(animator.GetBool("Running"));

    engine::LogCapture log;
    Animator& empty = *GameObject::Create("Empty")->AddComponent<Animator>();
    // The rounds repeat every mistake three times, with a frame between them, to show that a later
    // frame does not bring a message back.
    for (int frame = 0; frame < 3; ++frame) {
        animator.SetBool("Nope", true);
        EXPECT_FALSE(animator.GetBool("Nope"));
        // Mood is an int, so this write is refused and its value must still be 2 at the end.
        animator.SetBool("Mood", true);
        // Reading with the wrong type gives 0 and not a converted value, although Running is true
        // here.
        EXPECT_EQ(animator.GetInteger("Running"), 0);
        animator.SetTrigger(12345);
        animator.Play("Nowhere");
        empty.SetTrigger("OpenMouth");
        Frames();
    }
    EXPECT_EQ(animator.GetInteger("Mood"), 2);
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.text);
    // Seven faulty calls in each of three rounds leave six lines, in the order the mistakes first
    // happened: setting and getting "Nope" share one message because they concern the same name.
    EXPECT_EQ(lines, (Strings{
                         "Animator on \"Croc\": no parameter \"Nope\" in anim/example.json",
                         "Animator on \"Croc\": parameter \"Mood\" of anim/example.json is of type int, not bool",
                         "Animator on \"Croc\": parameter \"Running\" of anim/example.json is of type bool, not int",
                         "Animator on \"Croc\": no parameter with id 12345 in anim/example.json",
                         "Animator on \"Croc\": no state \"Nowhere\" to play in anim/example.json",
                         "Animator on \"Empty\": no parameter \"OpenMouth\" in its controller (none set)",
                     }));
}

TEST_F(AnimatorTest, TemplatesCarryTheControllerAndSpeed) {
    // The returned pointer is not needed: the template below refers to the controller by its asset
    // name, "ctrl", in the same scratch folder.
    Inline("ctrl", R"({ "type": "AnimatorController",
        "clips": { "Rise": { "length": 1, "curves": [
            { "path": "Lid", "property": "localPosition", "interpolation": "linear", "keys": [[0, 0, 0, 0], [1, 0, 8, 0]] } ] } },
        "layers": [ { "states": [ { "name": "Up", "clip": "Rise" } ] } ] })");
    std::ofstream(scratchFolder() + "/box.json") << R"({ "name": "Box",
        "components": [ { "type": "Animator", "controller": { "asset": "ctrl" }, "speed": 2 } ],
        "children": [ { "name": "Lid" } ] })";
    std::string error;
    GameObject* original = scratch->LoadTemplate("box", error);
    ASSERT_NE(original, nullptr) << error;
    // Only the copy is brought to life; the loaded template serves as the pattern.
    GameObject& copy = *engine::Instantiate(*original);
    Frames(3);  // entered on the first frame, then 2 x 1/8 s at double speed
    // 2 * 0.125 s at speed 2 is 0.5 s of clip time, half way up the linear rise from 0 to 8.
    EXPECT_EQ(copy.transform().Find("Lid")->localPosition(), Vector3(0.0f, 4.0f, 0.0f));
    // The template takes no part in the frames, so its lid has not moved and later copies would
    // start from the same pose.
    EXPECT_EQ(original->transform().Find("Lid")->localPosition(), Vector3::zero());
}

}  // namespace
}  // namespace animtest
