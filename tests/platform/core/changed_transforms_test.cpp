// The list of changed transforms: which changes list a watched transform,
// and when it leaves the list.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/changed_transforms.h"
#include "platform/core/quaternion.h"
#include "platform/core/transform.h"
#include "tests/platform/core/engine_harness.h"

namespace coretest {
namespace {

using engine::ChangedTransforms;
using engine::Transform;
using engine::Vector3;
using Listed = std::vector<Transform*>;

// Taking also empties the list, so a call whose result is dropped, as in SetUp, serves to clear
// it.
Listed Take() {
    Listed out;
    ChangedTransforms::Take(out);
    return out;
}

class ChangedTransformsTest : public EngineTest {
protected:
    // Rack/Zone (Zone watched) and Shelf, with the list empty.
    void SetUp() override {
        rack = GameObject::Create("Rack");
        zone = GameObject::Create("Zone", &rack->transform());
        shelf = GameObject::Create("Shelf");
        ChangedTransforms::Watch(zone->transform());
        // A transform that changed and was not read since is listed as soon as it is watched, so
        // what the setup itself may have listed is thrown away.
        Take();
    }
    void TearDown() override {
        // The list is reached through static calls and does not belong to the fixture, so a watch
        // has to be ended by hand.
        if (zone) ChangedTransforms::Unwatch(zone->transform());
        EngineTest::TearDown();
    }

    GameObject* rack = nullptr;
    // A test that destroys this object must set the pointer to null, or TearDown would unwatch a
    // dead transform.
    GameObject* zone = nullptr;
    GameObject* shelf = nullptr;
};

TEST_F(ChangedTransformsTest, AWatchedTransformIsListedOnceByWhateverChangesItsPlaceOrLayer) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool listed;
    };
    // The lambdas capture this and read the members only when they run, so they act on the objects
    // that the loop's SetUp has just made.
    const Case cases[] = {
        {"moved", [this] { zone->transform().SetLocalPosition(Vector3(1, 0, 0)); }, true},
        {"turned", [this] { zone->transform().SetLocalEulerAngles(Vector3(0, 90, 0)); }, true},
        {"scaled", [this] { zone->transform().SetLocalScale(Vector3(2, 2, 2)); }, true},
        {"moved twice",
         [this] {
             zone->transform().Translate(Vector3(1, 0, 0));
             zone->transform().Translate(Vector3(1, 0, 0));
         },
         true},
        {"its parent moved", [this] { rack->transform().SetPosition(Vector3(0, 0, 5)); }, true},
        {"given a new parent", [this] { zone->transform().SetParent(&shelf->transform(), false); }, true},
        {"its layer changed", [this] { zone->SetLayer(3); }, true},
        // Nothing read the world values between the moves: the take itself
        // must leave it ready to be listed again.
        {"its parent moved again after a take",
         [this] {
             rack->transform().SetPosition(Vector3(0, 0, 5));
             Take();
             rack->transform().SetPosition(Vector3(0, 0, 6));
         },
         true},
        {"its layer set to the one it has", [this] { zone->SetLayer(0); }, false},
        {"only its parent's layer changed", [this] { rack->SetLayer(3); }, false},
        {"another object moved", [this] { shelf->transform().SetPosition(Vector3(1, 1, 1)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // TearDown goes first because it needs the old zone pointer, which SetUp overwrites. The
        // calls still pair up: the first pass undoes the framework's own SetUp, and the
        // framework's TearDown undoes the last pass.
        TearDown();
        SetUp();
        c.change();
        EXPECT_EQ(Take(), c.listed ? Listed{&zone->transform()} : Listed{});
        EXPECT_EQ(Take(), Listed{});
    }
}

TEST_F(ChangedTransformsTest, ItLeavesTheListWhenItsLastWatchEndsOrItIsDestroyed) {
    Transform& place = zone->transform();
    ChangedTransforms::Watch(place);  // a second watch
    // Watches are counted: SetUp made one and the line above a second, so one is left.
    ChangedTransforms::Unwatch(place);
    place.SetLocalPosition(Vector3(1, 0, 0));
    EXPECT_EQ(Take(), Listed{&place}) << "one watch still holds";

    place.SetLocalPosition(Vector3(2, 0, 0));
    // The move has already listed the transform; ending the last watch must take it off again
    // before anyone takes the list.
    ChangedTransforms::Unwatch(place);
    EXPECT_EQ(Take(), Listed{});
    // Not listed now, but it leaves the transform changed and unread, which the next watch depends
    // on.
    place.SetLocalPosition(Vector3(3, 0, 0));
    EXPECT_EQ(Take(), Listed{});

    // Watched while changed and not yet read: listed at once.
    ChangedTransforms::Watch(place);
    EXPECT_EQ(Take(), Listed{&place});

    // Destroyed while listed, beside one that stays.
    ChangedTransforms::Watch(shelf->transform());
    shelf->transform().SetPosition(Vector3(0, 1, 0));
    place.SetLocalPosition(Vector3(4, 0, 0));
    // Zone is a child of Rack and goes with it, so place must not be used after the step.
    engine::Object::Destroy(rack);
    zone = nullptr;
    Step();
    EXPECT_EQ(Take(), Listed{&shelf->transform()});
    // TearDown ends only the watch on zone, so this one is ended here.
    ChangedTransforms::Unwatch(shelf->transform());
}

}  // namespace
}  // namespace coretest
