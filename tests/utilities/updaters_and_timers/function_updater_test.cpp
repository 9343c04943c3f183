// FunctionUpdater and its twin FunctionFixedUpdator run the same steps under
// their own names and lists, so every scenario runs against both.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "utilities/updaters_and_timers/function_fixed_updator.h"
#include "utilities/updaters_and_timers/function_updater.h"

namespace {

using engine::GameObject;
using Quorvel::FixedUpdator::FunctionFixedUpdator;
using Quorvel::Updator::FunctionUpdater;

// Each test gets a new fixture object and with it a new engine, so no scene or updater is carried
// from one test to the next.
template <class Service>
class UpdaterTest : public ::testing::Test {
protected:
    // `engine` is a member, so it is already built when this body runs. The only scene creates no
    // objects, which leaves the service's own holder and hosts as what the tests count.
    UpdaterTest() {
        engine.scenes().SetBuildList({{"Game", "", [] { return std::vector<std::unique_ptr<GameObject>>{}; }}});
        engine.scenes().LoadNow(0);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 30.0);
    }
    /// An updater that counts its calls into `calls` and never finishes.
    static typename Service::Handle Counting(int& calls, std::string name = {}) {
        // The lambda returns nothing, so it can never answer "finished". It holds `calls` by
        // reference, so the caller's integer must outlive the running updater.
        return Service::Create([&calls] { ++calls; }, std::move(name));
    }
    // The names come in list order, so the tests that compare them also check the order of the
    // updaters.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (auto& updater : Service::Updaters()) names.push_back(updater->name());
        return names;
    }

    engine::Engine engine{engine::EngineConfig{SNAPJAW_FIXTURES}};
};

using Services = ::testing::Types<FunctionUpdater, FunctionFixedUpdator>;
// Every TYPED_TEST body below is compiled once per service, with TypeParam as that service. The
// base class then depends on a template parameter, which is why inherited members need `this->`.
TYPED_TEST_SUITE(UpdaterTest, Services);

TYPED_TEST(UpdaterTest, HostsHangUnderTheServiceHolderAndGoWhenStopped) {
    int calls = 0;
    auto named = this->Counting(calls, "doUpdate");
    auto unnamed = this->Counting(calls);

    GameObject* holder = TypeParam::Holder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), TypeParam::kHolderName);
    ASSERT_EQ(holder->children().size(), 2u);
    EXPECT_EQ(named->host()->name(), std::string(TypeParam::kHostPrefix) + "doUpdate");
    EXPECT_EQ(unnamed->host()->name(), TypeParam::kHostPrefix);  // ends in the blank
    EXPECT_EQ(named->host()->parent(), holder);

    // The list drops the updater at once but the host goes only with the frame, so the host and
    // child count are checked after the Step. The handle still keeps the updater object readable.
    named->DestroySelf();
    EXPECT_EQ(this->Names(), std::vector<std::string>{""});  // out of the list at once
    this->Step();
    EXPECT_EQ(named->host(), nullptr);
    EXPECT_EQ(holder->children().size(), 1u);
}

TYPED_TEST(UpdaterTest, RunsEveryFrameUntilItAnswersFinished) {
    int calls = 0;
    // The first two calls answer false and the third true; the other seven of the ten frames must
    // add nothing.
    auto updater = TypeParam::Create([&calls] { return ++calls == 3; });
    this->Step(10);
    EXPECT_EQ(calls, 3);  // stopped in the frame it answered true
    EXPECT_TRUE(updater->isStopped());
    EXPECT_TRUE(TypeParam::Updaters().empty());
    EXPECT_EQ(updater->host(), nullptr);
}

TYPED_TEST(UpdaterTest, ActionWithoutResultRunsUntilStopped) {
    int calls = 0;
    auto updater = this->Counting(calls);
    this->Step(5);
    EXPECT_EQ(calls, 5);
    TypeParam::DestroyUpdater(updater);
    TypeParam::DestroyUpdater(nullptr);
    updater->DestroySelf();  // a second stop does nothing more
    this->Step(5);
    EXPECT_EQ(calls, 5);

    // Empty callbacks idle until they are stopped.
    void (*none)() = nullptr;
    // Three kinds of emptiness are tried: an empty void function, a null function pointer and an
    // empty bool function. None may count as finished, so all three are still listed after two
    // frames.
    auto idle = {TypeParam::Create(std::function<void()>{}), TypeParam::Create(none),
                 TypeParam::Create(std::function<bool()>{})};
    this->Step(2);
    EXPECT_EQ(TypeParam::Updaters().size(), 3u);
    for (auto& empty : idle) empty->DestroySelf();
}

TYPED_TEST(UpdaterTest, PausedUpdaterKeepsItsPlaceAndHost) {
    int calls = 0;
    // The last argument creates the updater paused. The callback would need 101 calls to finish,
    // so in this test only the pause can hold the count back: 0 after three paused frames, 2 after
    // two running ones, still 2 after the second pause.
    auto updater = TypeParam::Create([&calls] { return ++calls > 100; }, "tween", false);
    this->Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TypeParam::Updaters().size(), 1u);
    EXPECT_NE(updater->host(), nullptr);
    updater->Resume();
    this->Step(2);
    updater->Pause();
    this->Step(2);
    EXPECT_EQ(calls, 2);
}

TYPED_TEST(UpdaterTest, StoppingByNameReachesTheRightNamesakes) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the stop lambdas capture nothing and call
        // only static members of the service.
        void (*stop)();
        std::vector<int> expectedCalls;  // per updater, after 2 frames with the stop between
    };
    // All four updaters run in the first frame. Stopping the oldest "doUpdate" then leaves index 0
    // at 1 while the others reach 2, and stopping every namesake leaves 0, 1 and 3 at 1.
    const Case cases[] = {
        {"oldest namesake only", [] { TypeParam::StopUpdaterWithName("doUpdate"); }, {1, 2, 2, 2}},
        {"every namesake", [] { TypeParam::StopAllUpdatersWithName("doUpdate"); }, {1, 1, 2, 1}},
        {"unknown name", [] { TypeParam::StopAllUpdatersWithName("nobody"); }, {2, 2, 2, 2}},
        {"names compare whole", [] { TypeParam::StopUpdaterWithName("doUpdat"); }, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The vector has its full size from the start, because the callbacks hold references to
        // its elements and growth could move them.
        std::vector<int> calls(4, 0);
        std::vector<typename TypeParam::Handle> made = {
            this->Counting(calls[0], "doUpdate"), this->Counting(calls[1], "doUpdate"),
            this->Counting(calls[2], "other"), this->Counting(calls[3], "doUpdate")};
        this->Step();
        c.stop();
        this->Step();
        EXPECT_EQ(calls, c.expectedCalls);
        // The cases share one engine, and `calls` dies with this pass of the loop. Everything is
        // therefore stopped here, including updaters already stopped by the case, and one more
        // frame lets their hosts go.
        for (auto& updater : made) updater->DestroySelf();
        this->Step();
    }
}

TYPED_TEST(UpdaterTest, StopAllWithSameNameLeavesExactlyTheNewOne) {
    int oldCalls = 0, newCalls = 0;
    // These handles are thrown away, yet the "zoom" updater still runs below: the caller need not
    // keep a handle to keep an updater alive.
    this->Counting(oldCalls, "cam");
    this->Counting(oldCalls, "cam");
    this->Counting(oldCalls, "zoom");
    // The two flags start the updater running and first stop every other one called "cam". The
    // count never falls below 0, so the callback never finishes by itself.
    auto fresh = TypeParam::Create([&newCalls] { return ++newCalls < 0; }, "cam", true, true);
    EXPECT_EQ(this->Names(), (std::vector<std::string>{"zoom", "cam"}));
    EXPECT_EQ(TypeParam::Updaters().back(), fresh);
    this->Step();
    EXPECT_EQ(oldCalls, 1);  // only the "zoom" one
    EXPECT_EQ(newCalls, 1);
}

TYPED_TEST(UpdaterTest, StoppedUpdaterIsNotCalledAgainInTheSameFrame) {
    // Hooks run in creation order: the first updater stops the second (whose
    // host lives until the end of the frame) and then itself.
    int secondCalls = 0;
    // The first callback must reach an updater that is created after it, so both sides share a
    // slot that is filled once the second one exists.
    auto second = std::make_shared<typename TypeParam::Handle>();
    TypeParam::Create([second] {
        (*second)->DestroySelf();
        return true;
    });
    *second = this->Counting(secondCalls);
    this->Step(3);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_TRUE(TypeParam::Updaters().empty());
}

TYPED_TEST(UpdaterTest, CallbackMayCreateUpdatersWhileRunning) {
    int childCalls = 0;
    // The callback adds to the service's list and then finishes, so one frame both inserts an
    // entry and removes the running one.
    TypeParam::Create([this, &childCalls] {
        this->Counting(childCalls, "child");
        return true;
    });
    this->Step();
    EXPECT_EQ(this->Names(), std::vector<std::string>{"child"});
    // Of the three frames in all, the first only creates the child; the next two call it once
    // each, which gives 2.
    this->Step(2);  // the child's hook starts on the frame after it was made
    EXPECT_EQ(childCalls, 2);
}

TYPED_TEST(UpdaterTest, SceneReloadStopsUpdatersWithoutALastCallAndStartsAFreshList) {
    int oldCalls = 0;
    auto old = this->Counting(oldCalls, "cam");
    this->Step();
    const auto oldHolder = TypeParam::Holder()->InstanceId();  // addresses may be reused
    // The holder goes with the old scene. The old updater gets no further call, so its count stays
    // at the 1 from the Step above.
    this->engine.scenes().LoadNow(0);
    EXPECT_EQ(TypeParam::Holder(), nullptr);
    EXPECT_EQ(TypeParam::Updaters().size(), 1u);  // stale until the next operation

    int newCalls = 0;
    // This Create is the operation that drops the stale entry: a new holder appears and the list
    // contains only the new updater, although both have the same name.
    auto fresh = this->Counting(newCalls, "cam");
    ASSERT_NE(TypeParam::Holder(), nullptr);
    EXPECT_NE(TypeParam::Holder()->InstanceId(), oldHolder);
    ASSERT_EQ(TypeParam::Updaters().size(), 1u);
    EXPECT_EQ(TypeParam::Updaters().front(), fresh);
    this->Step(2);
    EXPECT_EQ(oldCalls, 1);
    EXPECT_EQ(newCalls, 2);
    old->DestroySelf();  // its host is gone already: nothing else happens
    EXPECT_EQ(TypeParam::Updaters().size(), 1u);
}

// Both services are needed side by side here, so the test builds its own engine instead of using
// the typed fixture. The shared name would expose a common list: stopping it in one service must
// leave the other's updater listed.
TEST(UpdaterServices, KeepListsOfTheirOwn) {
    engine::Engine engine{engine::EngineConfig{SNAPJAW_FIXTURES}};
    auto plain = FunctionUpdater::Create([] {}, "shared name");
    auto fixed = FunctionFixedUpdator::Create([] {}, "shared name");
    FunctionUpdater::StopAllUpdatersWithName("shared name");
    EXPECT_TRUE(FunctionUpdater::Updaters().empty());
    ASSERT_EQ(FunctionFixedUpdator::Updaters().size(), 1u);
    EXPECT_NE(FunctionUpdater::Holder(), FunctionFixedUpdator::Holder());
}

}  // namespace
