// Per-frame costs of the add-on packages. Spring bones: one late step of a
// 60-bone chain against a 3-bone chain of the same run, with the body
// swerving so every bone moves. "allocs_per_step" counts heap allocations
// during the timed steps (this program replaces the global operator new to
// count them); the aim is none.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/packages/spring_bones.h"


namespace {

using engine::GameObject;

constexpr float kFrame = 1.0f / 30.0f;

/// One late step (the work LateUpdate does) of a chain of `range(0)` bones.
void BM_SpringBonesLateStep(benchmark::State& state) {
    engine::Engine running;
    GameObject* body = GameObject::Create("Crocodile");
    GameObject* bone = GameObject::Create("Root", &body->transform());
    auto* springs = body->AddComponent<engine::SpringBoneChain>();
    springs->chainRoots = {bone};
    for (int i = 0; i < state.range(0); ++i) {
        bone = GameObject::Create("Bone" + std::to_string(i), &bone->transform());
        bone->transform().SetLocalPosition({0.0f, 0.0f, -0.5f});
    }
    running.Frame(kFrame);  // the first frame scans the chain
    float t = 0.0f;
    const auto swerve = [&] {
        t += kFrame;
        body->transform().SetPosition({1.5f * std::sin(5.0f * t), 0.0f, 10.0f * t});
        springs->Step(kFrame);
    };
    for (int i = 0; i < 30; ++i) swerve();
    const std::size_t before = AllocationCount();
    for (auto _ : state) swerve();
    const std::size_t made = AllocationCount() - before;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SpringBonesLateStep)->Arg(3)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
