// Engine core costs: making and tearing down a scene, and the per-frame cost
// of idle components. Compare with the empty-frame baseline of the same run.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace {

using namespace engine;

class IdleBench : public Component {
public:
    void Update() override { benchmark::DoNotOptimize(counter); }
    int counter = 0;
};

const bool registered = (RegisterType<IdleBench>("IdleBench").Field("counter", &IdleBench::counter), true);

std::vector<std::unique_ptr<GameObject>> MakeObjects(int objects, int componentsEach) {
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.reserve(objects);
    for (int i = 0; i < objects; ++i) {
        auto object = std::make_unique<GameObject>("Object");
        for (int c = 0; c < componentsEach; ++c) object->AddComponent<IdleBench>();
        roots.push_back(std::move(object));
    }
    return roots;
}

// A scene of 1,000 objects with 3 components each: built, woken, started
// by one frame, then destroyed.
void BM_SceneCreateDestroy1000x3(benchmark::State& state) {
    Engine running;
    for (auto _ : state) {
        Scene& scene = running.OpenScene("Bench", 0, MakeObjects(1000, 3));
        std::vector<GameObject*> roots;
        for (auto& root : scene.roots()) roots.push_back(root.get());
        running.Wake(roots);
        running.Frame(1.0 / 30.0);
        running.CloseScene(scene);
    }
}
BENCHMARK(BM_SceneCreateDestroy1000x3)->Unit(benchmark::kMicrosecond);

void FrameWithIdleComponents(benchmark::State& state, int components) {
    Engine running;
    Scene& scene = running.OpenScene("Bench", 0, MakeObjects(components, 1));
    std::vector<GameObject*> roots;
    for (auto& root : scene.roots()) roots.push_back(root.get());
    running.Wake(roots);
    running.Frame(1.0 / 30.0);
    for (auto _ : state) running.Frame(1.0 / 30.0);
}

void BM_FrameEmpty(benchmark::State& state) { FrameWithIdleComponents(state, 0); }
void BM_FrameIdle1000(benchmark::State& state) { FrameWithIdleComponents(state, 1000); }
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameIdle1000)->Unit(benchmark::kMicrosecond);

}  // namespace
