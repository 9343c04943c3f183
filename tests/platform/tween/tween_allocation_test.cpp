// Tweens run every frame: once the pool is warm, frames that advance tweens,
// finish them, make new ones and restart data-set animations allocate nothing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/host/engine_host.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_animation.h"
#include "tests/utilities/base/allocation_counter.h"

namespace {

using namespace engine;

TEST(TweenAllocation, SteadyFramesAllocateNothing) {
    EngineHost host;
    Engine& running = host.engine();
    // The objects are made once up front, so the measured frames create tweens but no game
    // objects.
    std::vector<Transform*> coins;
    for (int i = 0; i < 100; ++i) coins.push_back(&GameObject::Create("Coin")->transform());
    Transform& arrow = GameObject::Create("Arrow")->transform();
    for (int i = 0; i < 20; ++i) {
        Transform& t = GameObject::Create("Endless")->transform();
        Tween::Scale(t, 1.5f, 0.4f).SetEase(Ease::OutBounce).SetLoops(-1, LoopType::Yoyo);
        Tween::RotateLocal(t, {0.0f, 360.0f, 0.0f}, 1.0f, RotateMode::FastBeyond360)
            .SetRelative()
            .SetLoops(-1, LoopType::Incremental);
        // The empty callback makes each finished cycle go through the callback path as well.
        Tween::Jump(t, {1.0f, 0.0f, 2.0f}, 2.0f, 2, 0.7f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([] {});
    }
    auto* pulse = GameObject::Create("Label")->AddComponent<TweenAnimation>();
    pulse->kind = TweenAnimationKind::Scale;
    pulse->endValue = {0.2f, 0.2f, 0.0f};
    pulse->relative = true;
    pulse->duration = 0.1f;
    // Two cycles of 0.1 s end after about six frames, well before the restart that comes every
    // tenth frame.
    pulse->loops = 2;
    pulse->loopType = LoopType::Yoyo;
    pulse->hasOnComplete = true;
    PersistentCall call;
    call.target = pulse;
    call.method = "DOPause";
    pulse->onComplete.push_back(call);

    int landed = 0;
    const auto frame = [&](int i) {
        // Ten coins a frame out of 100: a coin gets its next tween ten frames later, a third of a
        // second, when its 0.25 s tween is over.
        for (int c = 0; c < 10; ++c)
            Tween::MoveLocal(*coins[(i * 10 + c) % 100], {static_cast<float>(c), 1.0f, 0.0f}, 0.25f)
                .SetEase(Ease::OutBack)
                .OnComplete([&landed] { ++landed; });
        // Each of these lasts 1 s, so about thirty overlap on the arrow.
        Tween::LookAt(arrow, {1.0f, 0.0f, static_cast<float>(i % 7)}, 1.0f);
        if (i % 10 == 0) pulse->DORestart();
        running.Frame(1.0 / 30.0);
    };
    // Four seconds of warm-up outlast the longest finite tween, 1 s, so the number of live tweens
    // has levelled off before counting starts.
    for (int i = 0; i < 120; ++i) frame(i);
    const int landedBefore = landed;
    {
        CountAllocations counter;
        for (int i = 120; i < 420; ++i) frame(i);
        EXPECT_EQ(counter.count(), 0u);
    }
    // 300 frames of ten tweens. Those still in flight when the warm-up ends make up for those
    // still in flight at the last frame.
    EXPECT_EQ(landed - landedBefore, 3000);
}

}  // namespace
