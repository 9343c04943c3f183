// The interaction kit: effect tables by name, and effectors that fire the
// effect named by their id on whatever touches them with a table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/host/engine_host.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "track/effectors/action_effect.h"
#include "track/effectors/collectable.h"
#include "track/effectors/collide_effector.h"
#include "track/effectors/effect_container.h"
#include "track/effectors/effect_container_component.h"
#include "track/effectors/trigger_effector.h"

namespace tracktest {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace KESTRAVO::InteractSyetem;

// Tests the effect table alone, then effectors in a physics scene. An effector with an id stands
// at z = 5, a kinematic toucher carries a table holding "boost", and moving the toucher followed
// by one engine step lets the physics report the contact. The effector then looks up its id in the
// toucher's table, so the effect that runs belongs to the toucher. Each effect made here adds to a
// counter held by reference, so the counter must outlive the table.
std::shared_ptr<ActionEffect> Counting(int& count) {
    return std::make_shared<ActionEffect>([&count] { ++count; });
}

TEST(EffectContainer, RunsTheEffectStoredUnderANameAndRejectsASecondUnderTheSameName) {
    EffectContainer table;
    int splashes = 0, sparks = 0, other = 0;
    EXPECT_TRUE(table.AddEffect("splash", Counting(splashes)));
    EXPECT_TRUE(table.AddEffect("spark", Counting(sparks)));
    // A name that is taken and a null effect are both refused with false, leaving the table as it
    // was.
    EXPECT_FALSE(table.AddEffect("splash", Counting(other)));
    EXPECT_FALSE(table.AddEffect("empty", nullptr));

    table.EmitEffect(std::string("splash"));
    table.EmitEffect(std::string("splash"));
    // An unknown name is quietly ignored; the counts below stay as they were.
    table.EmitEffect(std::string("nothing"));
    EXPECT_EQ(splashes, 2);
    EXPECT_EQ(sparks, 0);
    EXPECT_EQ(other, 0);  // the rejected one never replaced the first
    // Four adds were tried and two entries remain, so neither refused add left one behind.
    EXPECT_EQ(table.effectors.size(), 2u);

    ActionEffect empty(nullptr);
    empty.Emit();  // a task-less effect does nothing
}

/// A toucher with a kinematic body walks through an effector's volume.
class EffectorTest : public ::testing::Test {
protected:
    template <class Effector>
    Effector& MakeEffector(const std::string& id, bool trigger) {
        GameObject* object = GameObject::Create("Effector");
        object->transform().SetPosition({0, 0, 5});
        // The flag decides which contact the physics reports: a trigger entry for true, a solid
        // collision for false.
        object->AddComponent<engine::BoxCollider>()->SetIsTrigger(trigger);
        auto* effector = object->AddComponent<Effector>();
        effector->id = id;
        return *effector;
    }

    /// A body at z = 0 whose container (on `holder`, itself or its parent) holds "boost".
    GameObject& MakeToucher(bool containerOnParent) {
        GameObject* toucher = GameObject::Create("Toucher");
        auto* body = toucher->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        // Body and collider sit on different objects, so a table may be on the collider's own
        // object or on the body's. The shape is returned either way, as the object that does the
        // touching.
        GameObject* shape = GameObject::Create("Shape", &toucher->transform());
        shape->AddComponent<engine::BoxCollider>();
        GameObject& holder = containerOnParent ? *toucher : *shape;
        holder.AddComponent<EffectContainerComponent>()->AddEffect("boost", Counting(boosts));
        return *shape;
    }

    void MoveTo(GameObject& toucher, float z) {
        // Moves the parent when there is one, so that the body and its shape travel together.
        GameObject& root = toucher.parent() ? *toucher.parent() : toucher;
        // The 0.25 offset in x sets the toucher's position apart from the effector's, which stands
        // at x = 0, so a recorded effectPoint shows whose it is.
        root.transform().SetPosition({0.25f, 0, z});
        // The contact is reported during this step; setting the position alone fires nothing.
        engine.Frame(engine.time().fixedDelta);
    }

    engine::EngineHost host;
    // Bound to the host above, so the host must stay declared first.
    engine::Engine& engine = host.engine();
    int boosts = 0;
};

TEST_F(EffectorTest, ATriggerEffectorFiresOnEveryEntryAndRecordsWhereTheToucherStood) {
    for (bool onParent : {false, true}) {
        SCOPED_TRACE(onParent ? "container on the toucher's parent" : "container on the touching collider's object");
        boosts = 0;
        auto& effector = MakeEffector<TriggerEffector>("boost", true);
        GameObject& toucher = MakeToucher(onParent);
        MoveTo(toucher, 0);
        EXPECT_EQ(boosts, 0);
        MoveTo(toucher, 4.5f);
        EXPECT_EQ(boosts, 1);
        EXPECT_NEAR(effector.effectPoint().z, 4.5f, 1e-4f);
        EXPECT_NEAR(effector.effectPoint().x, 0.25f, 1e-4f);
        MoveTo(toucher, 5.0f);  // still inside: no new entry
        MoveTo(toucher, 0);
        // Leaving to z = 0 and returning makes a second entry, so the count goes 0, 1, 1, 1, 2
        // over the five moves.
        MoveTo(toucher, 5.0f);
        EXPECT_EQ(boosts, 2);
        EXPECT_FALSE(effector.triggered);
        // Clears this round's effector and toucher away, so they cannot add to the next round's
        // count.
        engine.CloseScene(*engine.openScenes().back());
    }
}

TEST_F(EffectorTest, NothingFiresForAnUnknownNameAToucherWithoutATableOrAFlaggedEffector) {
    auto& unknown = MakeEffector<TriggerEffector>("shield", true);
    GameObject& toucher = MakeToucher(true);
    MoveTo(toucher, 5);
    EXPECT_EQ(boosts, 0);
    EXPECT_TRUE(unknown.gameObject().activeSelf());

    auto& flagged = MakeEffector<TriggerEffector>("boost", true);
    // The toucher already stands at z = 5, where MakeEffector puts each effector, so this one is
    // moved off and flagged before the next step can report a contact.
    flagged.gameObject().transform().SetPosition({0, 0, 20});
    flagged.triggered = true;
    MoveTo(toucher, 20);
    EXPECT_EQ(boosts, 0);

    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    bare->AddComponent<engine::BoxCollider>();
    bare->transform().SetPosition({0, 0, 5});
    // The bare body meets the "shield" effector still at z = 5, while the first toucher has gone
    // to z = 20.
    engine.Frame(engine.time().fixedDelta);  // a toucher without a table
    EXPECT_EQ(boosts, 0);
}

TEST_F(EffectorTest, ACollideEffectorFiresOnASolidCollision) {
    auto& effector = MakeEffector<CollideEffector>("boost", false);
    GameObject& toucher = MakeToucher(false);
    MoveTo(toucher, 4.2f);
    EXPECT_EQ(boosts, 1);
    EXPECT_NEAR(effector.effectPoint().z, 4.2f, 1e-4f);
}

TEST_F(EffectorTest, ACollectableFiresOnceThenIsGone) {
    auto& collectable = MakeEffector<Collectable>("boost", true);
    GameObject& toucher = MakeToucher(true);
    MoveTo(toucher, 4.5f);
    EXPECT_EQ(boosts, 1);
    EXPECT_TRUE(collectable.triggered);
    EXPECT_FALSE(collectable.gameObject().activeSelf());
    EXPECT_NEAR(collectable.effectPoint().z, 4.5f, 1e-4f);

    // Even shown again it stays spent: the flag holds it.
    collectable.gameObject().SetActive(true);
    // Goes out and in again to make a fresh entry, which would fire a plain trigger effector once
    // more.
    MoveTo(toucher, 0);
    MoveTo(toucher, 5);
    EXPECT_EQ(boosts, 1);
}

}  // namespace
}  // namespace tracktest
