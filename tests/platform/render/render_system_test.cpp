/*
 * Builds small scenes, runs frames and checks what the render system put into them: which objects
 * each camera sees, in which order, with which materials, lights, settings and outlines. The
 * fixture tests place cubes or triangles, call Step and read the harness's captured views. The
 * NullRenderBackendTest cases set up their own host instead, one with a backend that records
 * outlines and one with the null backend's counters.
 */
#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/asset.h"
#include "platform/core/layers.h"
#include "platform/core/object_cloner.h"
#include "platform/packages/outline.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/scene_render_settings.h"
#include "render_harness.h"

namespace rendertest {
namespace {

using engine::Camera;
using engine::Material;
using engine::MeshRenderer;

class RenderSystemTest : public RenderTest {
protected:
    MeshRenderer* Place(const std::string& name, const Vector3& position, Material* material) {
        auto* renderer = Make(name, position)->AddComponent<MeshRenderer>();
        renderer->mesh = cube;
        renderer->SetSharedMaterial(material);
        return renderer;
    }
    static std::vector<std::string> Names(const std::vector<SeenDraw>& draws) {
        std::vector<std::string> names;
        for (const SeenDraw& draw : draws) names.push_back(draw.object);
        return names;
    }

    // Initialised after the RenderTest base, so the engine is there to take the mesh. It is in the
    // database before a test body runs, which lets the crate template resolve to this very mesh.
    engine::Mesh* cube = Cube();
};

TEST_F(RenderSystemTest, OpaqueDrawsFrontToBackThenTransparentBackToFrontAndOnlyWhatTheCameraSees) {
    Make("Camera")->AddComponent<Camera>();
    Material* solid = AddMaterial("Solid");
    Material* glass = AddMaterial("Glass");
    // Both materials use the same shader; this float is what sends Glass to the transparent list.
    glass->SetFloat("_Mode", 3.0f);
    Place("FarSolid", {0, 0, 20}, solid);
    Place("NearSolid", {0, 0, 5}, solid);
    Place("NearGlass", {1, 0, 6}, glass);
    Place("FarGlass", {-1, 0, 15}, glass);
    // With the camera at the origin looking along +z, the next three fall outside its view: behind
    // it, far to the side and past its far limit.
    Place("Behind", {0, 0, -5}, solid);
    Place("FarLeft", {-100, 0, 10}, solid);
    Place("BeyondFar", {0, 0, 2000}, solid);
    Place("Disabled", {0, 0, 7}, solid)->SetEnabled(false);
    auto* sorted = Place("SortedFirst", {0, 0, 30}, glass);
    sorted->sortingOrder = -1;
    Step();

    ASSERT_EQ(backend.views.size(), 1u);
    // Solids go by rising depth, 5 then 20, so near surfaces can hide far ones early. Glass goes
    // by falling depth, 15 then 6, because blending needs what lies behind to be drawn first.
    EXPECT_EQ(Names(backend.views[0].opaque), (std::vector<std::string>{"NearSolid", "FarSolid"}));
    EXPECT_EQ(Names(backend.views[0].transparent), (std::vector<std::string>{"SortedFirst", "FarGlass", "NearGlass"}));
    EXPECT_NEAR(backend.views[0].opaque[0].viewDepth, 5.0f, 1e-4f);
    EXPECT_EQ(backend.views[0].transparent[0].queue, engine::RenderQueue::Transparent);
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderWithTheirOwnLayers) {
    engine::Layers::Define(5, "UIWorld");
    // Made first but given the greater depth, so finding the world camera in views[0] shows that
    // depth decides, not creation order.
    auto* ui = Make("UICamera", {0, 0, -10})->AddComponent<Camera>();
    ui->depth = 1.0f;
    ui->cullingMask = engine::Layers::Mask(5);
    ui->clearFlags = engine::CameraClearFlags::DepthOnly;
    auto* world = Make("WorldCamera", {0, 0, -10})->AddComponent<Camera>();
    // The masks are complements: layer 5 goes to one camera and the rest to the other, so no
    // object shows in both views. Sparks is not moved to layer 5 and so appears in the world view
    // alone.
    world->cullingMask = ~engine::Layers::Mask(5);
    Material* material = AddMaterial("M");
    Place("Ground", {0, 0, 0}, material);
    Place("Sign", {0, 1, 0}, material)->gameObject().SetLayer(5);
    auto* sparks = Make("Sparks", {0, 0, 0})->AddComponent<engine::ParticleSystem>();
    sparks->Emit(3);
    Step();

    ASSERT_EQ(backend.views.size(), 2u);
    EXPECT_EQ(backend.views[0].camera, "WorldCamera");
    EXPECT_EQ(Names(backend.views[0].opaque), (std::vector<std::string>{"Ground"}));
    EXPECT_EQ(backend.views[0].particles.size(), 3u);
    EXPECT_EQ(backend.views[1].camera, "UICamera");
    EXPECT_EQ(Names(backend.views[1].opaque), (std::vector<std::string>{"Sign"}));
    EXPECT_TRUE(backend.views[1].particles.empty());
}

TEST_F(RenderSystemTest, SlotsMapToSubmeshesExtraSlotsRepeatTheLastAndEmptyOnesUseTheDefault) {
    Make("Camera")->AddComponent<Camera>();
    Material* body = AddMaterial("Body");
    Material* outline = AddMaterial("Outline", engine::ShaderKind::Outline);
    struct Case {
        const char* name;
        std::vector<engine::Ref<Material>> slots;
        std::vector<std::pair<std::string, std::uint32_t>> expected;  // material, index start
    };
    // Each triangle has three indices, so submesh 1 starts at index 3. Slots pair with submeshes
    // in order; a third slot draws the last submesh again, as (Outline, 3), while a submesh past a
    // short list is not drawn. An empty list differs from a short one: both submeshes are then
    // drawn with Default.
    const Case cases[] = {
        {"one per submesh", {body, body}, {{"Body", 0}, {"Body", 3}}},
        {"extra pass", {body, body, outline}, {{"Body", 0}, {"Body", 3}, {"Outline", 3}}},
        {"fewer slots than submeshes", {body}, {{"Body", 0}}},
        {"empty slot", {nullptr, body}, {{"Default", 0}, {"Body", 3}}},
        {"no slots", {}, {{"Default", 0}, {"Default", 3}}},
    };
    engine::Mesh* twoParts = Triangles(2);
    for (const Case& c : cases) {
        auto* renderer = Make(c.name, {0, 0, 5})->AddComponent<MeshRenderer>();
        renderer->mesh = twoParts;
        renderer->SetSharedMaterials(c.slots);
        Step();
        std::vector<std::pair<std::string, std::uint32_t>> seen;
        for (const SeenDraw& draw : backend.views[0].opaque) seen.emplace_back(draw.material, draw.indexStart);
        // The order of the draws is not what is tested, so both lists are sorted before they are
        // compared. Repeated entries still count.
        std::sort(seen.begin(), seen.end());
        auto expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected) << c.name;
        engine::Object::Destroy(&renderer->gameObject());
        Step();
    }
}

TEST_F(RenderSystemTest, TheFrameCarriesLightsFogAndTheScenesOwnSettings) {
    Make("Camera")->AddComponent<Camera>();
    GameObject* sun = Make("Sun");
    // A quarter turn about x swings the light's forward axis from +z to straight down, the
    // direction expected below.
    sun->transform().SetEulerAngles({90, 0, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 0.8f;
    GameObject* settings = Make("Settings");
    settings->SetActive(false);
    auto* own = settings->AddComponent<engine::SceneRenderSettings>();
    own->lighting.fog = true;
    own->lighting.fogColor = engine::Color::cyan();
    settings->SetActive(true);  // wakes: the scene's values apply
    EXPECT_TRUE(engine::RenderSettings::fog());
    // Set after the scene's cyan was applied and before the frame is built, so the frame must
    // carry yellow: the latest value wins.
    engine::RenderSettings::SetFogColor(engine::Color::yellow());  // as the game does on level load
    Step();

    EXPECT_TRUE(backend.lighting.fog);
    EXPECT_EQ(backend.lighting.fogColor, engine::Color::yellow());
    ASSERT_EQ(backend.lights.size(), 1u);
    EXPECT_EQ(backend.lights[0].direction, Vector3::down());
    EXPECT_EQ(backend.lights[0].intensity, 0.8f);
}

TEST_F(RenderSystemTest, ATemplateNamesCodeMadeMeshesAndMaterialFilesAndCopiesKeepThem) {
    Make("Camera")->AddComponent<Camera>();
    auto* crate = engine::Resources::Load<GameObject>("render/prefabs/crate");
    ASSERT_NE(crate, nullptr);
    GameObject* copy = engine::Instantiate(*crate, Vector3(0, 0, 4), engine::Quaternion::identity());
    auto* renderer = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Compares pointers: the template's mesh is the one already in the database, and the copy
    // shares it instead of cloning it.
    EXPECT_EQ(renderer->mesh.Get(), cube);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->name, "FadeBody");
    EXPECT_EQ(renderer->sortingOrder, 2);
    auto* particles = copy->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_EQ(particles->shape, engine::ParticleShape::Sphere);
    ASSERT_EQ(particles->bursts.size(), 1u);
    EXPECT_EQ(particles->bursts[0].count, 4);
    Step();
    // Template and copy both exist, yet there is one draw: the loaded template itself is not
    // rendered.
    ASSERT_EQ(backend.views[0].transparent.size(), 1u);
    EXPECT_EQ(backend.views[0].transparent[0].object, "Crate");
}

/// Keeps what each view's outlines asked for: colour, width and the objects drawn.
class OutlineCapture : public engine::RenderBackend {
public:
    struct Seen {
        engine::Color color;
        float width = 0.0f;
        std::vector<std::string> objects;
    };
    void Submit(const engine::RenderFrame& frame) override {
        views.clear();
        for (const engine::CameraView& view : frame.cameras) {
            // A camera gets an entry even without outlines, so an empty inner list means none were
            // asked for. Two ranges are then followed: the view's into outlineDraws, and each
            // outline's into outlineMeshDraws. The references seen and one stay valid because
            // their vectors grow again only after the last use.
            std::vector<Seen>& seen = views.emplace_back();
            for (std::uint32_t i = view.outlines.first; i < view.outlines.first + view.outlines.count; ++i) {
                const engine::OutlineDraw& outline = frame.outlineDraws[i];
                Seen& one = seen.emplace_back();
                one.color = outline.color;
                one.width = outline.width;
                for (std::uint32_t d = outline.meshDraws.first; d < outline.meshDraws.first + outline.meshDraws.count; ++d)
                    one.objects.push_back(frame.outlineMeshDraws[d].renderer->name());
            }
        }
    }
    std::vector<std::vector<Seen>> views;
};

TEST(NullRenderBackendTest, AnEnabledOutlineBringsItsVisibleRenderersAndTheirChildrenIntoTheFrame) {
    // Declared before host so that it is destroyed after it; the setup holds a bare pointer to it.
    OutlineCapture backend;
    engine::HostSetup setup("assets", 100, 100);
    setup.backends.render = &backend;
    engine::EngineHost host(std::move(setup));
    engine::Engine& running = host.engine();
    running.CreateScene("Outlines");
    auto* mesh = static_cast<engine::Mesh*>(running.assets().Add("meshes/tri2", std::make_unique<engine::Mesh>("tri2")));
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // With two submeshes, each outlined renderer gives two draws, so its name appears twice in the
    // expected lists.
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({0, 1, 2}, 1);
    GameObject::Create("Camera")->AddComponent<Camera>();
    auto place = [&](const std::string& name, const Vector3& at, engine::Transform* parent) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform().SetPosition(at);
        object->AddComponent<MeshRenderer>()->mesh = mesh;
        return object;
    };
    // The outline sits on Animal. Leg joins as a child in view, Hidden is a child out of view, and
    // Other is in view but no child.
    GameObject* animal = place("Animal", {0, 0, 5}, nullptr);
    place("Leg", {0, -1, 5}, &animal->transform());
    place("Hidden", {0, 0, -5}, &animal->transform());  // behind the camera
    place("Other", {1, 0, 5}, nullptr);
    auto* outline = animal->AddComponent<engine::Outline>();
    outline->color = engine::Color::green();
    outline->width = 6.0f;

    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> expected;  // objects outlined, one entry per submesh; empty: no outline at all
    };
    // The cases run in order on one outline and build on each other: the third undoes the second,
    // and the zero width comes last because nothing restores it.
    const Case cases[] = {
        {"enabled", [] {}, {"Animal", "Animal", "Leg", "Leg"}},
        {"disabled", [&] { outline->SetEnabled(false); }, {}},
        {"enabled again", [&] { outline->SetEnabled(true); }, {"Animal", "Animal", "Leg", "Leg"}},
        {"no width", [&] { outline->width = 0.0f; }, {}},
    };
    for (const Case& c : cases) {
        c.change();
        running.Frame(1.0 / 30.0);
        ASSERT_EQ(backend.views.size(), 1u) << c.name;
        if (c.expected.empty()) {
            EXPECT_TRUE(backend.views[0].empty()) << c.name;
            // The checks below read views[0][0], which exists only when there is an outline.
            continue;
        }
        ASSERT_EQ(backend.views[0].size(), 1u) << c.name;
        EXPECT_EQ(backend.views[0][0].color, engine::Color::green()) << c.name;
        EXPECT_EQ(backend.views[0][0].width, 6.0f) << c.name;
        EXPECT_EQ(backend.views[0][0].objects, c.expected) << c.name;
    }
}

TEST(NullRenderBackendTest, CountsWhatEachFrameAsksForAndASystemMayGoFirst) {
    engine::NullRenderBackend backend;
    engine::HostSetup setup("assets", 100, 100);
    setup.backends.render = &backend;
    engine::EngineHost host(std::move(setup));
    engine::Engine& running = host.engine();
    running.CreateScene("Headless");
    auto* mesh = static_cast<engine::Mesh*>(running.assets().Add("meshes/tri", std::make_unique<engine::Mesh>("tri")));
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2});
    GameObject::Create("Camera")->AddComponent<Camera>();
    GameObject* shape = GameObject::Create("Shape");
    shape->transform().SetPosition({0, 0, 3});
    shape->AddComponent<MeshRenderer>()->mesh = mesh;
    running.Frame(1.0 / 30.0);
    running.Frame(1.0 / 30.0);
    // Two frames of one camera and one object with a single submesh: lastFrame covers the latest
    // frame alone, while totalMeshDraws adds both up to 2.
    EXPECT_EQ(backend.framesSubmitted(), 2);
    EXPECT_EQ(backend.lastFrame().cameras, 1);
    EXPECT_EQ(backend.lastFrame().meshDraws, 1);
    EXPECT_EQ(backend.totalMeshDraws(), 2);

    {
        // A second render system, by hand: what is tested is that it takes itself out.
        engine::RenderSystem shortLived(backend);
        running.AddSystem(&shortLived);
        // Both render systems submit to the same backend, so this one frame counts twice: 2 + 2 =
        // 4.
        running.Frame(1.0 / 30.0);
    }  // gone before the engine: it took itself out
    EXPECT_EQ(backend.framesSubmitted(), 4);
    // Were the destroyed system still registered, this frame would call into a dead object. With
    // it gone the count rises by one, from 4 to 5.
    running.Frame(1.0 / 30.0);
    EXPECT_EQ(backend.framesSubmitted(), 5);
}

}  // namespace
}  // namespace rendertest
