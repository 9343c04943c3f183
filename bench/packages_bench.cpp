// Per-frame costs of the add-on packages. Spring bones: one late step of a
// 60-bone chain against a 3-bone chain of the same run, with the body
// swerving so every bone moves. "allocs_per_step" counts heap allocations
// during the timed steps (this program replaces the global operator new to
// count them); the aim is none.
#include <benchmark/benchmark.h>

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
std::atomic<std::size_t> allocations{0};

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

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
    const std::size_t before = allocations.load();
    for (auto _ : state) swerve();
    const std::size_t made = allocations.load() - before;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SpringBonesLateStep)->Arg(3)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
