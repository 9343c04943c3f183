#pragma once
// Scenes of the presentation tests, written as JSON in the test: the spine
// comes first (a GameController, whose first frame asks for Home, and the
// "Registry" with its RefrenceManager and GlobalEventSystem), then the
// test's own objects. The engine host is a headless run's on the reference
// screen (1080 x 1920), assets from assets/, settings in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_flow/global_event_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/host/engine_host.h"
#include "tests/support/game_services.h"

namespace presentationtest {

class SceneTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 30.0;

    SceneTest();

    /// Opens a scene of the spine and `objects` (the text of JSON objects,
    /// comma-separated) at once; fails the test on any error in its data.
    void Open(const std::string& objects);
    /// Opens it again: the same objects, a fresh scene.
    void Reopen();
    /// Runs frames of kFrame.
    void Step(int frames = 1);
    /// Runs frames until `seconds` more game time has passed.
    void StepSeconds(double seconds);

    static engine::GameObject& At(const std::string& path);
    template <class T>
    static T& Get(const std::string& path) {
        T* component = At(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    static GlobalEventSystem& Hub();

    testsupport::GameServices services;
    engine::EngineHost host{engine::HostSetup(SNAPJAW_ASSETS)};
    engine::Engine& engine = host.engine();
    /// Errors met while reading the last scene.
    std::vector<std::string> readErrors;

private:
    std::string sceneText;
};

}  // namespace presentationtest
