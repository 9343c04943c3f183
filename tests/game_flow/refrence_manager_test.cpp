/*
 * Checks who holds the class-wide registry instance as registries wake, double up, get destroyed
 * or are replaced with their scene. Some checks run straight after a load and others after a
 * frame, because destruction takes effect only when a frame runs. The recording haptics and the
 * listener's sawHub flag show what waking the registry did.
 */
#include "game_flow/refrence_manager.h"

#include <gtest/gtest.h>

#include "game_flow/global_event_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "tests/game_flow/flow_harness.h"

namespace flowtest {
namespace {

using Lines = std::vector<std::string>;

// The path must exist in an open scene, since the result is dereferenced directly.
engine::GameObject& Object(const char* path) { return *engine::GameObject::Find(path); }

using RefrenceManagerTest = FlowTest;

TEST_F(RefrenceManagerTest, RegistryWakesFirstAndCapsTheFrameRateAndInitialisesHaptics) {
    // Set to another value first, so the 30 read below must come from the load. No frame is
    // stepped, so the checks cover waking alone.
    engine.time().targetFrameRate = -1;
    Load(kGame);
    ASSERT_TRUE(RefrenceManager::instance);
    EXPECT_EQ(&RefrenceManager::instance->gameObject(), &Object("Registry"));
    EXPECT_EQ(RefrenceManager::instance->globalEventSystem.Get(), Object("Registry").GetComponent<GlobalEventSystem>());
    // The listener stands before the registry in the scene, yet found it.
    EXPECT_TRUE(Object("Listener").GetComponent<FlowListener>()->sawHub);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    EXPECT_EQ(haptics.initialised, 1);
    EXPECT_EQ(Trace("haptic"), (std::vector<nlohmann::json>{{{"op", "init"}, {"fired", true}}}));
}

TEST_F(RefrenceManagerTest, SecondRegistryRemovesItselfAndTheFirstStays) {
    Load(kTwoRegistries);
    EXPECT_EQ(&RefrenceManager::instance->gameObject(), &Object("Registry"));
    // The surplus registry still initialises haptics before it goes, hence two calls.
    EXPECT_EQ(haptics.initialised, 2);
    EXPECT_EQ(Trace("haptic").size(), 2u);
    // The surplus component is removed during this frame; its object stays.
    Step();
    EXPECT_EQ(Object("Registry2").GetComponent<RefrenceManager>(), nullptr);
    EXPECT_NE(Object("Registry2").GetComponent<GlobalEventSystem>(), nullptr) << "the object and its hub stay";
    EXPECT_EQ(&RefrenceManager::instance->gameObject(), &Object("Registry"));
}

TEST_F(RefrenceManagerTest, ReloadedSceneRegistersItsOwnRegistryAndHub) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediate load" : "load at the end of a frame");
        Load(kGame);
        Step();
        engine::Ref<RefrenceManager> old = RefrenceManager::instance;
        // Only compared later, never dereferenced, because the hub goes with the old scene.
        GlobalEventSystem* oldHub = old->globalEventSystem.Get();
        if (immediate)
            Load(kGame);
        else
            Reload(kGame);
        EXPECT_FALSE(old);
        ASSERT_TRUE(RefrenceManager::instance);
        EXPECT_NE(RefrenceManager::instance->globalEventSystem.Get(), oldHub);
        auto* listener = Object("Listener").GetComponent<FlowListener>();
        EXPECT_TRUE(listener->sawHub);

        Heard().clear();
        RefrenceManager::instance->globalEventSystem->UpdateLevel(5);
        // The label is read from the listener because the numbers run on: L2 answers in the first
        // pass and L4 in the second.
        EXPECT_EQ(Heard(), (Lines{listener->label + " onPlayerLevelUpdate 5"}));
    }
}

TEST_F(RefrenceManagerTest, RegistryGoingAtTheEndOfTheFrameIsReplacedByANewOne) {
    Load(kGame);
    Step();
    engine::Object::Destroy(&Object("Registry"));
    // The old registry is already marked for destruction here, so the new one takes over the
    // instance instead of removing itself as a duplicate.
    auto* replacement = engine::GameObject::Create("Replacement")->AddComponent<RefrenceManager>();
    EXPECT_EQ(RefrenceManager::instance.Get(), replacement);
    Step();
    // The old registry is gone by now, and its going must not clear the instance that the new one
    // holds.
    EXPECT_EQ(RefrenceManager::instance.Get(), replacement);
    EXPECT_EQ(Object("Replacement").GetComponent<RefrenceManager>(), replacement);
}

}  // namespace
}  // namespace flowtest
