// The lifecycle of components: creation, enable and disable, first frame,
// the hooks of every frame and their order, per-type priority, destruction.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "tests/platform/core/engine_harness.h"

namespace coretest {
namespace {

using Strings = std::vector<std::string>;

// Reads the order of lifecycle hooks from the log that the probes share. A test opens a scene of
// unborn objects, which wakes the active ones during the load, then steps frames or changes flags
// and parents, and compares the log with an expected list. The log runs on, so a test clears it
// before the part it wants to judge. Later tests let frame systems, routines and delayed calls
// write to the same log, so their place between the hooks shows as well.
class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, ASceneWakesInHierarchyOrderAndStartsBeforeTheFirstUpdate) {
    Open([] {
        Roots roots;
        roots.push_back(Unborn("A"));
        AddProbe(*roots.back());
        AddProbe(UnbornChild(*roots.back(), "B"));
        roots.push_back(Unborn("C"));
        AddProbe(*roots.back());
        return roots;
    });
    // Awake and OnEnable come as a pair for each object, not in two rounds: when B wakes, A is
    // already enabled but C has not woken yet. Setup that needs the whole scene awake belongs in
    // Start.
    EXPECT_EQ(Events(), (Strings{"Awake A", "OnEnable A", "Awake B", "OnEnable B", "Awake C", "OnEnable C"}));

    Events().clear();
    Step();
    EXPECT_EQ(Who("Start"), (Strings{"A", "B", "C"}));
    // Frame 0 runs one physics step, so each label appears once; the frames checked in
    // OneFrameRunsItsStagesInOrder run two.
    EXPECT_EQ(Who("FixedUpdate"), (Strings{"A", "B", "C"}));
    EXPECT_EQ(Who("Update"), (Strings{"A", "B", "C"}));
    EXPECT_EQ(Who("LateUpdate"), (Strings{"A", "B", "C"}));
    EXPECT_LT(IndexOf("Start C"), IndexOf("FixedUpdate A"));

    Events().clear();
    Step(2);
    EXPECT_TRUE(Who("Start").empty());
    EXPECT_EQ(Who("Update"), (Strings{"A", "B", "C", "A", "B", "C"}));
}

TEST_F(LifecycleTest, AnObjectThatStartsInactiveWakesWhenFirstActivated) {
    Open([] {
        Roots roots;
        roots.push_back(Unborn("Sleeper", false));
        AddProbe(*roots.back());
        AddProbe(UnbornChild(*roots.back(), "Inner"));
        return roots;
    });
    // Inner's own flag is on, but its inactive parent holds it back too.
    Step(3);
    EXPECT_TRUE(Events().empty());
    GameObject& sleeper = At("Sleeper");

    sleeper.SetActive(true);
    // Waking happens inside SetActive, before any frame is stepped; only Start waits for the next
    // frame.
    EXPECT_EQ(Events(), (Strings{"Awake Sleeper", "OnEnable Sleeper", "Awake Inner", "OnEnable Inner"}));
    Events().clear();
    Step();
    EXPECT_EQ(Who("Start"), (Strings{"Sleeper", "Inner"}));
    EXPECT_EQ(Who("Update"), (Strings{"Sleeper", "Inner"}));

    Events().clear();
    sleeper.SetActive(false);
    EXPECT_EQ(Events(), (Strings{"OnDisable Sleeper", "OnDisable Inner"}));
    Step();
    EXPECT_EQ(Events().size(), 2u);  // no hooks while inactive

    Events().clear();
    sleeper.SetActive(true);
    EXPECT_EQ(Events(), (Strings{"OnEnable Sleeper", "OnEnable Inner"}));  // woken once only
    Step();
    EXPECT_TRUE(Who("Start").empty());
    EXPECT_EQ(Who("Update"), (Strings{"Sleeper", "Inner"}));
}

TEST_F(LifecycleTest, MovingAnObjectBetweenActiveAndInactiveParentsEnablesAndDisablesIt) {
    Open([] {
        Roots roots;
        roots.push_back(Unborn("Shelf", false));
        AddProbe(UnbornChild(*roots.back(), "Item"));
        roots.push_back(Unborn("Hand"));
        return roots;
    });
    GameObject& item = At("Shelf/Item");
    EXPECT_TRUE(item.activeSelf());
    EXPECT_FALSE(item.activeInHierarchy());
    EXPECT_TRUE(Events().empty());

    // A new parent changes activeInHierarchy, and the hooks run inside SetParent just as they do
    // inside SetActive. This is the item's first activation, so it also wakes here; the way back
    // to Shelf only disables it.
    item.transform().SetParent(&At("Hand").transform());
    EXPECT_TRUE(item.activeInHierarchy());
    EXPECT_EQ(Events(), (Strings{"Awake Item", "OnEnable Item"}));
    item.transform().SetParent(&At("Shelf").transform());
    EXPECT_FALSE(item.activeInHierarchy());
    EXPECT_EQ(Events(), (Strings{"Awake Item", "OnEnable Item", "OnDisable Item"}));
}

TEST_F(LifecycleTest, TheEnableFlagDrivesEnableAndDisableHooks) {
    Open([] {
        Roots roots;
        roots.push_back(Unborn("A"));
        AddProbe(*roots.back());
        return roots;
    });
    Step();
    GameObject& a = At("A");
    Probe& probe = *a.GetComponent<Probe>();
    EXPECT_TRUE(probe.isActiveAndEnabled());

    Events().clear();
    probe.SetEnabled(false);
    // The second call changes nothing and so logs nothing: the hooks follow a change of state, not
    // the call.
    probe.SetEnabled(false);
    EXPECT_EQ(Events(), (Strings{"OnDisable A"}));
    EXPECT_FALSE(probe.isActiveAndEnabled());
    Step();
    EXPECT_TRUE(Who("Update").empty());

    // A disabled component sees no activation changes of its object.
    a.SetActive(false);
    a.SetActive(true);
    EXPECT_EQ(Events(), (Strings{"OnDisable A"}));

    probe.SetEnabled(true);
    EXPECT_EQ(Events(), (Strings{"OnDisable A", "OnEnable A"}));
    Step();
    EXPECT_TRUE(Who("Start").empty());  // started once already
    EXPECT_EQ(Who("Update"), (Strings{"A"}));
}

TEST_F(LifecycleTest, StartRunsOnceAndOnlyForActiveEnabledComponents) {
    Open([] {
        Roots roots;
        roots.push_back(Unborn("Off"));
        AddProbe(*roots.back()).SetEnabled(false);
        roots.push_back(Unborn("Parked"));
        AddProbe(*roots.back());
        return roots;
    });
    // A disabled component wakes but is not enabled.
    EXPECT_EQ(Events(), (Strings{"Awake Off", "Awake Parked", "OnEnable Parked"}));
    GameObject& parked = At("Parked");
    // Parked has been woken and enabled but has had no frame, so its Start is still owed. It must
    // wait until the object is active again, and neither run meanwhile nor get lost.
    parked.SetActive(false);  // before its first frame
    Events().clear();
    Step(2);
    EXPECT_TRUE(Events().empty());

    At("Off").GetComponent<Probe>()->SetEnabled(true);
    parked.SetActive(true);
    EXPECT_EQ(Events(), (Strings{"OnEnable Off", "OnEnable Parked"}));
    Events().clear();
    Step();
    EXPECT_EQ(Who("Start"), (Strings{"Off", "Parked"}));
    EXPECT_LT(IndexOf("Start Parked"), IndexOf("Update Off"));

    At("Off").GetComponent<Probe>()->SetEnabled(false);
    At("Off").GetComponent<Probe>()->SetEnabled(true);
    parked.SetActive(false);
    parked.SetActive(true);
    // Drops the hooks of the four toggles above, so the step shows only whether a second Start
    // follows.
    Events().clear();
    Step();
    EXPECT_TRUE(Who("Start").empty());
}

TEST_F(LifecycleTest, ComponentsAddedDuringAFrameStartOnTheNextOne) {
    Open([] {
        Roots roots;
        roots.push_back(Unborn("Spawner"));
        AddProbe(*roots.back()).onUpdate = [](Probe& self) {
            // Without this check each frame would add two more probes.
            if (engine::Time::frameCount() != 0) return;
            AddProbe(*GameObject::Create("Spawned"));
            AddProbe(self.gameObject(), "Added");
        };
        return roots;
    });
    Events().clear();
    Step();
    // Both new probes wake inside the running Update but miss the rest of the frame: they get no
    // Update or LateUpdate before their Start in the next one.
    EXPECT_EQ(Events(), (Strings{"Start Spawner", "FixedUpdate Spawner", "Update Spawner", "Awake Spawned",
                                 "OnEnable Spawned", "Awake Added", "OnEnable Added", "LateUpdate Spawner"}));

    Events().clear();
    Step();
    EXPECT_EQ(Who("Start"), (Strings{"Spawned", "Added"}));
    EXPECT_EQ(Events().front(), "Start Spawned");
    // Added sits on Spawner's own object yet runs after Spawned: the late ones line up in the
    // order they woke, not by their place in the tree.
    EXPECT_EQ(Who("Update"), (Strings{"Spawner", "Spawned", "Added"}));
    EXPECT_EQ(Who("LateUpdate"), (Strings{"Spawner", "Spawned", "Added"}));
}

// --- order of one frame ------------------------------------------------------------

class Pinger : public Probe {
public:
    void Ping() { Record("Invoke " + Label()); }
};
// Invoke names the method by a string, which must match the name registered here. The comma
// expression yields true, so the registration runs as the initializer of a constant, before the
// tests.
const bool pingerRegistered =
    (engine::RegisterType<Pinger>("TestPinger").Base<Probe>().Method("Ping", &Pinger::Ping), true);

// Has no end of its own and runs until it is stopped from outside. The label is taken by value
// because a coroutine outlives the call that started it, and a reference could dangle.
engine::Routine RecordEachFrame(std::string label) {
    for (;;) {
        Record("Routine " + label);
        co_await engine::NextFrame{};
    }
}

class SystemProbe : public engine::FrameSystem {
public:
    void Input() override { Record("Input"); }
    void PhysicsStep(float) override { Record("PhysicsStep"); }
    void Animate(float) override { Record("Animate"); }
    void Render() override { Record("Render"); }
    void SceneUnloading(engine::Scene& scene) override { Record("SceneUnloading " + scene.name()); }
};

// Keeps a system registered for the length of a scope. The engine is handed a raw pointer, so
// declare this after the system: locals go in reverse order, and the system is then removed before
// it dies, even when a failed ASSERT leaves the test early.
struct AttachedSystem {
    engine::Engine& engine;
    engine::FrameSystem* system;
    AttachedSystem(engine::Engine& e, engine::FrameSystem* s) : engine(e), system(s) { engine.AddSystem(system); }
    ~AttachedSystem() { engine.RemoveSystem(system); }
};

TEST_F(LifecycleTest, OneFrameRunsItsStagesInOrder) {
    SystemProbe systemProbe;
    AttachedSystem attached(engine, &systemProbe);
    engine.scenes().SetBuildList({
        {"First", "",
         [] {
             Roots roots;
             roots.push_back(Unborn("P"));
             Pinger* p = roots.back()->AddComponent<Pinger>();
             // Set while the object is unborn; after the load it would be too late for Awake.
             p->onAwake = [](Probe& self) { self.StartRoutine(RecordEachFrame("P")); };
             p->onLateUpdate = [](Probe&) {
                 // LateUpdate of frame 0 is past that frame's start and update stages, so Fresh
                 // wakes now and gets its Start in frame 1.
                 if (engine::Time::frameCount() == 0) AddProbe(*GameObject::Create("Fresh"));
             };
             p->onUpdate = [](Probe& self) {
                 if (engine::Time::frameCount() != 1) return;
                 // Three requests made during Update, none carried out on the spot: Ping runs
                 // after the routines even with a delay of 0, V goes after Render and so still
                 // gets its LateUpdate, and the scene change comes last.
                 self.Invoke("Ping", 0.0f);
                 engine::Object::Destroy(GameObject::Find("V"));
                 engine::SceneManager::LoadScene(1);
             };
             roots.push_back(Unborn("V"));
             AddProbe(*roots.back());
             return roots;
         }},
        {"Second", "",
         [] {
             Roots roots;
             roots.push_back(Unborn("N"));
             AddProbe(*roots.back());
             return roots;
         }},
    });
    ASSERT_TRUE(engine.scenes().LoadNow(0));
    Step();
    Events().clear();
    Step();  // frame 1: two physics steps at 1/30 s frames
    // The unload disables both P and Fresh before it destroys either, so in OnDisable the other
    // components of the scene have not had their destruction hook yet. N wakes at the end of this
    // frame and starts in the next.
    EXPECT_EQ(Events(), (Strings{
                            "Input",
                            "Start Fresh",
                            "FixedUpdate P", "FixedUpdate V", "FixedUpdate Fresh", "PhysicsStep",
                            "FixedUpdate P", "FixedUpdate V", "FixedUpdate Fresh", "PhysicsStep",
                            "Update P", "Update V", "Update Fresh",
                            "Routine P",
                            "Invoke P",
                            "Animate",
                            "LateUpdate P", "LateUpdate V", "LateUpdate Fresh",
                            "Render",
                            "OnDisable V", "OnDestroy V",
                            "SceneUnloading First",
                            "OnDisable P", "OnDisable Fresh", "OnDestroy P", "OnDestroy Fresh",
                            "Awake N", "OnEnable N",
                        }));
    Events().clear();
    Step();
    // The system belongs to the engine, not to a scene, and goes on logging; the routine of P is
    // gone with P.
    EXPECT_EQ(Events(), (Strings{"Input", "Start N", "FixedUpdate N", "PhysicsStep", "FixedUpdate N", "PhysicsStep",
                                 "Update N", "Animate", "LateUpdate N", "Render"}));
}

TEST_F(LifecycleTest, APriorityTypeWakesAndRunsBeforeOthersWhateverItsPlace) {
    Open([] {
        Roots roots;
        roots.push_back(Unborn("A"));
        AddProbe(*roots.back());
        roots.push_back(Unborn("B"));
        AddProbe(*roots.back());
        UnbornChild(*roots.back(), "C").AddComponent<EarlyProbe>();
        roots.push_back(Unborn("D"));
        roots.back()->AddComponent<EarlyProbe>();
        return roots;
    });
    // Priority decides first, and hierarchy order only among equals: C before D, A before B. A
    // child can therefore wake before its parent, as the probe on C does before the one on B.
    EXPECT_EQ(Events(), (Strings{"Awake C", "OnEnable C", "Awake D", "OnEnable D", "Awake A", "OnEnable A",
                                 "Awake B", "OnEnable B"}));
    Step();
    EXPECT_EQ(Who("Start"), (Strings{"C", "D", "A", "B"}));
    EXPECT_EQ(Who("Update"), (Strings{"C", "D", "A", "B"}));

    // One made later still runs before the others.
    GameObject::Create("E")->AddComponent<EarlyProbe>();
    Events().clear();
    Step();
    // E goes behind C and D, which share its priority, but ahead of A and B, which woke long
    // before it.
    EXPECT_EQ(Who("Update"), (Strings{"C", "D", "E", "A", "B"}));
    EXPECT_EQ(Who("LateUpdate"), (Strings{"C", "D", "E", "A", "B"}));
}

TEST_F(LifecycleTest, OnlyWokenComponentsGetTheDestructionHook) {
    Open([] {
        Roots roots;
        roots.push_back(Unborn("Woken"));
        AddProbe(*roots.back());
        roots.push_back(Unborn("Disabled"));
        AddProbe(*roots.back()).SetEnabled(false);
        roots.push_back(Unborn("Sleeper", false));
        AddProbe(*roots.back());
        return roots;
    });
    Step();
    Events().clear();
    for (const char* name : {"Woken", "Disabled", "Sleeper"}) engine::Object::Destroy(&At(name));
    Step();
    // Disabled woke with the scene but was not enabled, so it gets OnDestroy without OnDisable.
    // Sleeper never woke and gets neither.
    EXPECT_EQ(Who("OnDisable"), (Strings{"Woken"}));
    EXPECT_EQ(Who("OnDestroy"), (Strings{"Woken", "Disabled"}));
    EXPECT_TRUE(engine.activeScene()->roots().empty());
}


// A routine that notes when its frame goes, which is when it is stopped.
struct NoteWhenGone {
    std::string label;
    ~NoteWhenGone() { Record("Routine gone " + label); }
};
// The loop has no end, so the note goes only when the suspended coroutine is destroyed along with
// its locals. The note is made once the body runs, so a record also proves that the routine had
// begun.
engine::Routine WaitForever(std::string label) {
    NoteWhenGone note{std::move(label)};
    for (;;) co_await engine::NextFrame{};
}

// Destroyed alone, with its tree or with its scene, a component goes the
// same way: routines stopped and delayed calls cancelled, then its disable
// hook, then its destruction hook while refs to it still hold, then the
// refs are unset.
TEST_F(LifecycleTest, AComponentGoesTheSameWayAloneWithItsTreeOrWithItsScene) {
    struct Case {
        const char* what;
        std::function<void()> destroy;
    };
    // The paths are looked up inside the lambdas because each pass opens a new scene with new
    // objects.
    const Case cases[] = {
        {"alone", [this] { engine::Object::Destroy(At("Holder/Part").GetComponent<Pinger>()); }},
        {"with its tree", [this] { engine::Object::Destroy(&At("Holder")); }},
        {"with its scene", [this] { engine.CloseScene(*engine.activeScene()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open([] {
            Roots roots;
            roots.push_back(Unborn("Holder"));
            roots.back()->AddComponent<Pinger>();
            UnbornChild(*roots.back(), "Part").AddComponent<Pinger>();
            return roots;
        });
        Step();
        Pinger& part = *At("Holder/Part").GetComponent<Pinger>();
        // The destruction callback below captures this local by reference, so the component has to
        // be gone before the pass ends; the five steps see to that.
        engine::Ref<Pinger> ref(&part);
        part.StartRoutine(WaitForever("Part"));
        // A delay of 0.1 s is three frames of 1/30 s. Five frames are stepped after the
        // destruction, so a Ping that was not cancelled would have time to show in the log.
        part.Invoke("Ping", 0.1f);
        // Asked from inside the disable hook, so "Cancelled Part" in the log means the delayed
        // call was already gone by then. The next callback likewise asks the reference inside the
        // destruction hook, where it must still be set.
        part.onDisable = [](Probe& self) { Record(self.IsInvoking("Ping") ? "Invoking Part" : "Cancelled Part"); };
        part.onDestroy = [&ref](Probe&) { Record(ref ? "Ref set Part" : "Ref unset Part"); };
        Events().clear();

        c.destroy();
        Step(5);
        EXPECT_FALSE(ref);
        // Part may still get hooks of a running frame, depending on how it is destroyed. They are
        // left out of the comparison, so one expected list serves all three cases.
        const Strings frameHooks{"FixedUpdate Part", "Update Part", "LateUpdate Part"};
        Strings going;
        // Keeps only the events of Part; in the tree and scene cases Holder goes too and logs its
        // own.
        for (const std::string& event : Events())
            if (event.find(" Part") != std::string::npos &&
                std::find(frameHooks.begin(), frameHooks.end(), event) == frameHooks.end())
                going.push_back(event);
        EXPECT_EQ(going, (Strings{"Routine gone Part", "OnDisable Part", "Cancelled Part", "OnDestroy Part",
                                  "Ref set Part"}));
        EXPECT_TRUE(Who("Invoke").empty());
    }
}

}  // namespace
}  // namespace coretest
