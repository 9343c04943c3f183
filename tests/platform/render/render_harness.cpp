/*
 * Runs an engine against a backend that records frames, so tests can check what was asked of the
 * renderer. Step advances the engine, which hands its frame to CapturingBackend::Submit, and that
 * turns the frame's index ranges into lists per camera in views. Make, Cube, Triangles and
 * AddMaterial fill the scene and the asset database beforehand.
 */
#include "render_harness.h"

#include "platform/core/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh_generator.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"

namespace rendertest {
namespace {

// Takes names and values instead of the frame's pointers, so a record stays readable after its
// object is destroyed. The range runs from first up to, but not including, first + count in the
// meshDraws array that opaque and transparent lists share.
void Copy(const engine::RenderFrame& frame, const engine::DrawRange& range, std::vector<SeenDraw>& out) {
    for (std::uint32_t i = range.first; i < range.first + range.count; ++i) {
        const engine::MeshDraw& draw = frame.meshDraws[i];
        SeenDraw seen;
        seen.object = draw.renderer->name();
        seen.material = draw.material->name;
        seen.queue = draw.queue;
        seen.viewDepth = draw.viewDepth;
        seen.indexStart = draw.subMesh.indexStart;
        // properties may be null, and without _Color blockColor keeps its default, so a reader
        // must check hasBlock first.
        seen.hasBlock = draw.properties && draw.properties->HasColor("_Color");
        if (seen.hasBlock) seen.blockColor = draw.properties->GetColor("_Color");
        seen.skinCount = draw.skin.size();
        out.push_back(seen);
    }
}

}  // namespace

void CapturingBackend::Submit(const engine::RenderFrame& frame) {
    ++frames;
    views.clear();
    for (const engine::CameraView& view : frame.cameras) {
        SeenView seen;
        seen.camera = view.camera->name();
        Copy(frame, view.opaque, seen.opaque);
        Copy(frame, view.transparent, seen.transparent);
        // Two steps of ranges: the view picks draws, and each draw picks its vertices. The copies
        // land in one flat list, which drops the borders between draws. Trails work the same way.
        for (std::uint32_t i = view.particles.first; i < view.particles.first + view.particles.count; ++i) {
            const engine::DrawRange& vertices = frame.particleDraws[i].vertices;
            seen.particles.insert(seen.particles.end(), frame.particleVertices.begin() + vertices.first,
                                  frame.particleVertices.begin() + vertices.first + vertices.count);
        }
        for (std::uint32_t i = view.trails.first; i < view.trails.first + view.trails.count; ++i) {
            const engine::DrawRange& vertices = frame.trailDraws[i].vertices;
            seen.trails.insert(seen.trails.end(), frame.trailVertices.begin() + vertices.first,
                               frame.trailVertices.begin() + vertices.first + vertices.count);
        }
        views.push_back(std::move(seen));
    }
    lighting = frame.lighting;
    lights = frame.lights;
    overlays = frame.overlays;
}

// Called while the fixture's members are being initialised, so it is static and uses only the
// backend, which is declared before the host. The setup holds a plain pointer to it.
engine::HostSetup RenderTest::Drawing(CapturingBackend& backend) {
    engine::HostSetup setup(SNAPJAW_FIXTURES, kScreenWidth, kScreenHeight);
    setup.backends.render = &backend;
    return setup;
}

// The host and engine exist by now, since members are built before this body runs. Resetting the
// settings and the seed keeps a test from depending on what an earlier one left.
RenderTest::RenderTest() {
    engine.CreateScene("Test");
    engine::RenderSettings::ResetToDefaults();
    engine::Random::InitState(0);
}

RenderTest::~RenderTest() = default;

GameObject* RenderTest::Make(const std::string& name, const Vector3& position, engine::Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetPosition(position);
    return object;
}

void RenderTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 30.0);
}

engine::Mesh* RenderTest::Cube(const std::string& name) {
    return engine::MeshGenerator().Add(engine::BoxShape{}, engine::Color::white()).AddAsset(engine.assets(), "meshes/" + name);
}

// All submeshes index the same three vertices. Submesh i starts at index 3 * i, so indexStart
// tells them apart. The database owns the mesh and the caller borrows it.
engine::Mesh* RenderTest::Triangles(int submeshes, const std::string& name) {
    auto mesh = std::make_unique<engine::Mesh>(name);
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh->SetSubMeshCount(submeshes);
    for (int i = 0; i < submeshes; ++i) mesh->SetTriangles({0, 1, 2}, i);
    return static_cast<engine::Mesh*>(engine.assets().Add("meshes/" + name + ".json", std::move(mesh)));
}

engine::Material* RenderTest::AddMaterial(const std::string& name, engine::ShaderKind shader) {
    return static_cast<engine::Material*>(
        engine.assets().Add("materials/" + name + ".json", std::make_unique<engine::Material>(name, shader)));
}

}  // namespace rendertest
