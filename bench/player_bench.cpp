// The crocodile's body per frame: a whole engine frame (animators, tweens,
// late spring-bone step, skinning in the null renderer) of a body of
// `range(0)` mid segments between head and tail, built from the game's
// segment templates by joins, with the crocodile swerving. Compare the 60-
// against the 3-segment figure of the same run. "allocs_per_frame" counts
// heap allocations during the timed frames; the aim is none.
// BM_JoinAndRemove: one segment joined and one removed again at that length
// (template copy, re-parenting, two rescans), frame included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "bench/allocation_counter.h"
#include "platform/anim/animator_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_cloner.h"
#include "platform/packages/spring_bones.h"
#include "platform/render/camera.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/tween/tween_system.h"
#include "player/segments/skin_joint_mechanic.h"

namespace {

using engine::GameObject;

constexpr double kFrame = 1.0 / 30.0;

/// An engine running the frame systems the body uses, with the crocodile.
struct Body {
    explicit Body(int segments) : running(engine::EngineConfig{SNAPJAW_SOURCE_ASSETS}), render(backend) {
        running.AddSystem(&animators);
        running.AddSystem(&tweens);
        running.AddSystem(&render);

        std::string error;
        GameObject* segment = running.assets().LoadTemplate("prefabs/croc_segment", error);
        GameObject* tail = running.assets().LoadTemplate("prefabs/croc_tail", error);
        crocodile = GameObject::Create("Crocodile");
        crocodile->SetActive(false);
        GameObject* visual = GameObject::Create("Visual", &crocodile->transform());
        chain = crocodile->AddComponent<SkinJointSystem::SkinJointMechanic>();
        auto* springs = crocodile->AddComponent<engine::SpringBoneChain>();
        GameObject* head = engine::Instantiate(*segment, &crocodile->transform());
        chain->skinParts.push_back(head->GetComponentInChildren<SkinSinglePart>(true));
        chain->skinParts.push_back(
            engine::Instantiate(*tail, &crocodile->transform())->GetComponentInChildren<SkinSinglePart>(true));
        chain->crocodileVisual = visual;
        chain->springBones = springs;
        chain->midPartTemplate = segment;
        chain->animateParts = true;
        springs->chainRoots = {head->transform().Find("Joint")->gameObject()};
        // A follow camera above and behind, so the body is drawn.
        GameObject* camera = GameObject::Create("Camera", &crocodile->transform());
        camera->transform().SetLocalPosition({0.0f, 12.0f, -14.0f});
        camera->transform().SetLocalEulerAngles({35.0f, 0.0f, 0.0f});
        camera->AddComponent<engine::Camera>();
        crocodile->SetActive(true);
        for (int i = 0; i < segments; ++i) chain->JoinSkinPart();
        for (int i = 0; i < 60; ++i) Frame();  // joins settle: bounces end, copies are gone
    }
    ~Body() {
        running.RemoveSystem(&render);
        running.RemoveSystem(&tweens);
        running.RemoveSystem(&animators);
    }
    void Frame() {
        t += static_cast<float>(kFrame);
        crocodile->transform().SetPosition({1.5f * std::sin(5.0f * t), 0.0f, 10.0f * t});
        running.Frame(kFrame);
    }

    engine::Engine running;
    engine::AnimatorSystem animators;
    engine::TweenSystem tweens;
    engine::NullRenderBackend backend;
    engine::RenderSystem render;
    GameObject* crocodile = nullptr;
    SkinJointSystem::SkinJointMechanic* chain = nullptr;
    float t = 0.0f;
};

void BM_CrocodileBodyFrame(benchmark::State& state) {
    Body body(static_cast<int>(state.range(0)));
    const std::size_t before = AllocationCount();
    for (auto _ : state) body.Frame();
    const std::size_t made = AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.counters["mesh_draws"] = benchmark::Counter(static_cast<double>(body.backend.lastFrame().meshDraws));
}
BENCHMARK(BM_CrocodileBodyFrame)->Arg(3)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_JoinAndRemove(benchmark::State& state) {
    Body body(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        body.chain->JoinSkinPart();
        body.chain->RemoveSkinPart();
        body.Frame();
    }
}
BENCHMARK(BM_JoinAndRemove)->Arg(3)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
