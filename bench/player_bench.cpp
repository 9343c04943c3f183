// The crocodile's body per frame: a whole engine frame (animators, tweens,
// late spring-bone step, skinning in the null renderer) of a body of
// `range(0)` mid segments between head and tail, built from the game's
// segment templates by joins, with the crocodile swerving. Compare the 60-
// against the 3-segment figure of the same run. "allocs_per_frame" counts
// heap allocations during the timed frames; the aim is none.
// BM_JoinAndRemove: one segment joined and one removed again at that length
// (template copy, re-parenting, two rescans), frame included.
// BM_RunnerPhaseFrame: a whole frame of the shipped game scene in the runner
// phase (every system of a headless run: input, UI, physics, tweens,
// animators, the null renderer, sound) with the crocodile of the prefab
// running under a finger that swerves it; `range(0)` body segments, reached
// through the stored upgrade level as a player reaches them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "game_flow/game_controller.h"
#include "platform/anim/animator_system.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_cloner.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input_system.h"
#include "platform/packages/haptics.h"
#include "platform/packages/spring_bones.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/store/memory_settings.h"
#include "platform/store/stored_settings.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"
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

/// The shipped game scene, started and running, with its crocodile.
struct RunnerScene {
    explicit RunnerScene(int segments) : running(engine::EngineConfig{SNAPJAW_SOURCE_ASSETS}), render(backend) {
        engine::StoredSettings::Use(&settings);
        engine::Haptics::Use(&haptics);
        // The prefab places two segments; the stored level adds level - 2 more.
        engine::StoredSettings::SetInt("initialupdate", 1);
        engine::StoredSettings::SetInt("currentplayerlevel", segments);
        engine::StoredSettings::SetFloat("playerwalk", 16.0f);
        for (engine::FrameSystem* system : std::initializer_list<engine::FrameSystem*>{
                 &input, &ui, &physics, &tweens, &animators, &render, &audio})
            running.AddSystem(system);
        std::string error;
        if (!running.scenes().LoadBuildList("scenes/build.json", error) ||
            !running.scenes().LoadNow(running.scenes().IndexOf("Game")))
            return;
        for (int i = 0; i < 3; ++i) running.Frame(kFrame);  // home screen, shop values announced
        GameController::changeGameState.Raise(GameState::Gameplay);
        input.AddSource(std::make_unique<SwervingFinger>());
        for (int i = 0; i < 30; ++i) running.Frame(kFrame);  // control on, joins settled
        for (auto& scene : running.openScenes())
            if (GameObject* found = scene->Find("Crocodile"))
                body = found->GetComponent<SkinJointSystem::SkinJointMechanic>();
    }
    ~RunnerScene() {
        while (!running.openScenes().empty()) running.CloseScene(*running.openScenes().back());
        for (engine::FrameSystem* system : std::initializer_list<engine::FrameSystem*>{
                 &audio, &render, &animators, &tweens, &physics, &ui, &input})
            running.RemoveSystem(system);
        engine::Haptics::Use(nullptr);
        engine::StoredSettings::Use(nullptr);
    }

    engine::MemorySettings settings;
    engine::RecordingHaptics haptics{true};
    engine::Engine running;
    engine::InputSystem input{1080, 1920};
    engine::UISystem ui;
    engine::PhysicsWorld physics;
    engine::TweenSystem tweens;
    engine::AnimatorSystem animators;
    engine::NullRenderBackend backend;
    engine::RenderSystem render;
    engine::AudioSystem audio{std::make_unique<engine::RecordingAudioBackend>()};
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
