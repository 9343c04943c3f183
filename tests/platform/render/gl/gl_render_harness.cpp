#include "tests/platform/render/gl/gl_render_harness.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace gltest {

Color Image::Pixel(int x, int y) const {
    x = x < 0 ? 0 : (x >= width ? width - 1 : x);
    y = y < 0 ? 0 : (y >= height ? height - 1 : y);
    const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) * 4;
    return Color(rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f);
}

Color Image::At(float u, float v) const {
    return Pixel(static_cast<int>(u * static_cast<float>(width)), static_cast<int>(v * static_cast<float>(height)));
}

::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance) {
    const float channels[3] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b};
    for (float d : channels)
        if (std::fabs(d) > tolerance)
            return ::testing::AssertionFailure() << "colour " << actual.ToHex() << " is not near " << expected.ToHex();
    return ::testing::AssertionSuccess();
}

GlRenderTest::GlRenderTest() {
    engine.CreateScene("Test");
    engine.AddSystem(&input);
    engine.AddSystem(&render);
    engine::RenderSettings::ResetToDefaults();
    engine::Random::InitState(0);
}

GlRenderTest::~GlRenderTest() = default;

void GlRenderTest::SetUp() {
    std::string error;
    if (!window.Open(kWindowWidth, kWindowHeight, error)) GTEST_SKIP() << "no GL window: " << error;
    ASSERT_TRUE(backend.Init(error)) << error;
    backend.SetViewport(kViewportX, 0, kWidth, kHeight);
}

GameObject* GlRenderTest::Make(const std::string& name, const Vector3& position, engine::Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetPosition(position);
    return object;
}

engine::Camera* GlRenderTest::MakeCamera(float z) {
    camera = Make("Camera", {0, 0, z})->AddComponent<engine::Camera>();
    camera->backgroundColor = kBackground;
    return camera;
}

void GlRenderTest::MakeSun(const Vector3& direction) {
    GameObject* sun = Make("Sun");
    sun->transform().SetForward(direction);
    sun->AddComponent<engine::Light>();
}

engine::Mesh* GlRenderTest::Cube(const std::string& name, bool withNormals) {
    auto mesh = std::make_unique<engine::Mesh>(name);
    std::vector<Vector3> corners;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> triangles;
    // Per face: its normal and two axes such that a, a+u, a+u+v, a+v run
    // clockwise seen from outside.
    const Vector3 faces[6][3] = {
        {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const auto& face : faces) {
        const Vector3 n = face[0], u = face[1], v = face[2];
        const Vector3 a = n * 0.5f - u * 0.5f - v * 0.5f;
        const auto base = static_cast<std::uint32_t>(corners.size());
        for (const Vector3& corner : {a, a + u, a + u + v, a + v}) {
            corners.push_back(corner);
            normals.push_back(n);
        }
        for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(base + index);
    }
    mesh->SetVertices(corners);
    if (withNormals) mesh->SetNormals(normals);
    mesh->SetTriangles(triangles);
    return static_cast<engine::Mesh*>(engine.assets().Add("meshes/" + name + ".json", std::move(mesh)));
}

engine::Material* GlRenderTest::AddMaterial(const std::string& name, engine::ShaderKind shader, const Color& color) {
    auto* material = static_cast<engine::Material*>(
        engine.assets().Add("materials/" + name + ".json", std::make_unique<engine::Material>(name, shader)));
    material->SetColor(color);
    return material;
}

engine::MeshRenderer* GlRenderTest::Place(const std::string& name, const Vector3& position, engine::Mesh* mesh,
                                          engine::Material* material, float scale) {
    GameObject* object = Make(name, position);
    object->transform().SetLocalScale({scale, scale, scale});
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->SetSharedMaterial(material);
    return renderer;
}

Image GlRenderTest::Capture() {
    engine.Frame(1.0 / 30.0);
    Image image;
    EXPECT_TRUE(backend.ReadPixels(image.rgba, image.width, image.height));
    return image;
}

}  // namespace gltest
