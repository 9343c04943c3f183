// Per-frame cost of the shared utilities' steady state: 1,000 running
// updaters and 1,000 pending timers, against the empty frame and 1,000 idle
// frame hooks of the same run. "allocs_per_frame" counts heap allocations during the timed frames
// (bench/allocation_counter.cpp counts them); the aim
// is none.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "utilities/updaters_and_timers/function_timer.h"
#include "utilities/updaters_and_timers/function_updater.h"


namespace {

constexpr double kFrame = 1.0 / 30.0;

/// Times whole frames after `setup` made its updaters or timers and two
/// frames started their hooks.
void TimeFrames(benchmark::State& state, const std::function<void()>& setup) {
    engine::Engine running;
    setup();
    running.Frame(kFrame);
    running.Frame(kFrame);
    const std::size_t before = AllocationCount();
    for (auto _ : state) running.Frame(kFrame);
    const std::size_t made = AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}

void BM_FrameEmpty(benchmark::State& state) {
    TimeFrames(state, [] {});
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMicrosecond);

/// What the engine itself spends on 1,000 objects with a frame hook each:
/// the share of the updater and timer figures that is not theirs.
class IdleHook : public engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_Frame1000IdleHooks(benchmark::State& state) {
    TimeFrames(state, [] {
        for (int i = 0; i < 1000; ++i) engine::GameObject::Create("Idle")->AddComponent<IdleHook>();
    });
}
BENCHMARK(BM_Frame1000IdleHooks)->Unit(benchmark::kMicrosecond);

void BM_Frame1000Updaters(benchmark::State& state) {
    int calls = 0;
    TimeFrames(state, [&calls] {
        for (int i = 0; i < 1000; ++i) Quorvel::Updator::FunctionUpdater::Create([&calls] { ++calls; });
    });
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_Frame1000Updaters)->Unit(benchmark::kMicrosecond);

void BM_Frame1000PendingTimers(benchmark::State& state) {
    TimeFrames(state, [] {
        for (int i = 0; i < 1000; ++i) Quorvel::Timers::FunctionTimer::Create([] {}, 1.0e9f);
    });
}
BENCHMARK(BM_Frame1000PendingTimers)->Unit(benchmark::kMicrosecond);

}  // namespace
