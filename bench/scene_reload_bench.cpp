// Cost of reloading the game scene as every level start does: the old scene
// destroyed, the new one built from assets/scenes/Game.json and woken, and
// its first frame run (the state becomes Home), on the engine host of a
// headless run. Each repetition is one reload; the median of 100 is the
// figure. The steady frame of the same scene, measured in the same run, is
// the baseline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/host/engine_host.h"

namespace {

constexpr double kFrame = 1.0 / 30.0;

/// The engine host of a headless run, on the game scene.
struct GameRun {
    engine::EngineHost host{engine::HostSetup(SNAPJAW_SOURCE_ASSETS)};
    engine::Engine& running = host.engine();
    int game = -1;

    GameRun() {
        std::string error;
        if (!running.scenes().LoadBuildList("scenes/build.json", error)) std::fprintf(stderr, "%s\n", error.c_str());
        game = running.scenes().IndexOf("Game");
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
