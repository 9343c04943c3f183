#pragma once
// Scenario helpers for the render and camera tests: a fixture with an engine
// host (assets root = the fixtures folder, a 1000 x 500 screen) drawing to a
// backend that copies what each frame asked to draw, plus small meshes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/host/engine_host.h"
#include "platform/render/mesh.h"
#include "platform/render/render_backend.h"

namespace rendertest {

using engine::GameObject;
using engine::Vector3;

struct SeenDraw {
    std::string object;
    std::string material;
    int queue = 0;
    float viewDepth = 0.0f;
    std::uint32_t indexStart = 0;
    bool hasBlock = false;
    engine::Color blockColor;
    std::size_t skinCount = 0;
};

struct SeenView {
    std::string camera;
    std::vector<SeenDraw> opaque;
    std::vector<SeenDraw> transparent;
    std::vector<engine::ParticleVertex> particles;
    std::vector<engine::TrailVertex> trails;
};

/// Keeps a copy of the last frame, by value.
class CapturingBackend : public engine::RenderBackend {
public:
    void Submit(const engine::RenderFrame& frame) override;

    int frames = 0;
    std::vector<SeenView> views;
    engine::SceneLighting lighting;
    std::vector<engine::DirectionalLight> lights;
    std::vector<engine::ScreenOverlay> overlays;
};

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kScreenWidth = 1000;
    static constexpr int kScreenHeight = 500;

    RenderTest();
    ~RenderTest() override;

    /// An active object in the test scene.
    GameObject* Make(const std::string& name, const Vector3& position = Vector3::zero(),
                     engine::Transform* parent = nullptr);
    /// Frames of 1/30 s.
    void Step(int frames = 1);

    /// The mesh generator's unit cube centred on the origin (one submesh),
    /// kept by the asset database as "meshes/<name>".
    engine::Mesh* Cube(const std::string& name = "cube");
    /// A mesh with `submeshes` submeshes of one triangle each.
    engine::Mesh* Triangles(int submeshes, const std::string& name = "triangles");
    engine::Material* AddMaterial(const std::string& name, engine::ShaderKind shader = engine::ShaderKind::Lit);

    CapturingBackend backend;  // outlives the host
    engine::EngineHost host{Drawing(backend)};
    engine::Engine& engine = host.engine();

private:
    static engine::HostSetup Drawing(CapturingBackend& backend);
};

}  // namespace rendertest
