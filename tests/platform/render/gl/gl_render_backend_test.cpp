/*
 * Draws small scenes through the GL backend and judges them by the pixels read back, the draw call
 * counts and the number of cached meshes. A test sets up a camera and objects, takes an image with
 * Capture() and compares samples with colours worked out by hand, within a tolerance. Several
 * tests run a table of cases on one scene, so each pass removes what it made or sets again the
 * values it depends on. At() takes fractions of the image, Pixel() whole pixels. The skinning and
 * outline tests share a fixture with a bar on two bones.
 */
#include "platform/render/gl/gl_render_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/packages/outline.h"
#include "platform/packages/post_processing/post_process_volume.h"
#include "platform/packages/post_processing/vignette.h"
#include "platform/core/layers.h"
#include "platform/render/light.h"
#include "platform/render/material_property_block.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/trail_renderer.h"
#include "tests/platform/render/gl/gl_render_harness.h"

namespace gltest {
namespace {

using engine::Material;
using engine::ShaderKind;

constexpr Color kRed = Color(1, 0, 0, 1);
constexpr Color kGreen = Color(0, 1, 0, 1);

TEST_F(GlRenderTest, ALitCubeShowsItsShadedColourInsideTheClearedGameRectangleBetweenBlackBars) {
    std::vector<std::uint8_t> nothing;
    int width = 0, height = 0;
    EXPECT_FALSE(backend.ReadPixels(nothing, width, height)) << "no frame drawn yet";
    MakeCamera();
    struct Case {
        const char* name;
        bool normals;
        Vector3 light;    // travel direction
        float expectedRed;  // front face: lit 1 + ambient 0.2 (clamped), or ambient only
    };
    const Case cases[] = {
        {"face normals from the mesh, light from the camera", true, Vector3::forward(), 1.0f},
        {"face normals from the pixels, light from the camera", false, Vector3::forward(), 1.0f},
        {"face normals from the mesh, light from behind", true, Vector3::back(), 0.2f},
        {"face normals from the pixels, light from behind", false, Vector3::back(), 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* sun = Make("Sun");
        // The light travels along its object's forward axis. Going forward it strikes the face the
        // camera sees; going back it strikes the far side and leaves that face with the ambient
        // light alone.
        sun->transform().SetForward(c.light);
        sun->AddComponent<engine::Light>();
        engine::MeshRenderer* cube = Place("Cube", Vector3::zero(), Cube(c.name, c.normals),
                                           AddMaterial(c.name, ShaderKind::Lit, kRed), 2.0f);
        const Image image = Capture();
        ASSERT_EQ(image.width, kWidth);
        ASSERT_EQ(image.height, kHeight);
        EXPECT_TRUE(Near(image.At(0.5f, 0.5f), Color(c.expectedRed, 0, 0)));
        // Two values give all four corners: each is paired once with itself and once with its
        // opposite, as in (0.02, 0.02) and (0.02, 0.98).
        for (float corner : {0.02f, 0.98f}) {
            EXPECT_TRUE(Near(image.At(corner, corner), kBackground));
            EXPECT_TRUE(Near(image.At(corner, 1.0f - corner), kBackground));
        }
        // Only the cube counts as a draw call; clearing the picture and the bars does not.
        EXPECT_EQ(backend.drawCalls(), 1);
        // The bars outside the game rectangle, read from the whole window.
        std::uint8_t bar[4] = {};
        // These are window coordinates, the third pixel from either side at mid-height, because
        // glReadPixels takes no account of the viewport.
        for (int x : {2, kWindowWidth - 3}) {
            glReadPixels(x, kWindowHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bar);
            EXPECT_EQ(bar[0] + bar[1] + bar[2], 0) << "bar at x " << x;
        }
        engine::Object::Destroy(&cube->gameObject());
        engine::Object::Destroy(sun);
        engine.Frame(1.0 / 30.0);  // gone at the end of this one
    }
}

TEST_F(GlRenderTest, FogTintsAFarObjectTowardsTheFogColourByViewDepth) {
    MakeCamera();
    MakeSun();
    Place("Far", {0, 0, 40}, Cube("cube", true), AddMaterial("Red", ShaderKind::Lit, kRed), 20.0f);
    struct Case {
        const char* name;
        bool fog;
        engine::FogMode mode;
        float density, start, end;
        float expectedGreen;  // the fog's share at view depth 35 (the near face, lit to red 1.2)
    };
    // The near face is at z 40 - 10 = 30, seen from z -5, so its depth is 35. Linear fog from 0 to
    // 50 gives 35 / 50 = 0.7; the exponential modes use 0.04 * 35 = 1.4 and its square, 1.96.
    const Case cases[] = {
        {"off", false, engine::FogMode::Linear, 0, 0, 0, 0.0f},
        {"linear", true, engine::FogMode::Linear, 0, 0, 50, 0.7f},
        {"exponential", true, engine::FogMode::Exponential, 0.04f, 0, 0, 1.0f - std::exp(-1.4f)},
        {"exponential squared", true, engine::FogMode::ExponentialSquared, 0.04f, 0, 0, 1.0f - std::exp(-1.96f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row and applied whole, so no fog setting carries over from the row
        // before.
        engine::SceneLighting lighting;
        lighting.fog = c.fog;
        lighting.fogMode = c.mode;
        lighting.fogColor = kGreen;
        lighting.fogDensity = c.density;
        lighting.fogStartDistance = c.start;
        lighting.fogEndDistance = c.end;
        engine::RenderSettings::Apply(lighting);
        const Image image = Capture();
        // The fog mixes with the unclamped red of 1.2: linear fog leaves 1.2 * 0.3 = 0.36, not
        // 0.3. Only the row without fog reaches the limit of 1.
        EXPECT_TRUE(Near(image.At(0.5f, 0.5f), Color(std::min(1.0f, 1.2f * (1.0f - c.expectedGreen)), c.expectedGreen, 0), 0.03f));
    }
}

TEST_F(GlRenderTest, SurfaceModesDecideWhatShowsThroughAHalfClearCube) {
    MakeCamera();
    MakeSun();
    engine::Mesh* cube = Cube("cube", true);
    // Fills the middle of the view behind the front cube, so the amount of green in a sample tells
    // how much the front lets through.
    Place("Back", {0, 0, 4}, cube, AddMaterial("Green", ShaderKind::Lit, kGreen), 6.0f);
    Material* front = AddMaterial("Front", ShaderKind::Lit, Color(1, 0, 0, 0.5f));
    engine::MeshRenderer* renderer = Place("Front", Vector3::zero(), cube, front, 2.0f);
    // On for the whole table, so the rows differ only in the emission colour, and black adds
    // nothing.
    front->EnableKeyword("_EMISSION");
    struct Case {
        const char* name;
        float mode;
        float cutoff;  // < 0: unset
        Color emission;
        Color expected;
    };
    // With fade, the lit red is clamped to 1 and then halved by alpha, the green behind gives the
    // other half, and emission 0.4 shrinks to 0.2. With transparent, alpha does not touch the
    // emission, which stays 0.4. The difference between red 0.5 and 0.6 is larger than the
    // tolerance of 0.06, so the two modes can't be mistaken for each other.
    const Case cases[] = {
        {"opaque", 0, -1, Color::black(), kRed},
        {"cutout below its cutoff", 1, 0.6f, Color::black(), kGreen},
        {"cutout above the default cutoff", 1, -1, Color(0, 0, 0.5f), Color(1, 0, 0.5f)},
        {"fade", 2, -1, Color::black(), Color(0.5f, 0.5f, 0)},
        {"fade fades the emission too", 2, -1, Color(0, 0, 0.4f), Color(0.5f, 0.5f, 0.2f)},
        // Premultiplied: red lit to 1.2 shows as 0.6 before the framebuffer clamps it.
        {"transparent keeps the emission", 3, -1, Color(0, 0, 0.4f), Color(0.6f, 0.5f, 0.4f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the cutoff of 0.6 from the second row would still hold in the third, which
        // relies on the default.
        front->floats.clear();
        front->SetFloat("_Mode", c.mode);
        if (c.cutoff >= 0.0f) front->SetFloat("_Cutoff", c.cutoff);
        front->SetColor("_EmissionColor", c.emission);
        // Alpha 0.5 exactly at the default cutoff would be a coin toss: nudge it up.
        front->SetColor(Color(1, 0, 0, c.cutoff < 0.0f && c.mode == 1 ? 0.55f : 0.5f));
        EXPECT_TRUE(Near(Capture().At(0.5f, 0.5f), c.expected, 0.06f));
    }
    // A property block's mode and colour win over the material's.
    front->floats.clear();
    front->SetColor("_EmissionColor", Color::black());
    engine::MaterialPropertyBlock block;
    // Mode 0 is opaque, so the block's alpha of 0.5 must not let any green through and pure blue
    // is expected.
    block.SetFloat("_Mode", 0);
    block.SetColor("_Color", Color(0, 0, 1, 0.5f));
    renderer->SetPropertyBlock(block);
    EXPECT_TRUE(Near(Capture().At(0.5f, 0.5f), Color(0, 0, 1), 0.06f));
}

TEST_F(GlRenderTest, UnlitAndWaterSurfaces) {
    MakeCamera();
    MakeSun(Vector3::back());  // lights nothing we see: lit surfaces show ambient only
    engine::Mesh* cube = Cube("cube", true);
    Place("Flat", {0, 0, 0}, cube, AddMaterial("Unlit", ShaderKind::Unlit, Color(0.3f, 0.6f, 0.9f)), 2.0f);
    EXPECT_TRUE(Near(Capture().At(0.5f, 0.5f), Color(0.3f, 0.6f, 0.9f), 0.02f)) << "no light, no ambient";

    // Water: a grid seen from above, lit from above, its waves moving with game time.
    camera->transform().SetPosition({0, 6, 0});
    camera->transform().SetForward(Vector3::down());
    MakeSun(Vector3::down());
    auto grid = std::make_unique<engine::Mesh>("grid");
    std::vector<Vector3> points;
    std::vector<std::uint32_t> triangles;
    const int n = 24;
    // 24 cells need 25 points a side, spaced 12 / 24 = 0.5 apart from -6 to 6.
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) points.emplace_back(-6.0f + 12.0f * x / n, 0.0f, -6.0f + 12.0f * z / n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // A row holds n + 1 points, so adding that many moves one row on in z. The cell at x
            // 0, z 1 has a = 25, b = 26, c = 50 and d = 51.
            const auto a = static_cast<std::uint32_t>(z * (n + 1) + x);
            const std::uint32_t b = a + 1, c = a + n + 1, d = a + n + 2;
            for (std::uint32_t index : {a, c, d, a, d, b}) triangles.push_back(index);  // clockwise from above
        }
    grid->SetVertices(points);
    grid->SetTriangles(triangles);
    // The asset store takes over the mesh and `grid` is empty after the move, so the pointer that
    // Add returns is the one to use from here on.
    auto* mesh = static_cast<engine::Mesh*>(engine.assets().Add("meshes/grid.json", std::move(grid)));
    Material* water = AddMaterial("Water", ShaderKind::Water, Color(0.1f, 0.3f, 0.8f));
    water->SetFloat("_WaveHeight", 0.3f);
    Place("Water", {0, -1, 0}, mesh, water);
    const Image first = Capture();
    // 14 frames of 1/30 s let nearly half a second of game time pass between the two pictures.
    for (int i = 0; i < 14; ++i) engine.Frame(1.0 / 30.0);
    const Image later = Capture();
    int changed = 0;
    // Nine by nine samples. Not all 81 have to change, since a wave can look the same at some
    // points at both moments; more than 20 is enough.
    for (float u = 0.1f; u < 0.95f; u += 0.1f)
        for (float v = 0.1f; v < 0.95f; v += 0.1f) {
            const Color a = first.At(u, v);
            EXPECT_GT(a.b, a.r + 0.3f) << "water blue at " << u << ", " << v;
            if (!Near(a, later.At(u, v), 0.01f)) ++changed;
        }
    EXPECT_GT(changed, 20) << "the waves move";
}

// Gives each test a red bar whose ends hang on two bones, so that turning one bone bends it. The
// pointers to the bones and the renderer are set again by every SetUp.
class SkinnedGlTest : public GlRenderTest {
protected:
    void SetUp() override {
        GlRenderTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // scene would be built all the same.
        if (IsSkipped()) return;
        MakeCamera();
        MakeSun();
        // A bar from y -1 to 1: the lower half follows Root (at y -1), the upper half Tip (at 0).
        root = Make("Root", {0, -1, 0});
        tip = Make("Tip", {0, 1, 0}, &root->transform());
        // Counted from Root: -1 + 1 puts Tip at world y 0, the middle of the bar.
        tip->transform().SetLocalPosition({0, 1, 0});
        auto bar = std::make_unique<engine::Mesh>("bar");
        const engine::Mesh* cube = Cube("cube", true);
        std::vector<Vector3> points;
        std::vector<engine::BoneWeight> weights;
        // Every vertex follows one bone with full weight, the top ones Tip (index 1) and the
        // bottom ones Root (index 0). The cube has vertices only at its ends, so the sides stretch
        // between the two bones. Scaling makes the bar 0.4 wide and 2 high.
        for (const Vector3& p : cube->vertices()) {
            points.emplace_back(p.x * 0.4f, p.y * 2.0f, p.z * 0.4f);
            engine::BoneWeight weight;
            weight.boneIndex[0] = p.y > 0.0f ? 1 : 0;
            weight.weight[0] = 1.0f;
            weights.push_back(weight);
        }
        bar->SetVertices(points);
        bar->SetNormals(cube->normals());
        bar->SetTriangles(cube->GetTriangles(0));
        bar->SetBoneWeights(weights);
        // A bindpose takes a vertex from the mesh into its bone's space at rest, so it undoes the
        // rest position: up by 1 for Root at y -1, nothing for Tip at 0. The order must match
        // `bones` below.
        bar->SetBindposes({engine::Matrix4x4::Translate({0, 1, 0}), engine::Matrix4x4::identity()});
        renderer = Make("Body")->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->mesh = static_cast<engine::Mesh*>(engine.assets().Add("meshes/bar.json", std::move(bar)));
        renderer->bones = {root, tip};
        renderer->SetSharedMaterial(AddMaterial("Red", ShaderKind::Lit, kRed));
    }
    /// Is the pixel where world point `at` shows red?
    bool RedAt(const Image& image, const Vector3& at) const {
        // The camera's screen point serves directly as a pixel index, the cast dropping the
        // fraction. Callers pass points on the front face, z -0.2, where nothing of the bar is in
        // the way.
        const Vector3 screen = camera->WorldToScreenPoint(at);
        return Near(image.Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y)), kRed, 0.1f);
    }

    GameObject* root = nullptr;
    GameObject* tip = nullptr;
    engine::SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedGlTest, TurningABoneMovesTheVerticesItCarries) {
    const Image straight = Capture();
    EXPECT_TRUE(RedAt(straight, {0, -0.9f, -0.2f}));
    EXPECT_TRUE(RedAt(straight, {0, 0.6f, -0.2f}));
    // Half a unit to the left, clear of a bar that reaches only to x -0.2.
    EXPECT_FALSE(RedAt(straight, {-0.5f, -0.5f, -0.2f}));

    // The top corners swing to x -1: the bar becomes a band from the bottom
    // corners up to there (x + y between -1.2 and -0.8).
    tip->transform().SetLocalRotation(engine::Quaternion::AngleAxis(90, Vector3::forward()));
    const Image bent = Capture();
    // The sums x + y of the three points are -0.9, 0.6 and -1, so the first and last lie in the
    // band and the second does not.
    EXPECT_TRUE(RedAt(bent, {0, -0.9f, -0.2f})) << "the root's corners stay";
    EXPECT_FALSE(RedAt(bent, {0, 0.6f, -0.2f})) << "the tip's corners left";
    EXPECT_TRUE(RedAt(bent, {-0.5f, -0.5f, -0.2f})) << "for the side";
}

TEST_F(SkinnedGlTest, AnOutlineDrawsARimOfItsColourAroundTheSkinnedAndTheRigidBody) {
    engine::MeshRenderer* box =
        Place("Box", {1.0f, 0, 0}, Cube("cube", true), AddMaterial("Blue", ShaderKind::Lit, Color(0, 0, 1)), 0.5f);
    // The outline sits on the parent alone. As its child the box has to get a rim as well, which
    // is where two of the four draw calls counted below come from.
    box->transform().SetParent(&renderer->transform());
    auto* outline = renderer->gameObject().AddComponent<engine::Outline>();
    outline->color = kGreen;
    outline->width = 72.0f;  // 6 pixels of the 160-pixel-high screen
    struct Edge {
        Vector3 at;   // a point on a silhouette edge of a front face
        int outward;  // pixels to step off it, away from the body
    };
    // The bar's sides are at x 0.2 and -0.2, the box's right side at 1 + 0.25. Three pixels
    // outward is the middle of a rim 6 pixels wide; three inward is on the body.
    const Edge edges[] = {{{0.2f, 0.5f, -0.2f}, 3}, {{-0.2f, -0.5f, -0.2f}, -3}, {{1.25f, 0.0f, -0.25f}, 3}};
    auto pixelBeside = [&](const Image& image, const Edge& edge, int offset) {
        const Vector3 screen = camera->WorldToScreenPoint(edge.at);
        return image.Pixel(static_cast<int>(screen.x) + offset, static_cast<int>(screen.y));
    };
    const Image rimmed = Capture();
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.at.x);
        EXPECT_TRUE(Near(pixelBeside(rimmed, edge, edge.outward), kGreen, 0.1f)) << "the rim beside the body";
        EXPECT_FALSE(Near(pixelBeside(rimmed, edge, -edge.outward), kGreen, 0.3f)) << "the body covers its own rim";
    }
    EXPECT_EQ(backend.drawCalls(), 4) << "two bodies, two rims";
    // With the component off the rims must go at once, and any rim seen further down can come only
    // from the material slot.
    outline->SetEnabled(false);
    const Image plain = Capture();
    for (const Edge& edge : edges)
        EXPECT_TRUE(Near(pixelBeside(plain, edge, edge.outward), kBackground)) << "no rim beside " << edge.at.x;

    // An extra material slot of the Outline kind draws the same rim, in its own colour.
    Material* rim = AddMaterial("Rim", ShaderKind::Outline, kRed);
    rim->SetFloat("_OutlineWidth", 72.0f);
    // The body keeps its own material in the first slot; the rim's comes second.
    box->SetSharedMaterials({box->sharedMaterial(), rim});
    const Image slotted = Capture();
    EXPECT_TRUE(Near(pixelBeside(slotted, edges[2], edges[2].outward), kRed, 0.1f));
    EXPECT_TRUE(Near(pixelBeside(slotted, edges[0], edges[0].outward), kBackground)) << "only on that renderer";
}

TEST_F(GlRenderTest, ParticlesAndTrailsShowAsSoftCameraFacingShapes) {
    MakeCamera();
    Material* tint = AddMaterial("Tint", ShaderKind::Particle, Color(1, 1, 0, 1));
    struct Case {
        const char* name;
        // Called inside the loop, so that a picture of the empty scene can be taken first.
        std::function<GameObject*()> make;
        Color centre;  // what shows at the middle of the screen (within 0.15)
    };
    const Case cases[] = {
        {"particles", [&] {
             GameObject* object = Make("Sparks");
             auto* sparks = object->AddComponent<engine::ParticleSystem>();
             // Nothing starts by itself: the five particles come from Emit alone. With no speed
             // and a tiny sphere they stay piled up at the origin, in the middle of the screen,
             // and live long enough for the picture.
             sparks->playOnAwake = false;
             sparks->startSpeed = 0.0f;
             sparks->startSize = 1.5f;
             sparks->startLifetime = 10.0f;
             sparks->shape = engine::ParticleShape::Sphere;
             sparks->shapeRadius = 0.01f;
             sparks->material = tint;
             sparks->Emit(5);
             return object;
         }, Color(1, 1, 0)},
        {"a trail", [&] {
             GameObject* mover = Make("Mover", {-2, 0, 0});
             auto* trail = mover->AddComponent<engine::TrailRenderer>();
             trail->startWidth = trail->endWidth = 0.5f;
             trail->endColor = Color::white();
             trail->minVertexDistance = 0.05f;
             // The mover goes from x -2 to 2 with a frame after each move. A move of 0.2 is well
             // over the minimum vertex distance of 0.05, so the trail gets points all along and
             // crosses the middle of the screen.
             for (int i = 0; i <= 20; ++i) {
                 mover->transform().SetPosition({-2.0f + 0.2f * i, 0, 0});
                 engine.Frame(1.0 / 30.0);
             }
             return mover;
         }, Color::white()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shows that the middle is empty before the shape is made, and from the second case on
        // that the previous shape has gone.
        EXPECT_TRUE(Near(Capture().At(0.5f, 0.5f), kBackground));
        GameObject* made = c.make();
        const Image image = Capture();
        EXPECT_TRUE(Near(image.At(0.5f, 0.5f), c.centre, 0.15f));
        EXPECT_TRUE(Near(image.At(0.5f, 0.9f), kBackground)) << "away from it";
        EXPECT_GE(backend.drawCalls(), 1);
        engine::Object::Destroy(made);
        engine.Frame(1.0 / 30.0);
    }
}

TEST_F(GlRenderTest, TheVignetteDarkensTheCornersAndLayersDrawLastOverEverything) {
    MakeCamera();
    camera->backgroundColor = Color(0.8f, 0.8f, 0.8f);
    GameObject* effects = Make("PostFX");
    effects->AddComponent<engine::PostProcessVolume>();
    auto* vignette = effects->AddComponent<engine::Vignette>();
    vignette->color = Color::black();
    struct Case {
        float intensity;
        float cornerAtMost;
        int drawCalls;
    };
    // Nothing else is drawn here, so the count is the vignette's own: none at intensity 0, where
    // the pass is left out and the corner keeps the background's 0.8, and one otherwise.
    for (const Case& c : {Case{0.0f, 0.8f, 0}, Case{0.5f, 0.5f, 1}, Case{1.0f, 0.05f, 1}}) {
        SCOPED_TRACE(c.intensity);
        vignette->intensity = c.intensity;
        const Image image = Capture();
        EXPECT_TRUE(Near(image.At(0.5f, 0.5f), Color(0.8f, 0.8f, 0.8f), 0.02f)) << "the middle stays clear";
        for (const Color& corner : {image.At(0.01f, 0.01f), image.At(0.99f, 0.99f)}) {
            EXPECT_LE(corner.r, c.cornerAtMost + 0.01f);
            // With the effect on, the corner must be visibly darker than the background of 0.8,
            // whatever the row's upper limit says.
            if (c.intensity > 0.0f) {
                EXPECT_LT(corner.r, 0.78f);
            }
        }
        EXPECT_EQ(backend.drawCalls(), c.drawCalls);
    }

    // A layer paints a square at the bottom left corner, over the vignette.
    class SquareLayer : public engine::GlLayer {
    public:
        void Draw(int width, int height) override {
            seenWidth = width;
            seenHeight = height;
            GLint viewport[4];
            glGetIntegerv(GL_VIEWPORT, viewport);
            // glClear ignores the viewport but keeps to the scissor box, which makes this a square
            // of 10 by 10 pixels. The box is in window coordinates, hence the viewport's corner as
            // its start. Draw does not switch the scissor test on itself, so it has to be on
            // already.
            glScissor(viewport[0], viewport[1], 10, 10);
            glClearColor(1, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // A fixed number, unlike any count the scene itself gives, to show that the backend adds
        // what a layer reports.
        int drawCalls() const override { return 2; }
        int seenWidth = 0, seenHeight = 0;
    } layer;
    backend.AddLayer(&layer);
    const Image image = Capture();
    EXPECT_EQ(layer.seenWidth, kWidth);
    EXPECT_EQ(layer.seenHeight, kHeight);
    EXPECT_TRUE(Near(image.Pixel(2, 2), Color(1, 0, 1)));
    // The vignette still has intensity 1 from the last case: 1 + 2 = 3.
    EXPECT_EQ(backend.drawCalls(), 3) << "the vignette and the layer's two";
}

TEST_F(GlRenderTest, ADepthOnlyCameraDrawsItsOwnLayerOverTheFirstCamerasPicture) {
    // The first camera sees every layer but 5 and the second only layer 5, so each cube is drawn
    // by one camera alone.
    MakeCamera()->cullingMask = ~engine::Layers::Mask(5);
    auto* second = Make("Second", {0, 0, -5})->AddComponent<engine::Camera>();
    // The higher depth puts this camera after the first, so its picture goes on top.
    second->depth = 1.0f;
    second->clearFlags = engine::CameraClearFlags::DepthOnly;
    second->cullingMask = engine::Layers::Mask(5);
    engine::Mesh* cube = Cube("cube", true);
    // The far cube is nearer in the second camera's picture only because its depth was cleared.
    Place("Near", {0, 0, 0}, cube, AddMaterial("Red", ShaderKind::Unlit, kRed), 2.0f);
    Place("Far", {0, 0, 10}, cube, AddMaterial("Blue", ShaderKind::Unlit, Color(0, 0, 1)), 2.0f)
        ->gameObject().SetLayer(5);
    const Image image = Capture();
    EXPECT_TRUE(Near(image.At(0.5f, 0.5f), Color(0, 0, 1)));
    // The front faces are 4 and 14 away from the cameras, so the blue cube looks less than a third
    // as large as the red one, and this sample lies outside the blue but still on the red.
    EXPECT_TRUE(Near(image.At(0.5f, 0.65f), kRed)) << "the first camera's cube around it";
    EXPECT_TRUE(Near(image.At(0.02f, 0.02f), kBackground)) << "the first camera's clear stays";
}

TEST_F(GlRenderTest, AChangedMeshIsUploadedAgainAndAMeshThatIsGoneLeavesTheGpu) {
    MakeCamera();
    engine::Mesh* cube = Cube("cube", true);
    engine::MeshRenderer* renderer =
        Place("Cube", Vector3::zero(), cube, AddMaterial("White", ShaderKind::Unlit, Color::white()), 2.0f);
    EXPECT_TRUE(Near(Capture().At(0.5f, 0.5f), Color::white()));
    // White times the vertex colour gives that colour, so the second picture turns green only if
    // the new data reached the GPU. The cached count staying at 1 shows that the old copy was
    // replaced, not joined by another.
    cube->SetColors(std::vector<Color>(cube->vertices().size(), Color(0, 0.5f, 0)));
    EXPECT_TRUE(Near(Capture().At(0.5f, 0.5f), Color(0, 0.5f, 0)));
    EXPECT_EQ(backend.cachedMeshes(), 1u);

    // A mesh made and dropped by game code: its GPU copy goes within a few seconds.
    auto shortLived = std::make_unique<engine::Mesh>("short-lived");
    shortLived->SetVertices(cube->vertices());
    shortLived->SetTriangles(cube->GetTriangles(0));
    renderer->mesh = shortLived.get();
    Capture();
    EXPECT_EQ(backend.cachedMeshes(), 2u);
    shortLived.reset();
    // The renderer gets the cube back before another frame runs, so nothing is drawn from the mesh
    // just deleted.
    renderer->mesh = cube;
    // 150 frames of 1/30 s are 5 s of game time. The copy is not dropped at the moment the mesh
    // dies, so the test has to wait before it counts again.
    for (int i = 0; i < 150; ++i) engine.Frame(1.0 / 30.0);
    EXPECT_EQ(backend.cachedMeshes(), 1u);
    // The clean-up must take only the dead mesh's copy; the cube still draws with its changed
    // colours.
    EXPECT_TRUE(Near(Capture().At(0.5f, 0.5f), Color(0, 0.5f, 0)));
}

}  // namespace
}  // namespace gltest
