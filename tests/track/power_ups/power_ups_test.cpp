// Power-ups in the shipped game scene: thrown out by the scene's manager,
// inactive until they land on the ground, then picked up by the crocodile
// for a heal or a speed burst; and the gunner's drop decision.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_flow/refrence_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "tests/track/track_harness.h"
#include "track/power_ups/heal_up.h"
#include "track/power_ups/power_up_event.h"
#include "track/power_ups/power_up_manager.h"
#include "track/power_ups/speed_up.h"

namespace tracktest {
namespace {

// Drives the power-ups through a started level and judges them by their own flags, by the scene's
// object list and by the trace of hub events, sounds and haptics. The helpers look at the live
// scene, so a test starts the level first: drops are placed from where the crocodile stands at
// that moment, and the manager is fetched from the registry at each call. Event checks note the
// trace's length before a run and compare only what was added after it.
class PowerUpInGame : public TrackSceneTest {
protected:
    /// The level's ground, tagged as the free-play ground is (or not).
    void GroundTagged(bool tagged) { Object("Levels/Level01/Track/Ground")->SetTag(tagged ? "Ground" : "Untagged"); }
    // Kind cannot be deduced from the arguments, so callers name it, and the template in `file`
    // must carry that component because the result is dereferenced. `ahead` counts from the front
    // of the jaw, 2.2 units before the crocodile's origin: with the crocodile at z 10, an `ahead`
    // of 3 gives z 15.2.
    template <class Kind>
    Kind& Dropped(const std::string& file, float ahead, float height = 1.5f) {
        engine::GameObject& object =
            Place("prefabs/power_ups/" + file + ".json", {0.0f, height, Position().z + 2.2f + ahead});
        return *object.GetComponent<Kind>();
    }
    /// Every power-up in the scene.
    std::vector<PowerUpBase*> PowerUps() const {
        std::vector<PowerUpBase*> found;
        // One vector gathers the finds of all roots in root order; the tests below take its last
        // entry as the power-up just thrown.
        for (auto& root : engine.activeScene()->roots()) root->GetComponentsInChildren(found, true);
        return found;
    }
    PowerUpManager& Manager() const { return *RefrenceManager::instance->Slot<PowerUpManager>(); }
};

TEST_F(PowerUpInGame, APowerUpOnlyLandsOnTheGroundAndOnlyALandedOneIsPickedUp) {
    StartLevelWith([] {});
    GroundTagged(false);
    HealUp& stray = Dropped<HealUp>("heal_up", 3.0f);
    FramesFor(1.0);
    EXPECT_FALSE(stray.isActive) << "resting on something that is not the ground";
    EXPECT_TRUE(stray.rigidbody);
    EXPECT_FALSE(stray.CanEat(99));
    const std::size_t mark = StatesAndHubEvents().size();
    // The condition never holds, so the finger stays down for the full 0.8 s. At 8 units a second
    // that is about 6.4 units, enough for the jaw to reach the stray 3 units ahead.
    RunUntil([] { return false; }, 0.8);
    EXPECT_TRUE(stray.visual->activeSelf()) << "touched while inactive: nothing happens";
    // Searching backwards from position 0 matches only at the start of the line, so this is a
    // prefix test that ignores the event's arguments.
    for (const std::string& line : HubSince(mark)) EXPECT_EQ(line.rfind("onHealPowerup", 0), std::string::npos);
    engine::Object::Destroy(&stray.gameObject());  // it would land once the ground is tagged

    GroundTagged(true);
    HealUp& heal = Dropped<HealUp>("heal_up", 4.0f);
    FramesFor(1.0);
    ASSERT_TRUE(heal.isActive) << "landed";
    EXPECT_FALSE(heal.rigidbody) << "its body went on landing";
    EXPECT_TRUE(heal.collider->isTrigger());
    EXPECT_TRUE(heal.CanEat(0));
    const std::size_t picked = StatesAndHubEvents().size();
    // RunUntil ends on the pickup or on the time limit without saying which, so the assertion
    // after it tells the two apart.
    RunUntil([&] { return !heal.visual->activeSelf(); }, 1.5);
    ASSERT_FALSE(heal.visual->activeSelf()) << "picked up";
    EXPECT_FALSE(heal.collider->enabled());
    EXPECT_TRUE(heal.pickParticle->isPlaying());
    EXPECT_EQ(Haptics("peek"), 1);
    EXPECT_EQ(Sounds("heal"), 1);
    // Comparing the whole list also rules out a second heal and any other event during the run.
    EXPECT_EQ(HubSince(picked), (std::vector<std::string>{"onHealPowerup [10.0]"}));
    Frames(4);
    EXPECT_EQ(Jaw(), "Closed");
}

TEST_F(PowerUpInGame, AHealThatAddsPartsAddsThemBeforeItHealsAndASpeedUpGivesItsBurst) {
    StartLevelWith([] {});
    GroundTagged(true);
    HealUp& heal = Dropped<HealUp>("heal_up", 3.0f);
    // Changed after the drop but before the crocodile arrives; the 25.0 and the three added parts
    // expected below show that the pickup uses these values.
    heal.addParts = true;
    heal.partsCount = 3;
    heal.healAmount = 25;
    // Four units behind the heal, so the crocodile meets the heal first; the event order expected
    // below depends on this spacing.
    SpeedUp& speed = Dropped<SpeedUp>("speed_up", 7.0f);
    FramesFor(1.0);
    ASSERT_TRUE(heal.isActive && speed.isActive);
    const int parts = Parts();
    const std::size_t mark = StatesAndHubEvents().size();
    RunUntil([&] { return !speed.visual->activeSelf(); }, 2.5);
    EXPECT_EQ(Parts(), parts + 3);
    EXPECT_EQ(HubSince(mark), (std::vector<std::string>{"onPartAdded []", "onPartAdded []", "onPartAdded []",
                                                        "onHealPowerup [25.0]", "onSpeedPowerup [5.0]"}));
    EXPECT_EQ(Sounds("speed"), 1);
    // The count covers the whole trace: one pulse for each of the two pickups.
    EXPECT_EQ(Haptics("peek"), 2);
}

TEST_F(PowerUpInGame, TheManagerThrowsTheKindsTemplateUpAndOutFromTheSpawnPoint) {
    StartLevelWith([] {});
    engine::GameObject* gunner = engine::GameObject::Create("Gunner");
    gunner->transform().SetPosition({1.0f, 0.5f, 30.0f});
    struct Case {
        PowerUpType type;
        const char* made;
    };
    // The third case passes a bare 7 cast to the type and expects a HealUp, as for Heal.
    for (const Case& c : {Case{PowerUpType::Speed, "SpeedUp"}, Case{PowerUpType::Heal, "HealUp"},
                          Case{static_cast<PowerUpType>(7), "HealUp"}}) {
        SCOPED_TRACE(c.made);
        const std::size_t before = PowerUps().size();
        Manager().SpawnPowerUp(*gunner, c.type);
        std::vector<PowerUpBase*> now = PowerUps();
        ASSERT_EQ(now.size(), before + 1);
        PowerUpBase& thrown = *now.back();
        EXPECT_EQ(thrown.type()->name, c.made);
        // Compared before any frame runs, because the jump then carries the power-up away from the
        // gunner.
        EXPECT_EQ(thrown.transform().position(), gunner->transform().position()) << "starts at the gunner";
        FramesFor(0.5);
        // At the jump's end: gunner + 3 (r + up) for some r inside the unit ball.
        const engine::Vector3 off = thrown.transform().position() - gunner->transform().position();
        // Taking away the 3 units of up leaves 3r, whose length is at most 3; the extra 0.01
        // allows for float rounding. For r = (1, 0, 0) the offset is (3, 3, 0) and the remainder
        // (3, 0, 0), length 3.
        EXPECT_LE((off - engine::Vector3(0, 3, 0)).magnitude(), 3.01f);
        EXPECT_FALSE(thrown.isActive);
        engine::Object::Destroy(&thrown.gameObject());
        Frames(1);
    }
}

TEST_F(PowerUpInGame, AGunnerDropsOnceInItsProbabilityAndTheKindItDrewIsTheOneThrown) {
    StartLevelWith([] {});
    engine::GameObject* holder = engine::GameObject::Create("Gunners");
    auto gunner = [&](int probability) {
        // Set before it wakes, as a template's value is.
        engine::GameObject* object = engine::GameObject::Create("Gunner", &holder->transform());
        object->transform().SetPosition({0, 0.5f, 40});
        // Adding the component to an inactive object holds back its waking until SetActive(true),
        // by which time the probability is written. The callers read canFire with no frame in
        // between, so the draw must be done when the object is switched on.
        object->SetActive(false);
        auto* drop = object->AddComponent<PowerUpEvent>();
        drop->spawnProbabality = probability;
        object->SetActive(true);
        return drop;
    };
    for (int i = 0; i < 5; ++i) {
        PowerUpEvent& sure = *gunner(1);
        ASSERT_TRUE(sure.canFire) << "one in one always drops";
        const std::size_t before = PowerUps().size();
        sure.FireEvent(sure.gameObject());
        ASSERT_EQ(PowerUps().size(), before + 1);
        // The kind is drawn at random, so the expected name follows from what this gunner drew; a
        // fixed name would fail on some of the five rounds.
        EXPECT_EQ(PowerUps().back()->type()->name, sure.powerUpType == PowerUpType::Speed ? "SpeedUp" : "HealUp");
    }
    int dropping = 0;
    // Each true counts as 1. With a chance of one half, 400 gunners give 200 on average with a
    // standard deviation of 10, so the bounds of 150 and 250 lie five deviations out and chance
    // alone will hardly ever cross them.
    for (int i = 0; i < 400; ++i) dropping += gunner(2)->canFire;
    EXPECT_GT(dropping, 150) << "about one in two";
    EXPECT_LT(dropping, 250);

    PowerUpEvent& never = *gunner(2);
    // Overrides the draw, which could have gone either way, so that the refusal is tested every
    // time.
    never.canFire = false;
    const std::size_t before = PowerUps().size();
    never.FireEvent(never.gameObject());
    EXPECT_EQ(PowerUps().size(), before);
}

TEST_F(PowerUpInGame, ASceneWithoutAPowerUpManagerIsToldOnceAndDropsNothing) {
    StartLevelWith([] {});
    // Slot hands back a reference to the registry's entry, so the assignment empties it; Manager()
    // must not be called after this, as it dereferences the entry.
    RefrenceManager::instance->Slot<PowerUpManager>() = nullptr;
    engine::GameObject* object = engine::GameObject::Create("Gunner");
    auto* first = object->AddComponent<PowerUpEvent>();
    auto* second = object->AddComponent<PowerUpEvent>();
    // Both are forced to drop, since a gunner that drew no drop would say nothing about the
    // missing manager.
    first->canFire = second->canFire = true;
    engine::LogCapture log;
    first->FireEvent(*object);
    second->FireEvent(*object);
    first->FireEvent(*object);
    // Three calls on two components give a single error, so the notice is shared between
    // components and not kept by each one.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Lines()[0].text,
              "PowerUpEvent on 'Gunner': no power-up manager in the scene (RefrenceManager.powerUpManager); no "
              "power-up drops");
    EXPECT_TRUE(PowerUps().empty());
}

}  // namespace
}  // namespace tracktest
