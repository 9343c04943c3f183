// Frames per second of the OpenGL backend in a hidden 540 x 960 window:
// 300 lit cubes in eight materials (opaque, cutout, fade, emissive) along
// a track seen from behind and above, one directional light and linear fog,
// with glFinish after every frame so that the figure holds the GPU's work
// (Mesa's software renderer under Xvfb here). A second run adds a 64-bone
// skinned body of about 1000 vertices, skinned on the CPU each frame, with
// an outline, outlines on five cubes, a particle system of about 100
// particles, a moving trail and a vignette; it also reports what the
// skinning alone costs.
// Also prints draw calls and heap allocations per frame (the aim is none).
// Without a display it says so and exits 0.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/host/engine_host.h"
#include "platform/packages/outline.h"
#include "platform/packages/post_processing/post_process_volume.h"
#include "platform/packages/post_processing/vignette.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_render_backend.h"
#include "platform/render/light.h"
#include "platform/render/mesh_generator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/trail_renderer.h"
#include "tests/platform/render/gl/hidden_gl_window.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Two scenes are built and measured in turn on one OpenGL backend. main opens the window and
// prepares the backend; a Scene starts an engine host drawing to it and lays out the cubes, and
// Run plays warm-up and timed frames through Frame. The Add methods belong between construction
// and Run, because Frame moves the bones and the trail that they store in the members. The
// skinning figure reads the second scene's mesh, so it has to be taken while that scene is alive.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Two simulated seconds at 1/30 s a frame: one lifetime of the sparks (50 a second for 2 s gives
// about 100) and twice the trail's time, so both have reached full size when timing starts.
constexpr int kWarmUpFrames = 60;
constexpr int kTimedFrames = 300;

/// The skinned body's mesh: a unit column of unshared corners with face
/// normals, `rings` + 1 layers of corners along y from -0.5 to 0.5, so that
/// each bone bends its own ring.
std::unique_ptr<engine::Mesh> Column(const std::string& name, int rings) {
    auto mesh = std::make_unique<engine::Mesh>(name);
    std::vector<Vector3> points, normals;
    std::vector<std::uint32_t> triangles;
    // Each row is an outward normal n and two edge directions with u cross v = n, such as y cross
    // x = -z in the first. The index order below relies on this to wind the six faces alike.
    const Vector3 faces[6][3] = {
        {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const auto& face : faces) {
        const Vector3 n = face[0], u = face[1], v = face[2];
        // Faces along y are cut into `rings` strips; the others stay one quad.
        const int strips = (u.y != 0.0f || v.y != 0.0f) ? rings : 1;
        for (int s = 0; s < strips; ++s) {
            const float from = static_cast<float>(s) / strips, to = static_cast<float>(s + 1) / strips;
            const bool alongU = u.y != 0.0f;
            // The face's corner at the low end of u and v. Strips climb from it along y: with 64
            // rings, strip 16 starts at -0.5 + 16 / 64 = -0.25.
            const Vector3 a = n * 0.5f - u * 0.5f - v * 0.5f;
            const Vector3 corner = a + (alongU ? u * from : v * from);
            const Vector3 stepU = alongU ? u * (to - from) : u;
            const Vector3 stepV = alongU ? v : v * (to - from);
            const auto base = static_cast<std::uint32_t>(points.size());
            // Strips share no corners. With 64 rings, four sides of 64 strips and two caps make
            // 258 quads, which is 1032 points.
            for (const Vector3& p : {corner, corner + stepU, corner + stepU + stepV, corner + stepV}) {
                points.push_back(p);
                normals.push_back(n);
            }
            for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(base + index);
        }
    }
    mesh->SetVertices(points);
    mesh->SetNormals(normals);
    mesh->SetTriangles(triangles);
    return mesh;
}

struct Result {
    double framesPerSecond = 0.0;
    int drawCalls = 0;
    double allocationsPerFrame = 0.0;
};

class Scene {
public:
    explicit Scene(engine::GlRenderBackend& target) : host(Drawing(target)) {
        engine.CreateScene("Bench");
        engine::SceneLighting lighting;
        lighting.fog = true;
        lighting.fogMode = engine::FogMode::Linear;
        lighting.fogColor = Color(0.6f, 0.75f, 0.9f);
        lighting.fogStartDistance = 20.0f;
        lighting.fogEndDistance = 90.0f;
        lighting.ambientLight = Color(0.35f, 0.35f, 0.4f);
        engine::RenderSettings::Apply(lighting);

        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition({0, 7, -10});
        eye->transform().SetEulerAngles({25, 0, 0});
        auto* camera = eye->AddComponent<engine::Camera>();
        // The last row stands at z 147.5, well past the end of the fog, so using the fog's colour
        // here lets far cubes melt into the background.
        camera->backgroundColor = lighting.fogColor;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetEulerAngles({50, -30, 0});
        sun->AddComponent<engine::Light>();

        cube = engine::MeshGenerator().Add(engine::BoxShape{}, Color::white()).AddAsset(engine.assets(), "meshes/bench_cube");
        const Color colors[8] = {{0.9f, 0.3f, 0.2f}, {0.3f, 0.8f, 0.3f}, {0.2f, 0.4f, 0.9f}, {0.9f, 0.8f, 0.2f},
                                 {0.7f, 0.3f, 0.8f}, {0.9f, 0.9f, 0.9f, 0.6f}, {0.3f, 0.8f, 0.8f, 0.7f},
                                 {0.9f, 0.5f, 0.1f}};
        std::vector<engine::Material*> materials;
        for (int i = 0; i < 8; ++i) {
            auto* material = static_cast<engine::Material*>(engine.assets().Add(
                "materials/bench_" + std::to_string(i) + ".json", std::make_unique<engine::Material>("M" + std::to_string(i))));
            material->SetColor(colors[i]);
            if (i == 5) material->SetFloat("_Mode", 2.0f);  // fade
            if (i == 6) material->SetFloat("_Mode", 1.0f);  // cutout
            if (i == 7) {
                material->EnableKeyword("_EMISSION");
                material->SetColor("_EmissionColor", Color(0.3f, 0.1f, 0.0f));
            }
            materials.push_back(material);
        }
        for (int i = 0; i < 300; ++i) {
            GameObject* object = GameObject::Create("Cube" + std::to_string(i));
            // Five columns from x -5 to 5 and 60 rows: cube 7 is in column 2 of row 1, at (0, 0.5,
            // 2.5).
            object->transform().SetPosition({-5.0f + 2.5f * static_cast<float>(i % 5), 0.5f, 2.5f * static_cast<float>(i / 5)});
            object->transform().SetEulerAngles({0, static_cast<float>(i * 37 % 90), 0});
            auto* renderer = object->AddComponent<engine::MeshRenderer>();
            renderer->mesh = cube;
            // 5 and 8 share no factor, so the index goes round the eight materials (0, 5, 2, 7, 4,
            // 1, 6, 3) and consecutive cubes differ.
            renderer->SetSharedMaterial(materials[static_cast<std::size_t>(i * 5 % 8)]);
            cubes.push_back(object);
        }
    }

    /// Outlines on five cubes, sparks, a trail and a vignette.
    void AddEffects() {
        // Takes cubes 0, 7, 14, 21 and 28, one from each column; cube 14 is a cutout one, as 14 *
        // 5 % 8 = 6.
        for (int i = 0; i < 5; ++i) cubes[static_cast<std::size_t>(i * 7)]->AddComponent<engine::Outline>()->color = Color::green();
        GameObject* sparks = GameObject::Create("Sparks");
        sparks->transform().SetPosition({2, 2, 6});
        auto* particles = sparks->AddComponent<engine::ParticleSystem>();
        particles->rateOverTime = 50.0f;
        particles->startLifetime = 2.0f;
        particles->startSpeed = 1.0f;
        particles->startSize = 0.4f;
        trailHolder = GameObject::Create("Trail");
        trailHolder->AddComponent<engine::TrailRenderer>()->time = 1.0f;
        GameObject* effects = GameObject::Create("PostFX");
        effects->AddComponent<engine::PostProcessVolume>();
        effects->AddComponent<engine::Vignette>()->intensity = 0.4f;
    }

    /// A chain of 64 bones up a tall box of 64 rings, bent a little more every frame.
    void AddSkinnedBody() {
        constexpr int kBones = 64;
        auto body = Column("body", kBones);
        std::vector<engine::BoneWeight> weights;
        for (const Vector3& p : body->vertices()) {
            // Height counted in bones. Layer 10 gives 10, so bone 10 gets the full weight; the top
            // layer gives 64, where both indices are held at 63 and the weights become 0 and 1,
            // still 1 in total. It reads the unit column, so it has to run before the points are
            // stretched.
            const float along = (p.y + 0.5f) * kBones;
            engine::BoneWeight weight;
            weight.boneIndex[0] = std::min(kBones - 1, static_cast<int>(along));
            weight.boneIndex[1] = std::min(kBones - 1, weight.boneIndex[0] + 1);
            weight.weight[1] = along - static_cast<float>(weight.boneIndex[0]);
            weight.weight[0] = 1.0f - weight.weight[1];
            weights.push_back(weight);
        }
        body->SetBoneWeights(weights);
        std::vector<engine::Matrix4x4> bindposes;
        GameObject* parent = GameObject::Create("Bone0");
        parent->transform().SetPosition({0, 1, 2});
        std::vector<engine::Ref<GameObject>> bones{parent};
        // Bone0 is left out of `chain`, so Frame bends the 63 bones above it and the foot stays
        // put.
        for (int i = 1; i < kBones; ++i) {
            GameObject* bone = GameObject::Create("Bone" + std::to_string(i), &parent->transform());
            bone->transform().SetLocalPosition({0, 4.0f / kBones, 0});
            bones.push_back(bone);
            chain.push_back(bone);
            parent = bone;
        }
        // Mesh space: the box scaled to 1 x 4 x 1, standing on y 0.
        std::vector<Vector3> points = body->vertices();
        // Maps y -0.5 to 0 and 0.5 to 4. The count and order of the points are kept, so the
        // weights and triangles set earlier still fit.
        for (Vector3& p : points) p = Vector3(p.x, (p.y + 0.5f) * 4.0f, p.z);
        body->SetVertices(points);
        // Takes a mesh point into its bone's space: bone 16 rests 16 * 4 / 64 = 1 above the foot,
        // hence a shift of -1. Unbent, the two cancel and leave Bone0's position, which is also
        // the holder's.
        for (int i = 0; i < kBones; ++i)
            bindposes.push_back(engine::Matrix4x4::Translate({0, -4.0f * static_cast<float>(i) / kBones, 0}));
        body->SetBindposes(bindposes);
        // `body` is empty after this move, so later uses go through skinnedMesh.
        skinnedMesh = static_cast<engine::Mesh*>(engine.assets().Add("meshes/bench_body.json", std::move(body)));
        GameObject* holder = GameObject::Create("Body");
        holder->transform().SetPosition({0, 1, 2});
        auto* renderer = holder->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->mesh = skinnedMesh;
        renderer->bones = bones;
        holder->AddComponent<engine::Outline>()->color = Color::red();
    }

    // The frame index carries on from the warm-up, so the trail does not jump when timing starts.
    // Draw calls are read once, after the last frame, while allocations are the counter's growth
    // divided by the timed frames.
    Result Run(engine::GlRenderBackend& backend) {
        for (int i = 0; i < kWarmUpFrames; ++i) Frame(i);
        const std::size_t allocationsBefore = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTimedFrames; ++i) Frame(kWarmUpFrames + i);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        Result result;
        result.framesPerSecond = kTimedFrames / took.count();
        result.drawCalls = backend.drawCalls();
        result.allocationsPerFrame = static_cast<double>(AllocationCount() - allocationsBefore) / kTimedFrames;
        return result;
    }

    // Null until AddSkinnedBody has run.
    engine::Mesh* skinnedMesh = nullptr;

private:
    // Poses depend on the frame index and a fixed time step, not on the clock, so a slow machine
    // is given the same motion as a fast one. Without the body and the effects, `chain` is empty
    // and trailHolder null, and nothing is moved here.
    void Frame(int index) {
        // Climbs from 1 to just under 1.5 and drops back every 60 frames. Each bone inherits its
        // parent's turn, so at index 0 the tip is turned by 63 times 1.
        const float bend = 1.0f + 0.5f * static_cast<float>(index % 60) / 60.0f;
        for (GameObject* bone : chain) bone->transform().SetLocalEulerAngles({0, 0, bend});
        if (trailHolder) trailHolder->transform().SetPosition({std::sin(index * 0.1f) * 3.0f, 1.5f, 4.0f});
        engine.Frame(1.0 / 30.0);
        glFinish();
    }

    // Static because it runs while `host` is being constructed, before the other members exist.
    // The setup keeps only the backend's address, so the backend has to outlive the Scene.
    static engine::HostSetup Drawing(engine::GlRenderBackend& target) {
        engine::HostSetup setup("assets", kWidth, kHeight);
        setup.backends.render = &target;
        return setup;
    }

    // Has to stay above `engine`, a reference taken from it, as members are initialised in order
    // of declaration. That member does not hide the namespace of the same name: a name before ::
    // is looked up only among namespaces, types and templates.
    engine::EngineHost host;
    engine::Engine& engine = host.engine();
    engine::Mesh* cube = nullptr;
    std::vector<GameObject*> chain;
    std::vector<GameObject*> cubes;
    GameObject* trailHolder = nullptr;
};

void Print(const char* name, const Result& result) {
    std::printf("%-34s %8.1f fps  %4d draw calls  %6.2f allocations per frame\n", name, result.framesPerSecond,
                result.drawCalls, result.allocationsPerFrame);
}

}  // namespace

int main() {
    // Declared before the backend so that it is destroyed after it, and opened before the first GL
    // call, which needs a context.
    gltest::HiddenGlWindow window;
    std::string error;
    if (!window.Open(kWidth, kHeight, error)) {
        std::printf("gl_render_bench: no GL window (%s); run it under xvfb-run. Nothing measured.\n", error.c_str());
        return 0;
    }
    std::printf("GL: %s, %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    engine::GlRenderBackend backend;
    if (!backend.Init(error)) {
        std::printf("gl_render_bench: %s\n", error.c_str());
        return 1;
    }
    backend.SetViewport(0, 0, kWidth, kHeight);
    {
        // The block ends this scene and its host before the second is built, so the two loads do
        // not add up.
        Scene scene(backend);
        Print("300 lit cubes, fog", scene.Run(backend));
    }
    {
        Scene scene(backend);
        scene.AddSkinnedBody();
        scene.AddEffects();
        Print("... + skinned body and effects", scene.Run(backend));

        // The CPU skinning of that body alone.
        const engine::Mesh& mesh = *scene.skinnedMesh;
        std::vector<engine::Matrix4x4> skin(static_cast<std::size_t>(mesh.boneCount()));
        std::vector<engine::SkinnedVertex> out(static_cast<std::size_t>(mesh.vertexCount()));
        constexpr int kRepeats = 2000;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRepeats; ++i) {
            // Alters one entry of one matrix per repeat, going round the bones, so that the input
            // keeps changing.
            skin[static_cast<std::size_t>(i % mesh.boneCount())].m[12] = static_cast<float>(i);
            engine::SkinVertices(mesh, skin, {}, out.data());
        }
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        std::printf("CPU skinning, %d vertices, %d bones: %.1f us per frame\n", mesh.vertexCount(), mesh.boneCount(),
                    took.count() / kRepeats);
    }
    return 0;
}
