/*
 * Tests three ways of passing events: data channels with registered listeners, listener components
 * wired to channel assets by a scene file, and a table of callbacks keyed by name. The channel
 * tests use recorders that write to a shared log and can change the channel from inside their own
 * call. The scene tests load channel assets through the engine and follow listeners through
 * enabling, disabling and unloading, since a channel outlives the scene that uses it. The table
 * test checks subscribing, raising and unsubscribing under whole names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_registry.h"
#include "utilities/event_channels/data_event.h"
#include "utilities/event_channels/event_subscriber.h"
#include "utilities/event_channels/event_system.h"
#include "utilities/event_channels/node_event.h"
#include "utilities/event_channels/node_event_listener.h"

namespace {

using engine::GameObject;
using Quorvel::EventSystem::DataContainer;
using Quorvel::EventSystem::DataEvent;
using Quorvel::EventSystem::IGameEventListener;
using Quorvel::EventSystem::NodeEvent;
using Quorvel::EventSystem::NodeEventListener;
namespace AI = Quorvel::EventSystem::AI;

// --- channels ---------------------------------------------------------------------

/// Writes its name into a shared log when told, then runs `then`.
class Recorder : public IGameEventListener<DataContainer> {
public:
    // The log is held by reference, so recorders sharing one vector leave a single ordered record,
    // and that vector must outlive them.
    Recorder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void OnEventRaised(DataContainer item) override {
        log.push_back(name + ":" + std::to_string(item.hitCount));
        item.hitCount = -1;  // a copy of its own: the next listener must not see this
        // Runs after the entry is logged, so a recorder that unregisters itself here still shows
        // up in the current raise.
        if (then) then();
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> then;
};

TEST(DataEventTest, RaiseTellsLastRegisteredFirstAndSurvivesChangesMidRaise) {
    struct Case {
        const char* what;
        // Wires the recorders a, b, c (registered in that order) before the raises.
        std::function<void(DataEvent&, Recorder&, Recorder&, Recorder&)> wire;
        std::vector<std::string> firstRaise, secondRaise;
    };
    // Listeners are told from the last registered back to the first, so c comes before b and b
    // before a. The `then` hooks stay set for the second raise as well, which means the changes
    // are made again there if the recorder is still registered.
    const std::vector<Case> cases = {
        {"plain order", [](DataEvent&, Recorder&, Recorder&, Recorder&) {},
         {"c:1", "b:1", "a:1"}, {"c:2", "b:2", "a:2"}},
        {"one unregisters itself",
         [](DataEvent& channel, Recorder&, Recorder& b, Recorder&) { b.then = [&] { channel.UnregisterListener(&b); }; },
         {"c:1", "b:1", "a:1"}, {"c:2", "a:2"}},
        {"the first told unregisters itself",
         [](DataEvent& channel, Recorder&, Recorder&, Recorder& c) { c.then = [&] { channel.UnregisterListener(&c); }; },
         {"c:1", "b:1", "a:1"}, {"b:2", "a:2"}},
        {"one unregisters a listener not yet told",
         [](DataEvent& channel, Recorder& a, Recorder&, Recorder& c) { c.then = [&] { channel.UnregisterListener(&a); }; },
         {"c:1", "b:1"}, {"c:2", "b:2"}},
        {"one unregisters everybody",
         [](DataEvent& channel, Recorder& a, Recorder& b, Recorder& c) {
             // When b runs, c has been told and a has not. Removing all three therefore silences
             // only a in this raise, and the second raise finds nobody.
             b.then = [&] {
                 channel.UnregisterListener(&a);
                 channel.UnregisterListener(&b);
                 channel.UnregisterListener(&c);
             };
         },
         {"c:1", "b:1"}, {}},
        {"one registered mid-raise waits for the next raise",
         [](DataEvent& channel, Recorder& a, Recorder& b, Recorder&) {
             // Taking a out and putting it back makes it the newest entry. It misses the raise in
             // progress, although it had not been told yet, and is told first in the next one:
             // a:2, c:2, b:2.
             b.then = [&] {
                 channel.UnregisterListener(&a);
                 channel.RegisterListener(&a);
             };
         },
         {"c:1", "b:1"}, {"a:2", "c:2", "b:2"}},
        {"registering twice keeps one entry",
         [](DataEvent& channel, Recorder& a, Recorder&, Recorder&) { channel.RegisterListener(&a); },
         {"c:1", "b:1", "a:1"}, {"c:2", "b:2", "a:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        // The third recorder is the variable r because c already names the case; in the log it is
        // still "c".
        Recorder a("a", log), b("b", log), r("c", log);
        DataEvent channel;
        // Registration order is part of the test, as the expected logs are its reverse.
        for (Recorder* listener : {&a, &b, &r}) channel.RegisterListener(listener);
        // Wiring comes after registration, so the row that registers a again meets an entry that
        // already exists.
        c.wire(channel, a, b, r);
        DataContainer payload;
        payload.hitCount = 1;
        channel.Raise(payload);
        EXPECT_EQ(log, c.firstRaise);
        log.clear();
        payload.hitCount = 2;
        channel.Raise(payload);
        EXPECT_EQ(log, c.secondRaise);
    }
}

// The newest listener b is told first and logs b:1. It then unregisters itself and raises 9, which
// reaches only a and logs a:9. The outer raise resumes afterwards and still tells a, giving a:1.
TEST(DataEventTest, NestedRaiseRunsWholeInsideTheOuterOne) {
    std::vector<std::string> log;
    Recorder a("a", log), b("b", log);
    DataEvent channel;
    channel.RegisterListener(&a);
    channel.RegisterListener(&b);
    int depth = 0;
    b.then = [&] {
        // Lets the nested raise start once only; were b told again by it, this would stop the
        // recursion.
        if (depth++ > 0) return;
        DataContainer inner;
        inner.hitCount = 9;
        channel.UnregisterListener(&b);
        channel.Raise(inner);
    };
    DataContainer outer;
    outer.hitCount = 1;
    channel.Raise(outer);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1", "a:9", "a:1"}));
    EXPECT_EQ(channel.listenerCount(), 1u);

    channel.UnregisterListener(&b);  // not registered: nothing happens
    DataEvent silent;
    silent.Raise(outer);  // no listeners: nothing happens
}

// --- listener components and data files ------------------------------------------

class TestCountListener : public EventSubscriber, public IGameEventListener<DataContainer> {
public:
    void Awake() override {}
    // Registering on enable and unregistering on disable keeps the channel's list equal to the set
    // of enabled listeners. Both calls log an error when no channel is wired.
    void OnEnable() override { RegesterEvents(this); }
    void OnDisable() override { UnRegesterEvents(this); }
    void OnEventRaised(DataContainer item) override {
        levels.push_back(item.hitCount);
        // Keeps the whole payload, so a test can check the object, text and sound as well as the
        // number.
        last = item;
    }
    std::vector<int> levels;
    DataContainer last;
};

// The initialiser is run for its side effect: it registers the component under its name so that a
// scene file can create it. The comma expression discards the builder's result and yields true.
const bool registered =
    (engine::RegisterType<TestCountListener>("TestCountListener").Base<EventSubscriber>(), true);

class ChannelSceneTest : public ::testing::Test {
protected:
    ChannelSceneTest() {
        // Scene 0 comes from a data file. Scene 1 is built by a function that returns no objects,
        // which gives the tests something to load when they want the previous scene gone.
        engine.scenes().SetBuildList({{"Channels", "utilities/event_channels/listeners.json", {}},
                                      {"Empty", "", [] { return std::vector<std::unique_ptr<GameObject>>{}; }}});
    }
    template <class T>
    T* Load(const std::string& path) {
        std::string error;
        // The cast gives null both when loading fails and when the asset has another type. The
        // expectation does not end the test, so a caller that goes on to use the pointer has to
        // check it itself.
        auto* asset = dynamic_cast<T*>(engine.assets().LoadAsset(path, error));
        EXPECT_NE(asset, nullptr) << error;
        return asset;
    }
    // Members are initialised before the constructor body runs, so the engine exists by the time
    // the build list is set.
    engine::Engine engine{engine::EngineConfig{SNAPJAW_FIXTURES}};
};

TEST_F(ChannelSceneTest, SubscribersListenWhileEnabledAndComplainWithoutAChannel) {
    engine::LogCapture log;
    ASSERT_TRUE(engine.scenes().LoadNow(0));
    auto* levelChanged = Load<DataEvent>("utilities/event_channels/level_changed.json");
    ASSERT_NE(levelChanged, nullptr);
    auto* shake = GameObject::Find("Shake")->GetComponent<TestCountListener>();
    auto* unwired = GameObject::Find("Unwired")->GetComponent<TestCountListener>();
    ASSERT_NE(shake, nullptr);
    // Loading by path yields the very object the scene wired in, so a raise on levelChanged
    // reaches the component.
    EXPECT_EQ(shake->dataEvent.Get(), levelChanged);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // the unwired one, on enable
    EXPECT_TRUE(log.Contains("Event not Assignent "));

    engine::AudioClip bite("bite", 1, 8000, std::vector<float>(80, 0.0f));
    DataContainer level;
    // The 4 arrives as hitCount, which is what the listener adds to its levels.
    level.SetData(&shake->gameObject(), 4, "crit", &bite);
    levelChanged->Raise(level);
    EXPECT_EQ(shake->last.obj.Get(), &shake->gameObject());
    EXPECT_EQ(shake->last.damage, "crit");
    EXPECT_EQ(shake->last.sfx.Get(), &bite);
    shake->SetEnabled(false);
    // Raised while the listener is disabled, so the 5 must not appear and levels stays at the
    // single 4.
    level.hitCount = 5;
    levelChanged->Raise(level);
    EXPECT_EQ(shake->levels, std::vector<int>{4});
    EXPECT_TRUE(unwired->levels.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // the wired one never complains

    // Enabled again so that the unload below has a registered listener to remove; otherwise the
    // count of zero would prove nothing.
    shake->SetEnabled(true);
    engine.scenes().LoadNow(1);  // unloading disables: the channel outlives its listeners
    EXPECT_EQ(levelChanged->listenerCount(), 0u);
    // The unwired listener complains twice in all, once when the scene enabled it and once when
    // the unload disabled it.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);  // the unwired one, on disable
}

/// Registers by hand and never unregisters.
class Forgetful : public engine::Component, public IGameEventListener<DataContainer> {
public:
    void OnEventRaised(DataContainer) override { ++told; }
    // Static because the component is destroyed with its scene, and the count has to be readable
    // after that. The test resets it before use.
    static inline int told = 0;
};

TEST_F(ChannelSceneTest, AListenerThatWentWithItsSceneIsNeverToldAgain) {
    ASSERT_TRUE(engine.scenes().LoadNow(1));
    auto* levelChanged = Load<DataEvent>("utilities/event_channels/level_changed.json");
    ASSERT_NE(levelChanged, nullptr);
    Forgetful::told = 0;
    // The component is created in the loaded scene and registered directly, with no disable hook
    // to take it out again.
    levelChanged->RegisterListener(GameObject::Create("Forgetful")->AddComponent<Forgetful>());
    levelChanged->Raise(DataContainer{});
    EXPECT_EQ(Forgetful::told, 1);

    // Loading the same scene again destroys the objects of the previous load, and the channel must
    // then have let go of the listener by itself.
    ASSERT_TRUE(engine.scenes().LoadNow(1));  // the channel outlives the scene
    EXPECT_EQ(levelChanged->listenerCount(), 0u);
    levelChanged->Raise(DataContainer{});
    EXPECT_EQ(Forgetful::told, 1);
}

TEST_F(ChannelSceneTest, NodeEventListenerPassesTheObjectOn) {
    ASSERT_TRUE(engine.scenes().LoadNow(0));
    auto* spawned = Load<NodeEvent>("utilities/event_channels/spawned.json");
    auto* listener = GameObject::Find("Spawner")->GetComponent<NodeEventListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->GameEvent(), spawned);
    std::vector<GameObject*> seen;
    listener->onNodeRaised.Subscribe([&seen](GameObject* object) { seen.push_back(object); });
    GameObject* shake = GameObject::Find("Shake");
    spawned->Raise(shake);
    // Deactivating the object silences its listener, so the second raise adds nothing and shake is
    // seen once.
    listener->gameObject().SetActive(false);
    spawned->Raise(shake);
    EXPECT_EQ(seen, std::vector<GameObject*>{shake});
}

// --- the string-keyed table -----------------------------------------------------------

TEST(EventSystemTest, RaisesOnlyWhatIsSubscribedUnderTheName) {
    struct Hit : AI::EventArgs {
        int damage = 0;
    };
    std::vector<int> seen;
    auto id = AI::EventSystem::Subscribe("test.hit", [&seen](engine::Object*, const AI::EventArgs& args) {
        // The table passes arguments by their base type. The downcast is valid because this test
        // raises nothing but Hit under this name.
        seen.push_back(static_cast<const Hit&>(args).damage);
    });
    Hit hit;
    hit.damage = 3;
    AI::EventSystem::Raise("test.hit", nullptr, hit);
    AI::EventSystem::Raise("test.hi", nullptr, hit);          // names compare whole
    AI::EventSystem::Raise("test.never subscribed", nullptr, hit);
    AI::EventSystem::Unsubscribe("test.hit", id);
    AI::EventSystem::Unsubscribe("test.never subscribed", id);
    AI::EventSystem::Raise("test.hit", nullptr, hit);  // only callback gone: nothing
    EXPECT_EQ(seen, std::vector<int>{3});
}

}  // namespace
