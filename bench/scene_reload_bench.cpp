// Cost of reloading the game scene as every level start does: the old scene
// destroyed, the new one built from assets/scenes/Game.json and woken, and
// its first frame run (the state becomes Home), with the frame systems of a
// headless run. Each repetition is one reload; the median of 100 is the
// figure. The steady frame of the same scene, measured in the same run, is
// the baseline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/anim/animator_system.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input_system.h"
#include "platform/packages/publisher_sdk.h"
#include "platform/physics/physics_world.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/store/memory_settings.h"
#include "platform/store/stored_settings.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

namespace {

constexpr double kFrame = 1.0 / 30.0;

/// The engine and systems of a headless run, on the game scene.
struct GameRun {
    engine::MemorySettings settings;
    engine::Engine running{engine::EngineConfig{SNAPJAW_SOURCE_ASSETS}};
    engine::InputSystem input{1080, 1920};
    engine::UISystem ui;
    engine::PhysicsWorld physics;
    engine::TweenSystem tweens;
    engine::AnimatorSystem animators;
    engine::NullRenderBackend nullRenderer;
    engine::RenderSystem render{nullRenderer};
    engine::AudioSystem audio{std::make_unique<engine::RecordingAudioBackend>()};
    engine::PublisherSdk sdk;
    int game = -1;

    GameRun() {
        engine::StoredSettings::Use(&settings);
        for (engine::FrameSystem* system : std::initializer_list<engine::FrameSystem*>{
                 &input, &ui, &physics, &tweens, &animators, &render, &audio, &sdk})
            running.AddSystem(system);
        std::string error;
        if (!running.scenes().LoadBuildList("scenes/build.json", error)) std::fprintf(stderr, "%s\n", error.c_str());
        game = running.scenes().IndexOf("Game");
    }
    ~GameRun() {
        while (!running.openScenes().empty()) running.CloseScene(*running.openScenes().back());
        engine::StoredSettings::Use(nullptr);
    }
    bool Reload() {
        if (!running.scenes().LoadNow(game)) return false;
        running.Frame(kFrame);
        return true;
    }
};

void BM_GameSceneReload(benchmark::State& state) {
    GameRun run;
    if (run.game < 0 || !run.Reload()) {
        state.SkipWithError("the game scene does not load");
        return;
    }
    engine::LogCapture quiet;  // the game's info lines stay out of the figures
    for (auto _ : state) run.Reload();
}
BENCHMARK(BM_GameSceneReload)->Iterations(1)->Repetitions(100)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_GameSceneFrame(benchmark::State& state) {
    GameRun run;
    if (run.game < 0 || !run.Reload()) {
        state.SkipWithError("the game scene does not load");
        return;
    }
    engine::LogCapture quiet;
    for (auto _ : state) run.running.Frame(kFrame);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
