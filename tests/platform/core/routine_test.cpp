// Routines (waits of a frame, of scaled seconds, until a condition, nested
// routines), starting and stopping them, their owner's life, and delayed
// calls by name.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "tests/platform/core/engine_harness.h"

namespace coretest {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::Time;
using engine::WaitSeconds;
using engine::WaitUntil;
using Strings = std::vector<std::string>;

// Between two steps the frame count is already that of the coming frame, so a note made before the
// first step ends in 0.
void Note(const std::string& what) { Record(what + " " + std::to_string(Time::frameCount())); }

/// Routines and an operation registered by name; logs "<what> <frame>".
class Runner : public engine::Component {
public:
    bool ready = false;
    /// Starts this registered routine from the named hook of the next frame.
    std::string startIn, startName;

    // Never ends by itself, so the number of "Blink" entries shows how long the routine was kept
    // running.
    Routine Blink() {
        for (;;) {
            Note("Blink");
            co_await NextFrame{};
        }
    }
    Routine Wait() {
        Note("wait begin");
        co_await WaitSeconds{0.5f};
        Note("wait end");
    }
    Routine Until() {
        // The condition reads ready through this, so a test can change it between frames while the
        // routine waits.
        co_await WaitUntil{[this] { return ready; }};
        Note("until");
    }
    Routine Inner() {
        Note("inner begin");
        co_await NextFrame{};
        Note("inner end");
    }
    Routine Outer() {
        Note("outer begin");
        // The inner routine begins within this call, and the outer one goes on in the same frame
        // in which the inner one ends.
        co_await Inner();
        Note("outer end");
    }
    Routine SelfStop() {
        Note("self begin");
        // The routine is still running here, so the stop takes effect at the wait below and the
        // last note is never reached.
        StopRoutine("SelfStop");
        co_await NextFrame{};
        Note("self after stop");
    }
    void Ping() { Note("Ping"); }

    void Start() override { StartFrom("Start"); }
    void FixedUpdate() override { StartFrom("FixedUpdate"); }
    void Update() override { StartFrom("Update"); }
    void LateUpdate() override { StartFrom("LateUpdate"); }

private:
    void StartFrom(const char* hook) {
        if (startIn != hook) return;
        // Cleared so that the start happens once; otherwise Update would start another routine on
        // every frame.
        startIn.clear();
        StartRoutine(startName);
    }
};

// The initializer registers the type before the tests run, and the comma operator supplies the
// true that is stored. Inner is left out because Outer awaits it directly and nothing starts it by
// name.
const bool runnerRegistered = (engine::RegisterType<Runner>("TestRoutines")
                                   .Routine("Blink", &Runner::Blink)
                                   .Routine("Wait", &Runner::Wait)
                                   .Routine("Until", &Runner::Until)
                                   .Routine("Outer", &Runner::Outer)
                                   .Routine("SelfStop", &Runner::SelfStop)
                                   .Method("Ping", &Runner::Ping),
                               true);

// The scene holds one Runner, on a child so that its parent can be deactivated or destroyed. SetUp
// runs no frame, so the count is still 0 and the Runner's Start is yet to come.
class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        Open([] {
            Roots roots;
            roots.push_back(Unborn("Parent"));
            UnbornChild(*roots.back(), "Holder").AddComponent<Runner>();
            return roots;
        });
        runner = At("Parent/Holder").GetComponent<Runner>();
    }
    /// Starts `name` from `hook` of the next frame, then runs `frames` frames.
    void RunFrom(const char* hook, const char* name, int frames) {
        runner->startIn = hook;
        runner->startName = name;
        Step(frames);
    }
    // Borrowed from the scene. It is no longer valid once the component is destroyed, until SetUp
    // fetches a new one.
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, NextFrameResumesOnTheFollowingFrameWhereverTheRoutineStarted) {
    // "Start" has to be first in the list, because that hook runs only once, in the Runner's first
    // frame.
    for (const char* hook : {"Start", "FixedUpdate", "Update", "LateUpdate"}) {
        SCOPED_TRACE(hook);
        // Ends the endless Blink of the previous pass, which would otherwise mix its entries with
        // the new ones.
        runner->StopAllRoutines();
        Events().clear();
        const int first = static_cast<int>(Time::frameCount());
        RunFrom(hook, "Blink", 3);
        const Strings expected = {"Blink " + std::to_string(first), "Blink " + std::to_string(first + 1),
                                  "Blink " + std::to_string(first + 2)};
        EXPECT_EQ(Events(), expected);
    }
}

TEST_F(RoutineTest, WaitSecondsCountsScaledTime) {
    struct Case {
        float timeScale;
        int resumeFrame;
    };
    // The wait is 0.5 scaled seconds in frames of 1/30 s. At double speed that is 7.5 frames, so
    // it ends on the 8th.
    const Case cases[] = {{1.0f, 15}, {0.5f, 30}, {2.0f, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale);
        Time::SetTimeScale(c.timeScale);
        Events().clear();
        const int start = static_cast<int>(Time::frameCount());
        // 40 frames cover the longest case of 30, so no wait is left over for the next pass.
        RunFrom("Update", "Wait", 40);
        const Strings expected = {"wait begin " + std::to_string(start),
                                  "wait end " + std::to_string(start + c.resumeFrame)};
        EXPECT_EQ(Events(), expected);
    }
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFirstFrameTheConditionHolds) {
    RunFrom("Update", "Until", 5);
    EXPECT_TRUE(Events().empty());
    runner->ready = true;
    Step(3);
    // Frames 0 to 4 passed with the condition false, so frame 5 is the first to see it true.
    EXPECT_EQ(Events(), (Strings{"until 5"}));
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeTheOuterOneGoesOn) {
    RunFrom("Update", "Outer", 3);
    EXPECT_EQ(Events(), (Strings{"outer begin 0", "inner begin 0", "inner end 1", "outer end 1"}));
}

TEST_F(RoutineTest, RoutinesStartAndStopByName) {
    engine::LogCapture log;
    runner->StartRoutine("Blink");
    runner->StartRoutine("Wait");
    Step(2);
    runner->StopRoutine("Blink");
    Step(20);
    // A routine started between frames runs to its first wait inside StartRoutine and then resumes
    // in the very next step, so frame 0 is noted twice.
    EXPECT_EQ(Who("Blink").size(), 3u);  // at once, then frames 0 and 1
    // The other routine keeps its wait when Blink is stopped by name.
    EXPECT_EQ(Who("wait end"), (Strings{"15"}));

    // Stop all, and stop by handle.
    Events().clear();
    runner->StartRoutine("Blink");
    runner->StartRoutine("Wait");
    runner->StopAllRoutines();
    engine::RoutineHandle handle = runner->StartRoutine("Outer");
    // Stopping the outer routine ends the nested one with it, so "inner end" never appears.
    runner->StopRoutine(handle);
    Step(20);
    // These notes were made while starting; the 20 frames that follow add nothing. The count is 22
    // after the 2 + 20 steps above.
    EXPECT_EQ(Events(), (Strings{"Blink 22", "wait begin 22", "outer begin 22", "inner begin 22"}));

    // A routine may stop itself by name; it goes at its next wait.
    Events().clear();
    runner->StartRoutine("SelfStop");
    Step(3);
    EXPECT_EQ(Events(), (Strings{"self begin 42"}));

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // An unknown name is reported as an error in the log, with the registered type name in the
    // message.
    runner->StartRoutine("Nope");
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no routine \"Nope\" on TestRoutines"));
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectButNotWhenOnlyTheComponentIsDisabled) {
    struct Case {
        const char* what;
        std::function<void()> act, undo;
        std::size_t blinks;  // over the four frames after `act`
    };
    // Destruction waits for the end of the frame, so a destroyed owner's
    // routine still takes that frame's step.
    const Case cases[] = {
        {"component disabled", [this] { runner->SetEnabled(false); }, [this] { runner->SetEnabled(true); }, 4},
        {"object deactivated", [this] { At("Parent/Holder").SetActive(false); },
         [this] { At("Parent/Holder").SetActive(true); }, 0},
        {"parent deactivated", [this] { At("Parent").SetActive(false); }, [this] { At("Parent").SetActive(true); }, 0},
        {"component destroyed", [this] { engine::Object::Destroy(runner); }, nullptr, 1},
        {"object destroyed", [this] { engine::Object::Destroy(&At("Parent")); }, nullptr, 1},
    };
    // The actions capture this and read runner when they are called, so they act on the Runner of
    // the fresh scene.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();  // a fresh scene
        runner->StartRoutine("Blink");
        Step();
        Events().clear();
        c.act();
        Step(2);
        // The destroyed cases have nothing to undo, and calling an empty std::function would
        // throw.
        if (c.undo) c.undo();
        Step(2);
        // A deactivated owner gives 0 even though it is active again for the last two frames: its
        // routines are stopped for good, not paused.
        EXPECT_EQ(Who("Blink").size(), c.blinks);
    }
}

TEST_F(RoutineTest, StartingARoutineOnAnInactiveObjectLogsAnErrorAndDoesNothing) {
    At("Parent").SetActive(false);
    engine::LogCapture log;
    // Holder itself is still active; being inactive through its parent is enough for the start to
    // be refused with an unset handle.
    EXPECT_FALSE(runner->StartRoutine("Blink"));
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Blink"));
    EXPECT_TRUE(log.Contains("Holder"));
    Step(2);
    EXPECT_TRUE(Events().empty());

    // Never woken either: an object that starts inactive.
    GameObject* sleeper = GameObject::Create("Sleeper");
    // Deactivated before the Runner is added, so that the component never wakes.
    sleeper->SetActive(false);
    Runner* asleep = sleeper->AddComponent<Runner>();
    asleep->StartRoutine("Blink");
    // The same capture is still open, so this is the first error plus one more.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    At("Parent").SetActive(true);
    sleeper->SetActive(true);
    Step(2);
    // A refused start is not remembered: activating the objects later does not run it.
    EXPECT_TRUE(Events().empty());
}

TEST_F(RoutineTest, InvokeCallsARegisteredOperationAfterScaledSeconds) {
    runner->Invoke("Ping", 0.5f);
    EXPECT_TRUE(runner->IsInvoking("Ping"));
    // These are frames 0 to 14; the call falls due at 0.5 s, which is frame 15, the next step.
    Step(15);
    EXPECT_TRUE(Events().empty());
    Step();
    EXPECT_EQ(Events(), (Strings{"Ping 15"}));
    EXPECT_FALSE(runner->IsInvoking("Ping"));

    // Cancelled by name, cancelled all, or gone with the component.
    Events().clear();
    runner->Invoke("Ping", 0.1f);
    runner->CancelInvoke("Ping");
    EXPECT_FALSE(runner->IsInvoking("Ping"));
    runner->Invoke("Ping", 0.1f);
    runner->Invoke("Ping", 0.2f);
    // Without a name it cancels everything pending, here two calls of the same operation.
    runner->CancelInvoke();
    // Ten frames are a third of a second, past both delays, so a call that had survived would show
    // up.
    Step(10);
    EXPECT_TRUE(Events().empty());
    runner->Invoke("Ping", 0.1f);
    // The component goes at the end of the next frame, before the 0.1 s are over, and takes its
    // pending call with it.
    engine::Object::Destroy(runner);
    Step(10);
    EXPECT_TRUE(Events().empty());

    engine::LogCapture log;
    // The first Runner is gone, so a new one is added. The unknown name is reported by Invoke
    // itself, without a frame having to run.
    At("Parent").AddComponent<Runner>()->Invoke("Nope", 0.0f);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("has no operation \"Nope\""));
}

}  // namespace
}  // namespace coretest
