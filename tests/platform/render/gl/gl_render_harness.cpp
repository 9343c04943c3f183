/*
 * Builds small 3D scenes on an engine host, draws them through the GL backend into a hidden window
 * and reads the pixels back for tests to judge. The constructor prepares the scene and puts shared
 * settings back to known values; SetUp then opens the window before the backend starts, because GL
 * calls need a current context. A test adds camera, light and renderers through the helpers, calls
 * Capture for one drawn frame, and compares pixels of the returned Image with Near.
 */
#include "tests/platform/render/gl/gl_render_harness.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/render/light.h"
#include "platform/render/mesh_generator.h"
#include "platform/render/render_settings.h"

namespace gltest {

// Out-of-range coordinates are clamped to the border, so the image must hold at least one pixel.
// Rows are stored top first while y counts from the bottom: with height 160, y = 0 reads stored
// row 159.
Color Image::Pixel(int x, int y) const {
    x = x < 0 ? 0 : (x >= width ? width - 1 : x);
    y = y < 0 ? 0 : (y >= height ? height - 1 : y);
    const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) * 4;
    return Color(rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f);
}

// With a width of 90, u = 0.5 reads column 45, and u = 1 gives 90, which Pixel clamps to 89.
Color Image::At(float u, float v) const {
    return Pixel(static_cast<int>(u * static_cast<float>(width)), static_cast<int>(v * static_cast<float>(height)));
}

::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance) {
    const float channels[3] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b};
    // Alpha takes no part in the comparison.
    for (float d : channels)
        if (std::fabs(d) > tolerance)
            return ::testing::AssertionFailure() << "colour " << actual.ToHex() << " is not near " << expected.ToHex();
    return ::testing::AssertionSuccess();
}

// Runs while the fixture's members are being built, so only the backend's address is taken here;
// the backend itself is initialised later, in SetUp.
engine::HostSetup GlRenderTest::Drawing(engine::GlRenderBackend& backend) {
    engine::HostSetup setup(SNAPJAW_FIXTURES, kWidth, kHeight);
    setup.backends.render = &backend;
    return setup;
}

GlRenderTest::GlRenderTest() {
    engine.CreateScene("Test");
    // Settings and random state are reached through static calls rather than through the host, so
    // they are put back here for every test.
    engine::RenderSettings::ResetToDefaults();
    engine::Random::InitState(0);
}

GlRenderTest::~GlRenderTest() = default;

void GlRenderTest::SetUp() {
    std::string error;
    if (!window.Open(kWindowWidth, kWindowHeight, error)) GTEST_SKIP() << "no GL window: " << error;
    ASSERT_TRUE(backend.Init(error)) << error;
    // 15 columns on the left, 90 for the game and 15 on the right make up the window's 120.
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
    engine::Mesh* mesh =
        engine::MeshGenerator().Add(engine::BoxShape{}, Color::white()).AddAsset(engine.assets(), "meshes/" + name);
    // An empty list strips the normals the generator made.
    if (!withNormals) mesh->SetNormals({});
    return mesh;
}

engine::Material* GlRenderTest::AddMaterial(const std::string& name, engine::ShaderKind shader, const Color& color) {
    // The asset store takes ownership; callers only borrow the returned pointer.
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
    // EXPECT rather than ASSERT, because ASSERT can only return from a function without a return
    // value.
    EXPECT_TRUE(backend.ReadPixels(image.rgba, image.width, image.height));
    return image;
}

}  // namespace gltest
