#pragma once
// Scenes drawn for real: a hidden 120 x 160 window whose middle 90 x 160 is
// the game's rectangle (black bars left and right), and an engine host
// drawing with the GL backend, with a test scene. Without a display the
// tests skip, saying why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/host/engine_host.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_render_backend.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "tests/platform/render/gl/hidden_gl_window.h"

namespace gltest {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

/// One read-back frame of the game rectangle.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first

    /// The pixel at screen pixel (x, y), origin bottom left (as Camera's screen points).
    Color Pixel(int x, int y) const;
    /// The pixel at a viewport point ((0, 0) bottom left, (1, 1) top right).
    Color At(float u, float v) const;
};

class GlRenderTest : public ::testing::Test {
protected:
    static constexpr int kWindowWidth = 120;
    static constexpr int kWindowHeight = 160;
    static constexpr int kViewportX = 15;
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;
    static constexpr Color kBackground = Color(0.2f, 0.4f, 0.6f, 1.0f);

    GlRenderTest();
    ~GlRenderTest() override;
    void SetUp() override;

    GameObject* Make(const std::string& name, const Vector3& position = Vector3::zero(),
                     engine::Transform* parent = nullptr);
    /// Looking along +z from (0, 0, z), clearing to kBackground.
    engine::Camera* MakeCamera(float z = -5.0f);
    /// A white light of intensity 1 travelling along `direction`.
    void MakeSun(const Vector3& direction = Vector3::forward());
    /// The mesh generator's unit cube (flat faces), with its normals or without.
    engine::Mesh* Cube(const std::string& name, bool withNormals);
    engine::Material* AddMaterial(const std::string& name, engine::ShaderKind shader, const Color& color);
    engine::MeshRenderer* Place(const std::string& name, const Vector3& position, engine::Mesh* mesh,
                                engine::Material* material, float scale = 1.0f);
    /// Steps one frame of 1/30 s (which draws it) and reads the game rectangle back.
    Image Capture();

    HiddenGlWindow window;
    engine::GlRenderBackend backend;  // made ready in SetUp
    engine::EngineHost host{Drawing(backend)};
    engine::Engine& engine = host.engine();
    engine::Camera* camera = nullptr;

private:
    static engine::HostSetup Drawing(engine::GlRenderBackend& backend);
};

/// Channel by channel within `tolerance`.
::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance = 0.05f);

}  // namespace gltest
