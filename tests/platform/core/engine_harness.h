#pragma once
// Scenario helpers for the engine core tests: a probe component that writes
// every lifecycle hook it gets into one shared event log ("Awake A",
// "Update A", ...), a few registered test types, and a fixture that owns the
// engine (assets root = the fixtures folder) and steps frames of 1/30 s.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/vector3.h"

namespace coretest {

using engine::GameObject;
using Roots = std::vector<std::unique_ptr<GameObject>>;

/// Every hook call of every probe, in order.
std::vector<std::string>& Events();
void Record(std::string event);
/// The labels that got `hook`, in order: Who("Update") == {"A", "B"}.
std::vector<std::string> Who(const std::string& hook);
/// Position of the first event equal to `event`, -1 when absent.
int IndexOf(const std::string& event);

/// Logs each hook as "<Hook> <label>", then runs the matching callback.
class Probe : public engine::Component {
public:
    explicit Probe(std::string name = {});
    ~Probe() override;

    /// Name in the log; the object's name when empty.
    std::string label;
    std::function<void(Probe&)> onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable,
        onDestroy;

    std::string Label() const { return label.empty() ? name() : label; }
    void ClearCallbacks();
    /// Every probe alive, so the fixture can drop callbacks before the engine goes.
    static std::vector<Probe*>& Live();

    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { Hook("OnEnable", onEnable); }
    void Start() override { Hook("Start", onStart); }
    void FixedUpdate() override { Hook("FixedUpdate", onFixedUpdate); }
    void Update() override { Hook("Update", onUpdate); }
    void LateUpdate() override { Hook("LateUpdate", onLateUpdate); }
    void OnDisable() override { Hook("OnDisable", onDisable); }
    void OnDestroy() override { Hook("OnDestroy", onDestroy); }

private:
    void Hook(const char* hook, const std::function<void(Probe&)>& then);
};

/// A probe of a type registered with priority -100.
class EarlyProbe : public Probe {
public:
    using Probe::Probe;
};

/// A plain component for look-ups by type.
class Marker : public engine::Component {
public:
    int id = 0;
};

/// A data asset type ("TestData").
class SharedData : public engine::Asset {
public:
    int level = 0;
    std::string title;
};

enum class Mode { Idle, Run, Jump };

/// A component with one stored field of each common kind ("TestSettings").
class Settings : public engine::Component {
public:
    int count = 1;
    float speed = 2.0f;
    bool flag = false;
    std::string label = "default";
    Mode mode = Mode::Idle;
    engine::Vector3 offset;
    std::vector<int> steps;
    engine::Ref<GameObject> target;
    engine::Ref<Marker> marker;
    engine::Ref<SharedData> data;
};

/// An unborn object named `name`.
std::unique_ptr<GameObject> Unborn(std::string name, bool active = true);
/// Hangs a new unborn child under an unborn parent and answers it.
GameObject& UnbornChild(GameObject& parent, std::string name, bool active = true);
/// The label is set before the probe wakes (at once on an active scene object).
Probe& AddProbe(GameObject& object, std::string label = {});

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 30.0;

    EngineTest();
    void TearDown() override;

    /// Makes `make` the only scene of the build list and loads it at once.
    engine::Scene& Open(std::function<Roots()> make, std::string name = "Test");
    void Step(int frames = 1);
    /// The object at `path` in the open scenes, active or not.
    GameObject& At(const std::string& path);

    engine::Engine engine{engine::EngineConfig{SNAPJAW_FIXTURES}};
};

/// EXPECT_TRUE(Near(a, b)) names both vectors when they differ.
inline ::testing::AssertionResult Near(const engine::Vector3& a, const engine::Vector3& b, float tolerance = 1e-4f) {
    if (engine::Vector3::Distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not near (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

}  // namespace coretest
