// Tween costs per frame: 1,000 running tweens of transforms, and 1,000 with
// a share finishing and being made anew every frame (as coin showers and the
// island arrow do). Read them against BM_TweenFrameEmpty, the engine host's
// frame with no tweens, of the same run. That steady frames allocate
// nothing is checked by the allocation test program.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/host/engine_host.h"
#include "platform/tween/tween.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 30.0;
constexpr int kTweens = 1000;

std::vector<Transform*> MakeObjects(int count) {
    std::vector<Transform*> objects;
    objects.reserve(count);
    for (int i = 0; i < count; ++i) objects.push_back(&GameObject::Create("Tweened")->transform());
    return objects;
}

/// Warms up for two seconds of frames, then times one frame per iteration.
void RunFrames(benchmark::State& state, Engine& running, const std::function<void(int)>& beforeFrame = nullptr) {
    int frame = 0;
    for (; frame < 60; ++frame) {
        if (beforeFrame) beforeFrame(frame);
        running.Frame(kFrame);
    }
    for (auto _ : state) {
        if (beforeFrame) beforeFrame(frame++);
        running.Frame(kFrame);
    }
}

void BM_TweenFrameEmpty(benchmark::State& state) {
    EngineHost host;
    RunFrames(state, host.engine());
}
BENCHMARK(BM_TweenFrameEmpty)->Unit(benchmark::kMicrosecond);

// Endless tweens of five kinds, each on its own object.
void BM_TweenFrame1000Running(benchmark::State& state) {
    EngineHost host;
    Engine& running = host.engine();
    TweenSystem& tweens = host.tweens();
    std::vector<Transform*> objects = MakeObjects(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        Transform& t = *objects[i];
        const float to = static_cast<float>(i % 7) + 1.0f;
        switch (i % 5) {
            case 0: Tween::MoveLocal(t, {to, 0.0f, to}, 1.0f).SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tween::Move(t, {0.0f, to, 0.0f}, 0.7f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
            case 2: Tween::RotateLocal(t, {0.0f, 90.0f * to, 0.0f}, 1.3f).SetLoops(-1, LoopType::Restart); break;
            case 3: Tween::Scale(t, to, 0.9f).SetEase(Ease::OutBounce).SetLoops(-1, LoopType::Yoyo); break;
            case 4: Tween::Jump(t, {to, 0.0f, 0.0f}, 2.0f, 2, 1.1f).SetLoops(-1, LoopType::Yoyo); break;
        }
    }
    RunFrames(state, running);
    state.counters["tweens"] = tweens.activeCount();
}
BENCHMARK(BM_TweenFrame1000Running)->Unit(benchmark::kMicrosecond);

// About 1,000 alive at once: every frame 33 short moves (1 s) finish and 33
// new ones start, with a completion callback each, plus a look-at every frame.
void BM_TweenFrame1000Churning(benchmark::State& state) {
    EngineHost host;
    Engine& running = host.engine();
    TweenSystem& tweens = host.tweens();
    std::vector<Transform*> objects = MakeObjects(kTweens);
    Transform& arrow = *MakeObjects(1)[0];
    int landed = 0;
    int next = 0;
    const auto churn = [&](int frame) {
        for (int i = 0; i < 33; ++i) {
            Transform& t = *objects[next];
            next = (next + 1) % kTweens;
            Tween::MoveLocal(t, {static_cast<float>(i), 1.0f, 0.0f}, 1.0f).OnComplete([&landed] { ++landed; });
        }
        Tween::LookAt(arrow, {1.0f, 0.0f, static_cast<float>(frame % 10)}, 1.0f);
    };
    RunFrames(state, running, churn);
    benchmark::DoNotOptimize(landed);
    state.counters["tweens"] = tweens.activeCount();
}
BENCHMARK(BM_TweenFrame1000Churning)->Unit(benchmark::kMicrosecond);

}  // namespace
