/*
 * Builds the JSON scene for a test and drives the engine by fixed frames. The constructor
 * registers one scene whose text is fetched through a callback; Open fills in that text and Reopen
 * loads it, so Open must come before Reopen or any lookup of objects.
 */
#include "tests/presentation/scene_harness.h"

#include "game_flow/refrence_manager.h"
#include "platform/core/scene_manager.h"
#include "tests/support/json_scene.h"

namespace presentationtest {

namespace {
const char* const kSpine = R"(
    { "name": "GameController", "components": [ { "type": "GameController" } ] },
    { "name": "Registry", "components": [
        { "type": "RefrenceManager", "globalEventSystem": { "ref": "Registry#GlobalEventSystem" } },
        { "type": "GlobalEventSystem" } ] })";
}  // namespace

SceneTest::SceneTest() {
    engine.scenes().SetBuildList({testsupport::JsonScene("Presentation", [this] { return sceneText; }, readErrors)});
}

void SceneTest::Open(const std::string& objects) {
    // The comma is added only when there are objects, since JSON allows none after the last
    // element.
    sceneText = std::string(R"({ "objects": [)") + kSpine + (objects.empty() ? "" : ",") + objects + "] }";
    Reopen();
}

void SceneTest::Reopen() {
    readErrors.clear();
    ASSERT_TRUE(engine.scenes().LoadNow(0));
    ASSERT_EQ(readErrors, std::vector<std::string>{});
}

void SceneTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
}

void SceneTest::StepSeconds(double seconds) {
    // The small margin absorbs rounding in the summed frame times, which could otherwise cost one
    // extra frame.
    const double end = engine.time().scaledTime + seconds;
    while (engine.time().scaledTime < end - 1e-9) engine.Frame(kFrame);
}

engine::GameObject& SceneTest::At(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
}

GlobalEventSystem& SceneTest::Hub() { return *RefrenceManager::instance->globalEventSystem; }

}  // namespace presentationtest
