// Per-frame cost of the render model: 300 cubes (a third of them
// transparent, some outside the view), 20 skinned chains of 8 bones, 5
// particle systems at about 50 live particles each, 5 trails, a virtual
// camera following a moving target through the brain and a vignette: a
// whole frame of the engine host drawing to the null backend, against the
// empty frame of the same run.
// "allocs_per_frame" counts heap allocations during the timed frames (this
// program replaces the global operator new to count them); the aim is none.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/host/engine_host.h"
#include "platform/packages/post_processing/post_process_volume.h"
#include "platform/packages/post_processing/vignette.h"
#include "platform/packages/virtual_camera/camera_brain.h"
#include "platform/packages/virtual_camera/virtual_camera.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_generator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/trail_renderer.h"


namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 30.0;
constexpr int kBones = 8;

/// A strip of two vertices per bone, each bound to its bone.
Mesh* MakeChain(Engine& running) {
    auto mesh = std::make_unique<Mesh>("chain");
    std::vector<Vector3> vertices;
    std::vector<BoneWeight> weights;
    std::vector<std::uint32_t> triangles;
    std::vector<Matrix4x4> bindposes;
    for (int b = 0; b < kBones; ++b) {
        vertices.emplace_back(-0.3f, 0, static_cast<float>(b));
        vertices.emplace_back(0.3f, 0, static_cast<float>(b));
        BoneWeight weight;
        weight.boneIndex[0] = b;
        weight.weight[0] = 1.0f;
        weights.push_back(weight);
        weights.push_back(weight);
        bindposes.push_back(Matrix4x4::Translate({0, 0, -static_cast<float>(b)}));
        if (b > 0) {
            const auto at = static_cast<std::uint32_t>(b * 2);
            triangles.insert(triangles.end(), {at - 2, at, at + 1, at - 2, at + 1, at - 1});
        }
    }
    mesh->SetVertices(vertices);
    mesh->SetBoneWeights(weights);
    mesh->SetBindposes(bindposes);
    mesh->SetTriangles(triangles);
    return static_cast<Mesh*>(running.assets().Add("meshes/chain", std::move(mesh)));
}

GameObject* Place(const std::string& name, const Vector3& at, Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetPosition(at);
    return object;
}

/// Returns the object that moves every frame.
GameObject* BuildScene(Engine& running) {
    Mesh* cube = MeshGenerator().Add(BoxShape{}, Color::white()).AddAsset(running.assets(), "meshes/cube");
    Mesh* chain = MakeChain(running);
    auto* solid = static_cast<Material*>(running.assets().Add("materials/solid", std::make_unique<Material>("Solid")));
    auto* glass = static_cast<Material*>(running.assets().Add("materials/glass", std::make_unique<Material>("Glass")));
    glass->SetFloat("_Mode", 3.0f);

    GameObject* target = Place("Crocodile", {0, 0, 0});
    GameObject* main = Place("Main Camera", {0, 5, -10});
    main->SetTag("MainCamera");
    main->AddComponent<Camera>();
    main->AddComponent<CameraBrain>();
    auto* follow = Place("RunnerCam", {0, 5, -10})->AddComponent<VirtualCamera>();
    follow->follow = target;
    follow->followOffset = {0, 5, -10};
    Place("Sun", {})->AddComponent<Light>();
    GameObject* post = Place("PostFX", {});
    post->AddComponent<PostProcessVolume>();
    post->AddComponent<Vignette>()->intensity = 0.3f;

    for (int i = 0; i < 300; ++i) {
        auto* renderer = Place("Cube", {static_cast<float>(i % 15 - 7) * 2.0f, 0, static_cast<float>(i / 15) * 3.0f})
                             ->AddComponent<MeshRenderer>();
        renderer->mesh = cube;
        renderer->SetSharedMaterial(i % 3 == 0 ? glass : solid);
    }
    for (int c = 0; c < 20; ++c) {
        GameObject* body = Place("Body", {static_cast<float>(c % 5) * 3.0f - 6.0f, 1, static_cast<float>(c / 5) * 4.0f});
        auto* skin = body->AddComponent<SkinnedMeshRenderer>();
        skin->mesh = chain;
        skin->SetSharedMaterial(solid);
        Transform* parent = &body->transform();
        for (int b = 0; b < kBones; ++b) {
            GameObject* bone = Place("Bone", parent->position() + Vector3(0, 0, b == 0 ? 0.0f : 1.0f), parent);
            bone->transform().SetLocalRotation(Quaternion::Euler(0, 5, 0));
            skin->bones.emplace_back(bone);
            parent = &bone->transform();
        }
    }
    for (int p = 0; p < 5; ++p) {
        auto* particles = Place("Sparks", {static_cast<float>(p) * 2.0f, 0, 5})->AddComponent<ParticleSystem>();
        particles->rateOverTime = 50.0f;
        particles->startLifetime = 1.0f;
        particles->gravityModifier = 0.5f;
    }
    for (int t = 0; t < 5; ++t) {
        auto* trail = Place("Bullet", {static_cast<float>(t), 1, 0}, &target->transform())->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.05f;
    }
    return target;
}

/// Times whole frames after two seconds of warming up (particles and trails
/// reach their steady counts); before each frame the target moves along a
/// back-and-forth path, so the camera and the trails move and the view changes.
void TimeFrames(benchmark::State& state, bool withScene) {
    NullRenderBackend backend;
    HostSetup setup;
    setup.backends.render = &backend;
    EngineHost host(std::move(setup));
    Engine& running = host.engine();
    GameObject* target = nullptr;
    if (withScene) {
        running.EnsureActiveScene();
        target = BuildScene(running);
    }
    float step = 0.0f;
    auto frame = [&] {
        if (target) {
            step += 1.0f;
            const float sway = step - 120.0f * static_cast<float>(static_cast<int>(step / 120.0f));
            const float there = sway < 60.0f ? sway : 120.0f - sway;
            target->transform().SetPosition({there * 0.05f, 0, there * 0.2f});
        }
        running.Frame(kFrame);
    };
    for (int i = 0; i < 60; ++i) frame();
    const std::size_t before = AllocationCount();
    for (auto _ : state) frame();
    const std::size_t made = AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.counters["mesh_draws"] = benchmark::Counter(static_cast<double>(backend.lastFrame().meshDraws));
    state.counters["particles"] = benchmark::Counter(static_cast<double>(backend.lastFrame().particles));
    state.counters["cameras"] = benchmark::Counter(static_cast<double>(backend.lastFrame().cameras));
}

void BM_FrameEmpty(benchmark::State& state) { TimeFrames(state, false); }
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMicrosecond);

void BM_FrameSceneWithRender(benchmark::State& state) { TimeFrames(state, true); }
BENCHMARK(BM_FrameSceneWithRender)->Unit(benchmark::kMicrosecond);

}  // namespace
