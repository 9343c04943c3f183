/*
 * Extends the fixture to the shipped assets: the constructor loads their build list, so LoadScene
 * can find scenes by name, and the other helpers tap, wait and look objects up.
 */
#include "tests/game_flow/shipped_scene_harness.h"

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/input/scripted_input.h"

namespace flowtest {

// Uses EXPECT because ASSERT returns from the function, which a constructor does not allow.
ShippedSceneTest::ShippedSceneTest() : FlowTest(SNAPJAW_ASSETS) {
    std::string error;
    EXPECT_TRUE(engine.scenes().LoadBuildList("scenes/build.json", error)) << error;
}

void ShippedSceneTest::LoadScene(const std::string& name) {
    int index = engine.scenes().IndexOf(name);
    ASSERT_GE(index, 0) << name;
    Load(index);
}

void ShippedSceneTest::Tap(const std::string& path) {
    auto script = std::make_unique<engine::ScriptedInput>();
    std::string error;
    // Just ahead of the current time, so the tap falls due within the next frame.
    double at = engine.time().unscaledTime + 0.001;
    ASSERT_TRUE(script->Parse("{\"t\":" + std::to_string(at) + ",\"op\":\"tap\",\"at\":\"" + path + "\"}\n", "tap",
                              error))
        << error;
    // Kept because ownership moves to the host's input, while the failure count is read after the
    // frames.
    engine::ScriptedInput* raw = script.get();
    host.input().AddSource(std::move(script));
    Step(3);
    EXPECT_EQ(raw->failures(), 0) << path;
}

void ShippedSceneTest::Wait(double seconds) {
    // The small margin keeps rounding in the summed frame times from costing an extra frame.
    double until = engine.time().scaledTime + seconds - 1e-6;
    while (engine.time().scaledTime < until) Step();
}

engine::GameObject* ShippedSceneTest::Object(const std::string& path) const {
    for (auto& scene : engine.openScenes())
        if (engine::GameObject* object = scene->Find(path)) return object;
    return nullptr;
}

bool ShippedSceneTest::Shown(const std::string& path) const {
    engine::GameObject* object = Object(path);
    // A missing object counts as not shown, as does one below an inactive parent.
    return object && object->activeInHierarchy();
}

}  // namespace flowtest
