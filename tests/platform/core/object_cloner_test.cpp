// Instantiate: copies of a tree with the same stored values, references
// inside the copied tree remapped to the copy, references outside kept.
#include <gtest/gtest.h>

#include "platform/core/object_cloner.h"
#include "platform/core/quaternion.h"
#include "tests/platform/core/engine_harness.h"

namespace coretest {
namespace {

using engine::Instantiate;
using engine::Quaternion;
using Strings = std::vector<std::string>;

// The tests share two roots, World and Turret, and all but the last copy the Turret tree. Barrel
// carries that tree's only Probe, so a "Barrel" entry in the event log comes either from the
// original Barrel or from a copy of it.
class InstantiateTest : public EngineTest {
protected:
    void SetUp() override {
        Open([] {
            Roots roots;
            roots.push_back(Unborn("World"));
            Marker* world = roots.back()->AddComponent<Marker>();
            world->id = 1;

            roots.push_back(Unborn("Turret"));
            GameObject& turret = *roots.back();
            turret.transform().SetLocalPosition({5, 0, 0});
            turret.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
            turret.transform().SetLocalScale({2, 2, 2});
            GameObject& barrel = UnbornChild(turret, "Barrel");
            barrel.transform().SetLocalPosition({0, 0, 1});
            barrel.AddComponent<Marker>()->id = 4;
            AddProbe(barrel);
            Settings* set = turret.AddComponent<Settings>();
            set->count = 3;
            set->label = "gun";
            set->steps = {7, 8};
            set->target = &barrel;  // inside the copied tree
            set->marker = world;    // outside it
            // A disabled component on the root, to show that the enabled flag is carried over to
            // the copy as well.
            turret.AddComponent<Marker>()->SetEnabled(false);
            return roots;
        });
        // The originals go through Awake and Start here and their entries are then dropped, so a
        // later "Awake" or "Start" can only come from a copy.
        Step();
        Events().clear();
    }
};

TEST_F(InstantiateTest, ACopyHasTheSameValuesAndRefersToItsOwnParts) {
    GameObject& turret = At("Turret");
    GameObject* copy = Instantiate(turret);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &turret);
    EXPECT_EQ(copy->scene(), engine.activeScene());
    // World, Turret and the copy: without a parent the copy becomes a root of the active scene.
    EXPECT_EQ(engine.activeScene()->roots().size(), 3u);
    EXPECT_EQ(Who("Awake"), (Strings{"Barrel"}));  // the copy wakes at once

    Settings& original = *turret.GetComponent<Settings>();
    Settings& copied = *copy->GetComponent<Settings>();
    GameObject& copiedBarrel = copy->transform().Find("Barrel")->gameObject();
    EXPECT_EQ(copied.count, 3);
    EXPECT_EQ(copied.label, "gun");
    EXPECT_EQ(copied.steps, (std::vector<int>{7, 8}));
    EXPECT_EQ(copied.target.Get(), &copiedBarrel);
    // World was not copied, so the copy's reference still leads to the one original Marker.
    EXPECT_EQ(copied.marker.Get(), At("World").GetComponent<Marker>());
    EXPECT_EQ(original.target.Get(), &At("Turret/Barrel"));
    EXPECT_EQ(copiedBarrel.GetComponent<Marker>()->id, 4);
    std::vector<Marker*> markers;
    // Barrel has a Marker too, so a count of 1 shows that the search stays on the object itself
    // and also finds disabled components.
    copy->GetComponents(markers);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_FALSE(markers[0]->enabled());

    // Without a parent the copy keeps the original's world placement.
    EXPECT_TRUE(Near(copy->transform().position(), {5, 0, 0}));
    EXPECT_EQ(copy->transform().rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(copy->transform().lossyScale(), {2, 2, 2}));
    // Barrel sits at local (0, 0, 1) under a scale of 2, so it is two units from the turret in the
    // original and in the copy alike.
    EXPECT_TRUE(Near(copiedBarrel.transform().position(), At("Turret/Barrel").transform().position()));

    Step();
    EXPECT_EQ(Who("Start"), (Strings{"Barrel"}));
    // One entry is from the original and one from the copy; "Start" above has a single entry
    // because the original had already started in SetUp.
    EXPECT_EQ(Who("Update"), (Strings{"Barrel", "Barrel"}));
}

TEST_F(InstantiateTest, ACopyIsPlacedUnderAParentOrWhereAsked) {
    GameObject& turret = At("Turret");
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({0, 10, 0});

    // With only a parent given, the local values are kept: local (5, 0, 0) under a holder at (0,
    // 10, 0) gives world (5, 10, 0).
    GameObject* under = Instantiate(turret, &holder->transform());
    EXPECT_EQ(under->parent(), holder);
    EXPECT_TRUE(Near(under->transform().localPosition(), {5, 0, 0}));
    EXPECT_TRUE(Near(under->transform().position(), {5, 10, 0}));

    // The rotation passed in replaces the original's 90 degrees and is not added to it.
    GameObject* placed = Instantiate(turret, {1, 2, 3}, Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(placed->parent(), nullptr);
    EXPECT_TRUE(Near(placed->transform().position(), {1, 2, 3}));
    EXPECT_EQ(placed->transform().rotation(), Quaternion::Euler(0, 180, 0));

    // The position is in world space even with a parent: the result is (1, 2, 3), not (1, 12, 3).
    GameObject* placedUnder = Instantiate(turret, {1, 2, 3}, Quaternion::Euler(0, 180, 0), &holder->transform());
    EXPECT_EQ(placedUnder->parent(), holder);
    EXPECT_TRUE(Near(placedUnder->transform().position(), {1, 2, 3}));

    // Copying by a component answers the copy's matching component.
    Settings* copied = Instantiate(*turret.GetComponent<Settings>());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(&copied->gameObject(), &turret);
    // The whole tree is copied even though only a component was passed in, so the target is the
    // new Barrel.
    EXPECT_EQ(copied->target.Get(), &copied->transform().Find("Barrel")->gameObject());
}

TEST_F(InstantiateTest, ACopyOfAnInactiveObjectStaysAsleep) {
    At("Turret").SetActive(false);
    // Drops whatever the deactivation logged, so that the log shows only what the copy does.
    Events().clear();
    GameObject* copy = Instantiate(At("Turret"));
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Events().empty());
    copy->SetActive(true);
    // Awake was held back until the first activation and comes before OnEnable. Start is absent
    // because no frame has run yet.
    EXPECT_EQ(Events(), (Strings{"Awake Barrel", "OnEnable Barrel"}));
}

TEST_F(InstantiateTest, ATemplateFromAFileCopiesIntoTheActiveScene) {
    GameObject* crate = engine::Resources::Load<GameObject>("core/prefabs/crate");
    ASSERT_NE(crate, nullptr);
    GameObject* copy = Instantiate(*crate);
    EXPECT_EQ(copy->scene(), engine.activeScene());
    // The loaded template belongs to no scene, and copying it does not put it into one.
    EXPECT_EQ(crate->scene(), nullptr);
    GameObject& lid = copy->transform().Find("Lid")->gameObject();
    Settings& set = *copy->GetComponent<Settings>();
    EXPECT_EQ(set.count, 5);
    EXPECT_EQ(set.target.Get(), &lid);
    EXPECT_EQ(set.marker.Get(), lid.GetComponent<Marker>());
    EXPECT_TRUE(set.isActiveAndEnabled());
    // Remapping changes the copy only; the template's reference still leads to its own Lid.
    EXPECT_EQ(crate->GetComponent<Settings>()->target.Get(), &crate->transform().Find("Lid")->gameObject());
}

}  // namespace
}  // namespace coretest
