/*
 * Supplies what the core tests share: types registered under test names, a log of hook calls, and
 * a fixture that opens scenes, steps frames and finds objects by path. Probes write each hook to
 * the log as the hook's name, a space and their label, and Who and IndexOf search those lines for
 * who was called and in what order. The log and the list of live probes are static and outlast
 * each engine, so the fixture empties the log when it is built and strips the probes of their
 * callbacks at the end.
 */
#include "tests/platform/core/engine_harness.h"

#include <algorithm>

#include "platform/core/type_registry.h"

namespace coretest {

namespace {
// The constant exists only so that its initialiser runs the registrations, without any test having
// to call them.
const bool registered = [] {
    engine::RegisterType<Probe>("TestProbe");
    engine::RegisterType<EarlyProbe>("TestEarlyProbe").Base<Probe>().Priority(-100);
    engine::RegisterType<Marker>("TestMarker").Field("id", &Marker::id);
    engine::RegisterType<SharedData>("TestData").Field("level", &SharedData::level).Field("title", &SharedData::title);
    engine::RegisterEnum<Mode>({{"Idle", 0}, {"Run", 1}, {"Jump", 2}});
    // These names are the keys that data files use and that error lines quote, so renaming one
    // breaks the files.
    engine::RegisterType<Settings>("TestSettings")
        .Field("count", &Settings::count)
        .Field("speed", &Settings::speed)
        .Field("flag", &Settings::flag)
        .Field("label", &Settings::label)
        .Field("mode", &Settings::mode)
        .Field("offset", &Settings::offset)
        .Field("steps", &Settings::steps)
        .Field("target", &Settings::target)
        .Field("marker", &Settings::marker)
        .Field("data", &Settings::data);
    return true;
}();
}  // namespace

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

void Record(std::string event) { Events().push_back(std::move(event)); }

std::vector<std::string> Who(const std::string& hook) {
    std::vector<std::string> labels;
    // With the space included, a hook does not match a longer one that begins with the same
    // letters.
    const std::string prefix = hook + " ";
    for (const std::string& event : Events())
        if (event.compare(0, prefix.size(), prefix) == 0) labels.push_back(event.substr(prefix.size()));
    return labels;
}

int IndexOf(const std::string& event) {
    auto& events = Events();
    auto it = std::find(events.begin(), events.end(), event);
    // Finds the first occurrence only. The -1 for a missing event is below every real index, so a
    // test of order should also check that both events happened.
    return it == events.end() ? -1 : static_cast<int>(it - events.begin());
}

Probe::Probe(std::string name) : label(std::move(name)) { Live().push_back(this); }

Probe::~Probe() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::vector<Probe*>& Probe::Live() {
    static std::vector<Probe*> live;
    return live;
}

void Probe::ClearCallbacks() {
    onAwake = onEnable = onStart = onFixedUpdate = onUpdate = onLateUpdate = onDisable = onDestroy = nullptr;
}

void Probe::Hook(const char* hook, const std::function<void(Probe&)>& then) {
    // Recorded before the callback, so whatever the callback sets off comes later in the log.
    Record(std::string(hook) + " " + Label());
    if (then) {
        auto call = then;  // the callback may replace itself
        call(*this);
    }
}

std::unique_ptr<GameObject> Unborn(std::string name, bool active) {
    auto object = std::make_unique<GameObject>(std::move(name));
    object->SetActive(active);
    return object;
}

GameObject& UnbornChild(GameObject& parent, std::string name, bool active) {
    return parent.AddChild(Unborn(std::move(name), active));
}

Probe& AddProbe(GameObject& object, std::string label) { return *object.AddComponent<Probe>(std::move(label)); }

EngineTest::EngineTest() { Events().clear(); }

// Callbacks capture the test's locals; the engine outlives them and runs
// disable and destruction hooks when it closes its scenes.
void EngineTest::TearDown() {
    for (Probe* probe : Probe::Live()) probe->ClearCallbacks();
}

engine::Scene& EngineTest::Open(std::function<Roots()> make, std::string name) {
    // The empty path leaves the builder as the source of the scene; it hands over unborn roots.
    engine.scenes().SetBuildList({{std::move(name), "", std::move(make)}});
    // An ASSERT cannot be used in a function that returns a value, so a failed load is noted and
    // the test goes on.
    EXPECT_TRUE(engine.scenes().LoadNow(0));
    return *engine.activeScene();
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
}

GameObject& EngineTest::At(const std::string& path) {
    for (auto& scene : engine.openScenes())
        if (GameObject* found = scene->Find(path)) return *found;
    ADD_FAILURE() << "no object at " << path;
    // A reference has to be returned, so the failed test goes on with this object. All failed
    // lookups share it, including any changes made to it.
    static GameObject missing("missing");
    return missing;
}

}  // namespace coretest
