// Pools switch their copies on and off every frame: once warm, activating
// and deactivating an object with components and children must not touch
// the heap.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "tests/utilities/base/allocation_counter.h"

namespace {

class Counter : public engine::Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

TEST(ActivationAllocation, SwitchingAWarmObjectOnAndOffAllocatesNothing) {
    engine::Engine engine;
    engine::GameObject* coin = engine::GameObject::Create("Coin");
    auto* counter = coin->AddComponent<Counter>();
    engine::GameObject::Create("Shine", &coin->transform())->AddComponent<Counter>();
    engine.Frame(1.0 / 30.0);
    coin->SetActive(false);  // warm
    coin->SetActive(true);

    CountAllocations allocations;
    for (int i = 0; i < 10; ++i) {
        coin->SetActive(false);
        coin->SetActive(true);
    }
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_EQ(counter->enables, 12);
}

}  // namespace
