// Frames per second of the real game scene in a hidden 540 x 960 window:
// the game scene of the build list with its home screen UI (canvas, coin
// bar, shop, settings) and level, plus 300 lit objects along the track in
// four materials, drawn by the OpenGL backend with the UI layer on top.
// glFinish after every frame, so the figure holds the GPU's work (Mesa's
// software renderer under Xvfb here). The game's own frame-rate cap is not
// applied: frames run back to back. Without a display it says so and
// exits 0.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/host/engine_host.h"
#include "platform/render/gl/gl_render_backend.h"
#include "platform/render/gl/gl_ui_layer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_generator.h"
#include "platform/render/mesh_renderer.h"
#include "tests/platform/render/gl/hidden_gl_window.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kObjects = 300;
constexpr int kWarmUpFrames = 60;
constexpr int kTimedFrames = 300;

/// 300 crates and rocks on both banks of the runway, in four materials.
void AddLitObjects(engine::Engine& running) {
    engine::AssetDatabase& assets = running.assets();
    engine::MeshGenerator crate;
    crate.Add(engine::BoxShape{{1, 1, 1}, 0.0f, 2}, engine::Color(0.8f, 0.5f, 0.3f));
    engine::Mesh* crateMesh = crate.AddAsset(assets, "meshes/bench_crate");
    engine::MeshGenerator rock;
    rock.Add(engine::SphereShape{0.6f, 8, 5}, engine::Color(0.55f, 0.6f, 0.65f));
    engine::Mesh* rockMesh = rock.AddAsset(assets, "meshes/bench_rock");
    engine::Material* materials[4];
    const engine::Color tints[4] = {engine::Color::white(), engine::Color(1, 0.9f, 0.8f), engine::Color(0.8f, 1, 0.8f),
                                    engine::Color(0.9f, 0.9f, 1)};
    for (int i = 0; i < 4; ++i) {
        auto material = std::make_unique<engine::Material>("bench_" + std::to_string(i));
        material->SetColor(tints[i]);
        materials[i] = static_cast<engine::Material*>(
            assets.Add("materials/bench_" + std::to_string(i), std::move(material)));
    }
    for (int i = 0; i < kObjects; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Lit" + std::to_string(i));
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        object->transform().SetPosition({side * (4.5f + static_cast<float>(i % 5)), 0.3f, static_cast<float>(i / 2) * 0.7f});
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->mesh = i % 3 == 0 ? rockMesh : crateMesh;
        renderer->SetSharedMaterial(materials[i % 4]);
    }
}

}  // namespace

int main() {
    gltest::HiddenGlWindow window;
    std::string error;
    if (!window.Open(kWidth, kHeight, error)) {
        std::printf("game_fps_bench: no GL window (%s); run it under xvfb-run. Nothing measured.\n", error.c_str());
        return 0;
    }
    std::printf("GL: %s, %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    engine::GlRenderBackend backend;
    engine::GlUiLayer uiLayer;
    if (!backend.Init(error) || !uiLayer.Init(error)) {
        std::printf("game_fps_bench: %s\n", error.c_str());
        return 1;
    }
    backend.AddLayer(&uiLayer);
    backend.SetViewport(0, 0, kWidth, kHeight);

    // The game's engine, drawing with GL.
    engine::HostSetup setup(SNAPJAW_SOURCE_ASSETS, kWidth, kHeight);
    setup.backends.render = &backend;
    engine::EngineHost host(std::move(setup));
    engine::Engine& running = host.engine();

    if (!running.scenes().LoadBuildList("scenes/build.json", error) ||
        !running.scenes().LoadNow(running.scenes().IndexOf("Game"))) {
        std::printf("game_fps_bench: cannot load the game scene: %s\n", error.c_str());
        return 1;
    }
    running.Frame(1.0 / 30.0);
    AddLitObjects(running);

    for (int i = 0; i < kWarmUpFrames; ++i) {
        running.Frame(1.0 / 30.0);
        glFinish();
    }
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kTimedFrames; ++i) {
        running.Frame(1.0 / 30.0);
        glFinish();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("game scene + %d lit objects + UI   %8.1f fps  %4d draw calls (UI %d)\n", kObjects,
                kTimedFrames / took.count(), backend.drawCalls(), uiLayer.drawCalls());
    return 0;
}
