/*
 * Exercises ObjectPooler with a small component whose copies are made from one template. The
 * fixture builds the engine and the template; a test then fills a pool with Initialize, takes
 * copies with GetNew and returns them with Free. Copies are told apart by poolID, which counts
 * from 0, and the one freed last comes out first. Later tests cover wrong frees, copies that
 * outlive their pool, and a copy destroyed while it waits.
 */
#include "utilities/pool/object_pooler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace {

using engine::GameObject;
using Quorvel::Pooler::IPooled;
using Quorvel::Pooler::ObjectPooler;

// Deriving from IPooled with its own type gives the component its poolID() and pool().
class TestBullet : public engine::Component, public IPooled<TestBullet> {
public:
    float speed = 1.0f;
};

// The comma expression registers the type during static initialisation, before any test runs, and
// then yields true; the constant exists to trigger that.
const bool registered =
    (engine::RegisterType<TestBullet>("TestPooledBullet").Field("speed", &TestBullet::speed), true);

class ObjectPoolerTest : public ::testing::Test {
protected:
    // The engine member is initialised before this body runs, so the template is created in a live
    // engine. Its position and speed differ from the defaults to make copying visible.
    ObjectPoolerTest() {
        GameObject* object = GameObject::Create("Bullet");
        object->transform().SetPosition({1, 2, 3});
        templ = object->AddComponent<TestBullet>();
        templ->speed = 7.0f;
    }
    /// poolID of each copy GetNew hands out until it gives nothing.
    std::vector<int> DrainIds(ObjectPooler<TestBullet>& pool) {
        // Nothing is freed here, so the pool is empty afterwards and an immediate second call
        // would return an empty list.
        std::vector<int> ids;
        while (TestBullet* bullet = pool.GetNew()) ids.push_back(bullet->poolID());
        return ids;
    }

    engine::Engine engine{engine::EngineConfig{SNAPJAW_FIXTURES}};
    TestBullet* templ = nullptr;
};

TEST_F(ObjectPoolerTest, HandsOutLastInFirstOutAndNothingWhenEmpty) {
    struct Case {
        int count;
        std::vector<int> freed;  // slots handed back after draining once
        std::vector<int> second;
    };
    // With three copies the first drain gives 2, 1, 0. Freeing 0 and then 2 leaves 2 on top, so
    // the second drain gives 2, 0. A count of zero or below makes an empty pool.
    const Case cases[] = {
        {3, {1}, {1}},
        {3, {0, 2}, {2, 0}},
        {1, {0}, {0}},
        {0, {}, {}},
        {-4, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        engine::LogCapture log;
        ObjectPooler<TestBullet> pool;
        pool.Initialize(c.count, *templ, nullptr);
        std::vector<int> first;
        for (int i = c.count - 1; i >= 0; --i) first.push_back(i);
        std::vector<TestBullet*> out;
        while (TestBullet* bullet = pool.GetNew()) out.push_back(bullet);
        std::vector<int> ids;
        for (TestBullet* bullet : out) ids.push_back(bullet->poolID());
        EXPECT_EQ(ids, first);
        EXPECT_EQ(pool.GetNew(), nullptr);
        // The first drain runs downwards, so a slot sits at index count - 1 - slot: with three
        // copies, slot 2 is at index 0.
        for (int slot : c.freed) pool.Free(out[static_cast<std::size_t>(c.count - 1 - slot)]);
        EXPECT_EQ(DrainIds(pool), c.second);
        EXPECT_TRUE(log.Lines().empty());  // an empty pool is not an error
    }
}

TEST_F(ObjectPoolerTest, CopiesWaitInactiveUnderTheirParentAndComeOutActive) {
    ObjectPooler<TestBullet> pool;
    pool.Initialize(2, *templ, nullptr);
    // With no parent passed, the copies of "Bullet" are gathered under an object named "Bullets".
    GameObject* parent = GameObject::Find("Bullets");
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->children().size(), 2u);
    for (auto& child : parent->children()) {
        auto* copy = child->GetComponent<TestBullet>();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, templ);
        EXPECT_FALSE(child->activeSelf());
        EXPECT_EQ(copy->pool(), &pool);
        // The class default is 1, so 7 can only have come from the template.
        EXPECT_EQ(copy->speed, 7.0f);
    }
    TestBullet* bullet = pool.GetNew();
    EXPECT_TRUE(bullet->gameObject().activeSelf());
    pool.Free(bullet);
    EXPECT_FALSE(bullet->gameObject().activeSelf());

    GameObject* given = GameObject::Create("Magazine");
    // Away from the origin on purpose: treating the template's position as local to this parent
    // would put the copy at (11, 2, 3).
    given->transform().SetPosition({10, 0, 0});
    ObjectPooler<TestBullet> placed;
    placed.Initialize(1, *templ, given);
    TestBullet* copy = placed.GetNew();
    EXPECT_EQ(copy->gameObject().parent(), given);
    EXPECT_EQ(copy->transform().position(), engine::Vector3(1, 2, 3));  // world position kept
}

TEST_F(ObjectPoolerTest, RefusesForeignAndRepeatedFrees) {
    ObjectPooler<TestBullet> pool, other;
    pool.Initialize(2, *templ, nullptr);
    other.Initialize(2, *templ, nullptr);
    TestBullet* mine = pool.GetNew();
    TestBullet* theirs = other.GetNew();
    engine::LogCapture log;
    // Both copies carry poolID 1, so the number alone cannot decide ownership. Of the five calls
    // here, just the first Free(mine) changes the pool, and three of the four refused ones log an
    // error.
    pool.Free(theirs);  // same poolID, other pool
    pool.Free(templ);   // never pooled
    pool.Free(nullptr);
    pool.Free(mine);
    pool.Free(mine);  // a second Free would hand the copy out twice
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    // Slot 1 went out and came back once, so it is on top of slot 0 and appears a single time.
    EXPECT_EQ(DrainIds(pool), (std::vector<int>{1, 0}));
}

TEST_F(ObjectPoolerTest, CopiesForgetAPoolThatWentOrWasRebuilt) {
    auto pool = std::make_unique<ObjectPooler<TestBullet>>();
    pool->Initialize(1, *templ, nullptr);
    TestBullet* first = pool->GetNew();
    // Rebuilding while a copy is still out must clear that copy's link, since the slots now belong
    // to new copies.
    pool->Initialize(1, *templ, nullptr);
    EXPECT_EQ(first->pool(), nullptr);
    EXPECT_NE(first->gameObject().scene(), nullptr);  // still in the scene, no longer pooled
    TestBullet* second = pool->GetNew();
    EXPECT_EQ(second->pool(), pool.get());
    // Destroying the pool clears the link as well, so a surviving copy holds no dangling pointer.
    pool.reset();
    EXPECT_EQ(second->pool(), nullptr);
}

TEST_F(ObjectPoolerTest, CopyDestroyedBehindThePoolsBackIsSkipped) {
    ObjectPooler<TestBullet> pool;
    pool.Initialize(3, *templ, nullptr);
    GameObject* parent = GameObject::Find("Bullets");
    // This is slot 2, the next one due out, so the drain has to step over it to reach 1 and 0. The
    // frame lets the destruction take effect first.
    engine::Object::Destroy(parent->children()[2].get());
    engine.Frame(1.0 / 30.0);
    EXPECT_EQ(DrainIds(pool), (std::vector<int>{1, 0}));
}

}  // namespace
