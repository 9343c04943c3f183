// The crocodile's body per frame: a whole frame of the engine host (animators,
// tweens, late spring-bone step, skinning in the null renderer) of a body of
// `range(0)` mid segments between head and tail, built from the game's
// segment templates by joins, with the crocodile swerving. Compare the 60-
// against the 3-segment figure of the same run. "allocs_per_frame" counts
// heap allocations during the timed frames; the aim is none.
// BM_JoinAndRemove: 20 segments joined and 20 removed again on a body of
// `range(0)` segments (template copies, re-parenting, the spring chain's
// update below the joint that changed), as an adding gate and hits do; the
// frame after them, which destroys the copies, is not timed. Compare the
// 2000- against the 60-segment figure: the aim is the same cost at any length.
// BM_RunnerPhaseFrame: a whole frame of the shipped game scene in the runner
// phase (the engine host of a headless run) with the crocodile of the prefab
// running under a finger that swerves it; `range(0)` body segments, reached
// through the stored upgrade level as a player reaches them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "game_flow/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_cloner.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/host/engine_host.h"
#include "platform/input/input_system.h"
#include "platform/packages/haptics.h"
#include "platform/packages/spring_bones.h"
#include "platform/render/camera.h"
#include "platform/render/null_render_backend.h"
#include "player/segments/body_trail.h"
#include "player/segments/skin_joint_mechanic.h"

namespace {

using engine::GameObject;

constexpr double kFrame = 1.0 / 30.0;

/// A headless host drawing to `backend`.
engine::HostSetup Drawing(engine::NullRenderBackend& backend) {
    engine::HostSetup setup(SNAPJAW_SOURCE_ASSETS);
    setup.backends.render = &backend;
    return setup;
}

/// The engine host with the crocodile.
struct Body {
    explicit Body(int segments) {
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
        crocodile->AddComponent<BodyTrail>()->skinJointMechanic = chain;
        // A follow camera above and behind, so the body is drawn.
        GameObject* camera = GameObject::Create("Camera", &crocodile->transform());
        camera->transform().SetLocalPosition({0.0f, 12.0f, -14.0f});
        camera->transform().SetLocalEulerAngles({35.0f, 0.0f, 0.0f});
        camera->AddComponent<engine::Camera>();
        crocodile->SetActive(true);
        for (int i = 0; i < segments; ++i) chain->JoinSkinPart();
        for (int i = 0; i < 60; ++i) Frame();  // joins settle: bounces end, copies are gone
    }
    void Frame() {
        t += static_cast<float>(kFrame);
        crocodile->transform().SetPosition({1.5f * std::sin(5.0f * t), 0.0f, 10.0f * t});
        running.Frame(kFrame);
    }

    engine::NullRenderBackend backend;  // outlives the host
    engine::EngineHost host{Drawing(backend)};
    engine::Engine& running = host.engine();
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

constexpr int kChanges = 20;

void BM_JoinAndRemove(benchmark::State& state) {
    Body body(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < kChanges; ++i) body.chain->JoinSkinPart();
        for (int i = 0; i < kChanges; ++i) body.chain->RemoveSkinPart();
        state.PauseTiming();
        body.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JoinAndRemove)->Arg(60)->Arg(2000)->Iterations(200)->Unit(benchmark::kMicrosecond);

/// A finger held on the screen, swinging left and right once a second.
class SwervingFinger : public engine::InputSource {
public:
    void Poll(double unscaledTime, std::vector<engine::InputEvent>& out) override {
        const engine::Vector2 at(540.0f + 200.0f * static_cast<float>(std::sin(6.283 * unscaledTime)), 700.0f);
        out.push_back({down ? engine::InputEvent::Op::Move : engine::InputEvent::Op::Down, at});
        down = true;
    }

private:
    bool down = false;
};

/// The prefab places two segments; the stored level adds level - 2 more.
engine::HostSetup AtLevel(int segments) {
    engine::HostSetup setup(SNAPJAW_SOURCE_ASSETS);
    setup.seeds = {{"initialupdate", 1}, {"currentplayerlevel", segments}, {"playerwalk", 16.0f}};
    return setup;
}

/// The shipped game scene, started and running, with its crocodile.
struct RunnerScene {
    explicit RunnerScene(int segments) : host(AtLevel(segments)) {
        std::string error;
        if (!running.scenes().LoadBuildList("scenes/build.json", error) ||
            !running.scenes().LoadNow(running.scenes().IndexOf("Game")))
            return;
        for (int i = 0; i < 3; ++i) running.Frame(kFrame);  // home screen, shop values announced
        GameController::changeGameState.Raise(GameState::Gameplay);
        host.input().AddSource(std::make_unique<SwervingFinger>());
        for (int i = 0; i < 30; ++i) running.Frame(kFrame);  // control on, joins settled
        for (auto& scene : running.openScenes())
            if (GameObject* found = scene->Find("Crocodile"))
                body = found->GetComponent<SkinJointSystem::SkinJointMechanic>();
    }

    /// A phone's haptics, in use until the host and its scenes are gone.
    struct PhoneHaptics {
        PhoneHaptics() { engine::Haptics::Use(&device); }
        ~PhoneHaptics() { engine::Haptics::Use(nullptr); }
        engine::RecordingHaptics device{true};
    } haptics;
    engine::EngineHost host;
    engine::Engine& running = host.engine();
    SkinJointSystem::SkinJointMechanic* body = nullptr;
};

void BM_RunnerPhaseFrame(benchmark::State& state) {
    RunnerScene scene(static_cast<int>(state.range(0)));
    if (!scene.body) {
        state.SkipWithError("the game scene or its crocodile did not load");
        return;
    }
    const std::size_t before = AllocationCount();
    for (auto _ : state) scene.running.Frame(kFrame);
    const std::size_t made = AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.counters["segments"] = benchmark::Counter(static_cast<double>(scene.body->skinParts.size() - 2));
}
BENCHMARK(BM_RunnerPhaseFrame)->Arg(3)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
