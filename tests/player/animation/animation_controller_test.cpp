/*
 * Checks that AnimationController finds its three animators, turns jaw commands into animator
 * states and switches the leg animators on and off. The fixture builds the crocodile's parts with
 * the animator files, lets the controller collect them and runs one frame before each test. Jaw
 * behaviour is mostly a table of commands and frame counts run through JawTest, while the leg test
 * walks one crocodile through a sequence of game events. Results are read both from the animators
 * and from the rotation of the jaw and leg transforms.
 */
#include "player/animation/animation_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "tests/player/health/croc_harness.h"

namespace croctest {
namespace {

using engine::Animator;
using engine::GameObject;

/// The crocodile's animated parts: "Head" with the jaw animator and its
/// "LowerJaw", "FrontLegs" and "BackLegs" with their animators and
/// "LeftLeg" / "RightLeg", all under "Crocodile", which carries the
/// AnimationController.
class AnimationControllerTest : public CrocTest {
protected:
    AnimationControllerTest() {
        crocodile = GameObject::Create("Crocodile");
        // The object stays inactive until all parts exist and SelectCompononts has run, so the
        // first frame meets a fully wired controller.
        crocodile->SetActive(false);
        controller = crocodile->AddComponent<AnimationController>();
        // Creation order sets the hierarchy order, which decides the animator each slot gets.
        // Swapping the two leg lines would swap front and back.
        jaw = Animated("Head", "animators/croc_jaw", {"LowerJaw"});
        front = Animated("FrontLegs", "animators/croc_front_legs", {"LeftLeg", "RightLeg"});
        back = Animated("BackLegs", "animators/croc_back_legs", {"LeftLeg", "RightLeg"});
        controller->SelectCompononts();
        crocodile->SetActive(true);
        Step();
    }

    // The named children are created before the animator is added. An asset that fails to load or
    // has another type leaves the controller null and fails the test with the loader's message.
    Animator* Animated(const char* name, const char* controllerPath, std::vector<const char*> children) {
        GameObject* object = GameObject::Create(name, &crocodile->transform());
        for (const char* child : children) GameObject::Create(child, &object->transform());
        auto* animator = object->AddComponent<Animator>();
        std::string error;
        animator->controller = dynamic_cast<engine::AnimatorController*>(engine.assets().LoadAsset(controllerPath, error));
        EXPECT_TRUE(animator->controller) << error;
        return animator;
    }
    // The angle from the unrotated pose has no sign, so it tells how far the jaw is open but not
    // in which direction it turned.
    float JawAngle() const {
        return engine::Quaternion::Angle(jaw->transform().Find("LowerJaw")->localRotation(), engine::Quaternion::identity());
    }
    float LegAngle(Animator* legs) const { return legs->transform().Find("LeftLeg")->localEulerAngles().x; }

    GameObject* crocodile = nullptr;
    AnimationController* controller = nullptr;
    Animator* jaw = nullptr;
    Animator* front = nullptr;
    Animator* back = nullptr;
};

TEST_F(AnimationControllerTest, SelectComponontsTakesTheAnimatorsInHierarchyOrder) {
    EXPECT_EQ(controller->jawController.Get(), jaw);
    EXPECT_EQ(controller->frontLegsControll.Get(), front);
    EXPECT_EQ(controller->backLegsControll.Get(), back);
    engine::Object::Destroy(back);
    // The frame lets the destruction take effect before the animators are collected again. The log
    // capture starts after it, so only messages from the second SelectCompononts count.
    Step();
    engine::LogCapture log;
    controller->SelectCompononts();
    EXPECT_TRUE(log.Contains("2 animators on the object and below it, 3 wanted"));
    EXPECT_FALSE(controller->backLegsControll);
}

struct JawCase {
    const char* name;
    std::vector<std::pair<int, int>> commands;  // jaw state (as a number), frames to run after it
    const char* state;
    // A negative value skips the angle check; it is used for the Opening and Chew results.
    float angle;  // the lower jaw's pitch at the end, degrees
};

// In the commands 1 opens, 0 idles, 2 chews and 7 is no known state. {{1, 10}, {0, 10}} opens the
// jaw, runs ten frames, idles and runs ten more, ending Closed at 0 degrees. The row that idles
// first checks that an idle given to a closed jaw does not linger and shut the next opening.
const std::vector<JawCase> kJawCases = {
    {"ClosedAtStart", {}, "Closed", 0.0f},
    {"OpenStartsOpening", {{1, 1}}, "Opening", -1.0f},
    {"OpenHoldsOpen", {{1, 10}}, "Opened", 35.0f},
    {"IdleClosesAgain", {{1, 10}, {0, 10}}, "Closed", 0.0f},
    {"ChewChews", {{2, 2}}, "Chew", -1.0f},
    {"ChewAfterOpen", {{1, 10}, {2, 1}}, "Chew", -1.0f},
    {"IdleWhileClosedDoesNotShutTheNextOpening", {{0, 2}, {1, 10}}, "Opened", 35.0f},
    {"OpenTwiceStaysOpen", {{1, 10}, {1, 2}}, "Opened", 35.0f},
    {"UnknownValueDoesNothing", {{7, 10}}, "Closed", 0.0f},
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const JawCase& c, std::ostream* os) { *os << c.name; }

class JawTest : public AnimationControllerTest, public ::testing::WithParamInterface<JawCase> {};

TEST_P(JawTest, JawStatesThroughTheAnimatorFile) {
    const JawCase& c = GetParam();
    for (auto [state, frames] : c.commands) {
        controller->ChangeJawState(static_cast<JawState>(state));
        Step(frames);
    }
    EXPECT_EQ(jaw->currentStateName(), c.state);
    if (c.angle >= 0.0f) {
        EXPECT_NEAR(JawAngle(), c.angle, 0.01f);
    }
    EXPECT_EQ(engine.assets().errorCount(), 0u);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, JawTest, ::testing::ValuesIn(kJawCases),
                         [](const ::testing::TestParamInfo<JawCase>& info) { return info.param.name; });

TEST_F(AnimationControllerTest, ChewTwiceFiresTheTriggerTwice) {
    controller->ChangeJawState(JawState::Chew);
    Step(6);
    const float into = jaw->GetCurrentStateInfo().normalizedTime;
    controller->ChangeJawState(JawState::Chew);
    Step();
    EXPECT_EQ(jaw->currentStateName(), "Chew");
    // The state is called Chew whether or not the second command worked, so only the drop in time
    // tells a restart from a chew that ran on.
    EXPECT_LT(jaw->GetCurrentStateInfo().normalizedTime, into) << "chewing started over";
}

TEST_F(AnimationControllerTest, LegsWalkOnlyWhileEnabledAndStopAtTheLevelsEnd) {
    struct Step_ {
        const char* what;
        std::function<void()> act;
        bool walking;
    };
    // The rows share one controller and run in order, each starting from what the last one left.
    // "level failed" proves a switch-off only because the row before it turned the legs on.
    const Step_ steps[] = {
        {"off from creation", [] {}, false},
        {"a behaviour enables them", [this] { controller->EnableControlls(true); }, true},
        {"level failed", [this] { RequestState(GameState::Fail); }, false},
        {"a later touch", [this] { controller->EnableControlls(true); }, true},
        {"level complete", [this] { RequestState(GameState::Complete); }, false},
    };
    for (const Step_& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // No frame has run since the action, so the switch must take effect at once.
        EXPECT_EQ(front->enabled(), step.walking);
        EXPECT_EQ(back->enabled(), step.walking);
        EXPECT_TRUE(jaw->enabled()) << "the jaw is not affected";
        const float before = LegAngle(front);
        Step(4);
        // Exact comparison is intended: a disabled animator must not move the leg at all, while an
        // enabled one must have changed the angle within four frames.
        EXPECT_EQ(LegAngle(front) != before, step.walking);
    }
}

}  // namespace
}  // namespace croctest
