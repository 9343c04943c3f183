// The coin shower flies pooled coins: once the pool and the tween records
// are warm, the frames of a shower allocate nothing, handing coins out and
// taking them back included.
#include <gtest/gtest.h>

#include <memory>

#include "economy/coins/coins_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/host/engine_host.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/utilities/base/allocation_counter.h"

namespace {

using namespace engine;

// The anchored position is set after parenting, so it is measured within the given parent.
GameObject* Element(const char* name, Transform& parent, Vector2 at) {
    GameObject* object = GameObject::Create(name, &parent);
    object->AddComponent<RectTransform>()->SetAnchoredPosition(at);
    return object;
}

// Runs the same shower twice and counts only in the second, because the first pays for whatever is
// allocated once. Counting starts after AddBonusCoins returns, so the launch itself is left out.
TEST(CoinShowerAllocation, TheFramesOfAShowerAllocateNothingOfTheirOwn) {
    EngineHost host;
    Engine& running = host.engine();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = Element("CoinText", canvas->transform(), {300.0f, 800.0f});
    label->AddComponent<Text>()->SetText("0");
    auto* pulse = label->AddComponent<TweenAnimation>();
    pulse->kind = TweenAnimationKind::Scale;
    pulse->endValue = {1.2f, 1.2f, 1.0f};
    pulse->duration = 0.08f;
    // Two yoyo loops of 0.08 s take the label out to 1.2 and back to its own size in 0.16 s.
    pulse->loops = 2;
    pulse->loopType = LoopType::Yoyo;
    pulse->autoPlay = false;
    GameObject* container = Element("FlyingCoins", canvas->transform(), {});
    GameObject* start = Element("ShowerStart", canvas->transform(), {0.0f, 100.0f});

    auto coin = std::make_unique<GameObject>("FlyingCoin");
    coin->AddComponent<RectTransform>();
    coin->AddComponent<Image>();

    GameObject* holder = GameObject::Create("CoinsManager");
    // Kept inactive until the fields below are filled, since the wallet uses them as it wakes.
    holder->SetActive(false);
    auto* wallet = holder->AddComponent<CoinsManager>();
    wallet->coinText = label->GetComponent<Text>();
    wallet->coinTextAnim = pulse;
    wallet->UseAnimatedCoins = true;
    wallet->animatedCoinTemplate = coin.get();
    wallet->Container = container;
    wallet->target = label;
    wallet->StartPos = start;
    wallet->maxCoins = 30;
    wallet->minAnimDuration = 0.3f;
    wallet->maxAnimDuration = 0.6f;
    wallet->easeType = Ease::InBack;
    holder->SetActive(true);

    // A first shower warms the tween records and the delayed call; its
    // restart, 0.6 s after the last coin, finds no scene loader here.
    LogCapture log;
    wallet->AddBonusCoins(30, 90, nullptr);
    // 60 frames make 2 s, which leaves time for the flights and the 0.6 s wait after them, so the
    // delayed call has run too.
    for (int frame = 0; frame < 60; ++frame) running.Frame(1.0 / 30.0);
    EXPECT_TRUE(log.Contains("CoinsManager on \"CoinsManager\": sceneLoad is not set; the scene is not reloaded "
                             "after the coin shower"));

    const int before = wallet->Coins;
    wallet->AddBonusCoins(30, 90, nullptr);
    {
        CountAllocations counter;
        // The cap of 100 frames lets a shower that never ends fail on numCompleted below instead
        // of hanging the test.
        int frames = 0;
        while (wallet->numCompleted > 0 && frames++ < 100) running.Frame(1.0 / 30.0);
        // Read inside the counter's scope, before the remaining checks run.
        EXPECT_EQ(counter.count(), 0u);
    }
    EXPECT_EQ(wallet->numCompleted, 0);
    EXPECT_EQ(wallet->Coins - before, 90);
}

}  // namespace
