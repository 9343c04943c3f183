// Raising events is on the hot path of every frame: in steady state it must
// not touch the heap, with the trace off.
#include <gtest/gtest.h>

#include "game_flow/game_controller.h"
#include "game_flow/global_event_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/packages/haptics.h"
#include "platform/store/memory_settings.h"
#include "platform/store/stored_settings.h"
#include "tests/utilities/base/allocation_counter.h"
#include "utilities/base/multicast.h"

namespace {

// Counts calls in a plain int, since a log of strings would allocate and spoil the measurement.
class Listener : public engine::Component {
public:
    int heard = 0;
    void Hear(int) { ++heard; }
    void HearObject(engine::GameObject&) { ++heard; }
    void HearNothing() { ++heard; }
};

TEST(RaiseAllocation, SteadyStateRaisesAllocateNothing) {
    engine::MemorySettings settings;
    engine::StoredSettings::Use(&settings);
    engine::RecordingHaptics haptics(true);  // mobile, "Vibrate" unset: pulses read the store and stay quiet
    engine::Haptics::Use(&haptics);
    {
        // The inner block destroys the engine and its objects while the settings and haptics above
        // are still installed; only then are both pointers reset.
        engine::Engine engine;
        engine::GameObject* flow = engine::GameObject::Create("Flow");
        flow->AddComponent<GameController>();
        auto* hub = flow->AddComponent<GlobalEventSystem>();
        auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
        auto* leaving = engine::GameObject::Create("Leaving")->AddComponent<Listener>();

        Multicast<int> list;
        // The live listener is subscribed twice around the one that will be destroyed, so the dead
        // entry sits between live ones and each later raise makes two calls.
        for (Listener* who : {listener, leaving, listener}) list.Subscribe(*who, &Listener::Hear);
        hub->onPlayerLevelUpdate.Subscribe(*listener, &Listener::Hear);
        hub->onPlayerEnrter.Subscribe(*listener, &Listener::HearObject);
        GameController::onGameplay.Subscribe(*listener, &Listener::HearNothing);
        engine::Object::Destroy(&leaving->gameObject());
        engine.Frame(1.0 / 30.0);

        auto raiseAll = [&](int i) {
            list.Raise(i);
            hub->UpdateLevel(i);
            hub->PlayerEnterBounds(*flow);
            hub->RaiseOnHealPowerUp(2.5f);
            GameController::changeGameState.Raise(GameState::Gameplay);
            engine::Haptics::Nope();
        };
        raiseAll(0);  // drops the destroyed subscriber
        // Read after the warm-up round, so that round's calls stay out of the sum.
        int before = listener->heard;
        CountAllocations count;
        for (int i = 1; i <= 100; ++i) raiseAll(i);
        EXPECT_EQ(count.count(), 0u);
        // Five calls a round: two from list and one each from the level update, the enter-bounds
        // event and the switch to gameplay. The heal event and the haptic pulse reach no Listener.
        // This also proves that the rounds counted above really delivered something.
        EXPECT_EQ(listener->heard - before, 100 * 5);
    }
    engine::Haptics::Use(nullptr);
    engine::StoredSettings::Use(nullptr);
}

}  // namespace
