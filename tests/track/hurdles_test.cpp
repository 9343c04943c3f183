// Hurdles and hazards: what each hit does to the crocodile, their colliders'
// pauses, the dead zone and the water.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "game_flow/game_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "track/hurdles/dead_zone.h"
#include "track/hurdles/fense.h"
#include "track/hurdles/hurdle_base.h"
#include "track/hurdles/saw.h"
#include "track/hurdles/thum.h"
#include "track/hurdles/water_trigger.h"
#include "tests/track/runway_harness.h"

namespace tracktest {
namespace {

using engine::Vector3;

// Slack for positions and directions that come out of float arithmetic.
constexpr float kTolerance = 1e-3f;

// Fixture for hits delivered by hand. The crocodile stands still in the Gameplay state, so any
// change of its position after a hit is the shove and not its own run.
class HurdleTest : public RunwayTest {
protected:
    HurdleTest() { StandInGameplay(); }

    /// The crocodile standing at (x, 0, z).
    void StandAt(float x, float z) {
        // Two frames pass after the move, so a hit is not delivered in the same frame as the jump
        // to the new place.
        Crocodile().transform().SetPosition(Vector3(x, 0.0f, z));
        Frames(2);
    }

    /// The crocodile's solid contact with `hurdle`, at `point` with `normal`.
    void Hit(HurdleBase& hurdle, const Vector3& point = Vector3(0.0f, 0.5f, 12.0f),
             const Vector3& normal = Vector3(0.0f, 0.0f, -1.0f)) {
        // The contact is described from the hurdle's side: its own collider is thisCollider and
        // the crocodile's is otherCollider, so the hurdle's collider field must be set before.
        engine::ContactPoint contact;
        contact.point = point;
        contact.normal = normal;
        contact.thisCollider = hurdle.collider.Get();
        contact.otherCollider = &MainCollider();
        engine::Collision collision;
        collision.collider = &MainCollider();
        collision.gameObject = &Crocodile();
        collision.transform = &Crocodile().transform();
        // The span only points at the local contact, so the collision is valid just until this
        // function returns; the hurdle has to be called from here.
        collision.contacts = std::span<const engine::ContactPoint>(&contact, 1);
        hurdle.OnCollisionEnter(collision);
    }

    // Reads the crocodile's spring bones, which a shoving hurdle turns off for the length of the
    // shove.
    bool SpringsOn() const { return Controller().springBones->enabled(); }

    /// A plain hurdle as the game allows one: the fence's box and hit effect with HurdleBase.
    HurdleBase& PlainHurdle() {
        // Borrows the fence's collider and hit effect for a bare HurdleBase, then disables the
        // Fense component so that it is not the one at work on the object.
        engine::GameObject& object = Place("prefabs/track/fence.json", Vector3(0.0f, 0.0f, 12.0f));
        auto* plain = object.AddComponent<HurdleBase>();
        plain->collider = object.GetComponent<engine::Collider>();
        plain->splashParticle = object.GetComponent<Fense>()->splashParticle;
        object.GetComponent<Fense>()->SetEnabled(false);
        return *plain;
    }
};

// One hit on a crocodile standing at (x, 0, 10) with level 5. Level, segments and health are
// changes; the position after the shove is absolute.
struct HitCase {
    const char* name;
    const char* prefab;  // nullptr: the plain hurdle
    float x;
    int levelChange;
    int segmentChange;
    int healthChange;
    Vector3 after;  // where the crocodile is once the shove is over
    // Read straight after the hit, before any frame. The next two are read about 1.04 s and 3.04 s
    // after it, which tells a short pause from the thumper's long one.
    bool colliderRightAfter;
    bool colliderAfterOneSecond;
    bool colliderAfterThreeSeconds;
    std::vector<std::string> sounds;
    std::vector<std::string> pulses;
    // Also read before any frame. It is false only for the saw, which does not shove.
    bool springsOffMeanwhile;
};

// Makes a failing case print its name instead of the struct's bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HurdleHitTest : public HurdleTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HurdleHitTest, CostsALevelAndShovesOrCutsAsItsKindSays) {
    const HitCase& c = GetParam();
    // Asking for the base class finds whichever hurdle kind the prefab carries, so one test body
    // serves them all.
    HurdleBase* hurdle = c.prefab ? Place(c.prefab, Vector3(0.0f, 0.0f, 12.0f)).GetComponent<HurdleBase>()
                                  : &PlainHurdle();
    StandAt(c.x, 10.0f);
    SetLevel(5);
    const int health = Controller().Maxhealth;
    const int parts = Segments();

    Hit(*hurdle);
    EXPECT_EQ(Counter().counter, 5 + c.levelChange);
    // Collider and springs are checked with no frame in between, so both must switch inside the
    // collision callback.
    EXPECT_EQ(hurdle->collider->enabled(), c.colliderRightAfter);
    EXPECT_EQ(!SpringsOn(), c.springsOffMeanwhile);
    // Long enough for the shove to end in each case: by now the springs must be on again and the
    // crocodile at its final place.
    FramesFor(0.34);
    EXPECT_TRUE(SpringsOn());
    EXPECT_NEAR(Position().x, c.after.x, kTolerance);
    EXPECT_NEAR(Position().z, c.after.z, kTolerance);
    EXPECT_EQ(Segments() - parts, c.segmentChange);
    EXPECT_EQ(Controller().Maxhealth - health, c.healthChange);
    EXPECT_EQ(OneShots(), c.sounds);
    EXPECT_EQ(Pulses(), c.pulses);
    // 0.34 + 0.7 = 1.04 s after the hit; the 2 s further down bring it to 3.04 s.
    FramesFor(0.7);
    EXPECT_EQ(hurdle->collider->enabled(), c.colliderAfterOneSecond);
    FramesFor(2.0);
    EXPECT_EQ(hurdle->collider->enabled(), c.colliderAfterThreeSeconds);
}

const std::vector<std::string> kHit = {"hit 0.5"};
const std::vector<std::string> kNope = {"nope"};

// From z 10, a knock-back of eight ends at 2 and one of six at 4. The side fence pushes 1.5 away
// from its centre, so x -0.4 becomes -1.9 and 0.4 becomes 1.9 with z unchanged; at exactly 0 there
// is no side to choose and it knocks back instead. The thumper is the one whose collider is still
// off after 1.04 s and on again after 3.04 s.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HurdleHitTest,
    ::testing::Values(
        HitCase{"PlainHurdleKnocksBackEight", nullptr, 0.3f, -1, 0, 0, Vector3(0.3f, 0, 2), true, true, true, kHit,
                kNope, true},
        HitCase{"FrontFenceKnocksBackEightAndStaysSolid", "prefabs/track/fence.json", 1.0f, -1, 0, 0,
                Vector3(1.0f, 0, 2), true, true, true, kHit, kNope, true},
        HitCase{"SideFenceLeftOfTheCentrePushesLeft", "prefabs/track/side_fence.json", -0.4f, -1, 0, 0,
                Vector3(-1.9f, 0, 10), false, true, true, kHit, kNope, true},
        HitCase{"SideFenceRightOfTheCentrePushesRight", "prefabs/track/side_fence.json", 0.4f, -1, 0, 0,
                Vector3(1.9f, 0, 10), false, true, true, kHit, kNope, true},
        HitCase{"SideFenceOnTheCentreKnocksBackSix", "prefabs/track/side_fence.json", 0.0f, -1, 0, 0,
                Vector3(0.0f, 0, 4), false, true, true, kHit, kNope, true},
        HitCase{"SawCutsASegmentAndTenHealthWithoutAShove", "prefabs/track/saw.json", 0.5f, -1, -1, -10,
                Vector3(0.5f, 0, 10), false, true, true, {"cut 1"}, {}, false},
        HitCase{"ThumperKnocksBackSixAndIsSoftForThreeSeconds", "prefabs/track/thumper.json", -0.5f, -1, 0, 0,
                Vector3(-0.5f, 0, 4), false, false, true, kHit, kNope, true}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

// The normal points sideways, unlike the default of Hit, so an effect that kept a fixed direction
// would not pass.
TEST_F(HurdleTest, TheHitEffectPlaysAtTheContactTurnedOntoItsNormal) {
    auto& fence = *Place("prefabs/track/fence.json", Vector3(0.0f, 0.0f, 12.0f)).GetComponent<Fense>();
    StandAt(0.5f, 10.0f);
    SetLevel(5);
    const Vector3 point(0.5f, 0.4f, 11.8f);
    const Vector3 normal(1.0f, 0.0f, 0.0f);
    Hit(fence, point, normal);
    engine::Transform& effect = fence.splashParticle->transform();
    EXPECT_NEAR((effect.position() - point).magnitude(), 0.0f, kTolerance);
    EXPECT_NEAR((effect.up() - normal).magnitude(), 0.0f, kTolerance);
    EXPECT_TRUE(fence.splashParticle->isPlaying());
}

TEST_F(HurdleTest, WithoutAHitEffectThereIsNoHitSoundNorPulseButTheSawStillCuts) {
    auto& fence = *Place("prefabs/track/fence.json", Vector3(-1.0f, 0.0f, 12.0f)).GetComponent<Fense>();
    auto& saw = *Place("prefabs/track/saw.json", Vector3(1.0f, 0.0f, 30.0f)).GetComponent<Saw>();
    // Clearing the handles stands for a hurdle with no effect assigned. The level must still drop
    // once for each hit, 5 to 3, and the saw's cut sound must still play.
    fence.splashParticle.Reset();
    saw.splashParticle.Reset();
    StandAt(-1.0f, 10.0f);
    SetLevel(5);
    Hit(fence);
    // Lets the fence's shove run out before the saw hits, so the two hits do not overlap.
    FramesFor(0.4);
    Hit(saw);
    EXPECT_EQ(Counter().counter, 3);
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"cut 1"}));
    EXPECT_EQ(Pulses(), std::vector<std::string>{});
}

TEST_F(HurdleTest, ASawAtTheTwoBasePartsCutsNoSegmentButTheLevelAndHealthStillGo) {
    auto& saw = *Place("prefabs/track/saw.json", Vector3(0.0f, 0.0f, 12.0f)).GetComponent<Saw>();
    // The crocodile starts with four parts; removing two leaves the base pair, which the assertion
    // below confirms before the hit.
    Body().RemoveSkinPart();
    Body().RemoveSkinPart();
    Frames(1);
    ASSERT_EQ(Segments(), 2);
    SetLevel(3);
    // Taken after the removals, so only the saw's own 10 counts.
    const int health = Controller().Maxhealth;
    Hit(saw);
    Frames(1);
    EXPECT_EQ(Segments(), 2);
    EXPECT_EQ(Counter().counter, 2);
    EXPECT_EQ(Controller().Maxhealth, health - 10);
}

TEST_F(HurdleTest, OthersThanTheCrocodileAreIgnored) {
    auto& thumper = *Place("prefabs/track/thumper.json", Vector3(0.0f, 0.0f, 12.0f)).GetComponent<Thum>();
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    // Transform and contacts stay unset, so the thumper has to turn the crate away by who it is
    // before it needs a contact point.
    engine::Collision collision;
    collision.gameObject = crate;
    collision.collider = crate->AddComponent<engine::BoxCollider>();
    SetLevel(3);
    thumper.OnCollisionEnter(collision);
    EXPECT_EQ(Counter().counter, 3);
    EXPECT_TRUE(thumper.collider->enabled());
}

// Run into a thumper: one hit, knocked back, and through it while it is soft.
TEST_F(HurdleTest, RunningIntoAThumperHitsOnceThenPassesWhileItIsSoft) {
    Place("prefabs/track/thumper.json", Vector3(0.0f, 0.0f, 12.0f));
    SetLevel(4);
    // The held finger is what makes the crocodile run here; it is never lifted, so after the
    // knock-back it runs at the thumper again. A second hit would bring the level to 2 instead of
    // 3.
    finger->Down(engine::Vector2(540.0f, 700.0f));
    FramesFor(3.5);
    EXPECT_EQ(Counter().counter, 3);
    EXPECT_GT(Position().z, 13.0f);
}

// With level 1 the fence's hit uses up the last level. The thumper's later hit must bring neither
// a second Fail nor a second death notice, and the level must stay at 0 instead of going below it.
// The expected list also fixes the order: the state changes first, then the death notice, then the
// level notice.
TEST_F(HurdleTest, TheLastLevelLostToAHurdleFailsOnceAndAHitAfterTheFailAsksForNothing) {
    auto& first = *Place("prefabs/track/fence.json", Vector3(0.0f, 0.0f, 12.0f)).GetComponent<Fense>();
    auto& second = *Place("prefabs/track/thumper.json", Vector3(0.0f, 0.0f, 30.0f)).GetComponent<Thum>();
    StandAt(0.0f, 10.0f);
    SetLevel(1);
    const std::size_t before = StatesAndHubEvents().size();
    Hit(first);
    FramesFor(0.4);
    Hit(second);
    std::vector<std::string> heard = StatesAndHubEvents();
    // Cuts off the events of the setup, so the list starts with the first hit.
    heard.erase(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(heard, (std::vector<std::string>{"state Fail", "onPlayerDeath []", "onPlayerLevelUpdate [0]",
                                               "onPlayerLevelUpdate [0]"}));
}

// Fixture for water built by hand. The volume gets no size or place, because the tests call
// OnTriggerEnter directly.
class DeadZoneTest : public HurdleTest {
protected:
    DeadZone& Zone() {
        engine::GameObject* water = engine::GameObject::Create("Water");
        auto* volume = water->AddComponent<engine::BoxCollider>();
        // The collider exists and is a trigger before DeadZone is added, so the component finds it
        // ready.
        volume->SetIsTrigger(true);
        return *water->AddComponent<DeadZone>();
    }
};

TEST_F(DeadZoneTest, TheCrocodileDropsWithASplashAndTheLevelFailsOnceHalfASecondLater) {
    DeadZone& zone = Zone();
    const std::size_t before = StatesAndHubEvents().size();
    zone.OnTriggerEnter(MainCollider());
    // Repeating the entry would double the splash, the pulse and the later failure if the zone did
    // not remember that it was triggered.
    zone.OnTriggerEnter(MainCollider());  // a second collider of the crocodile
    EXPECT_TRUE(zone.isTriggered);
    EXPECT_FALSE(MainCollider().enabled()) << "it drops through";
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"splash 0.5"}));
    EXPECT_EQ(Pulses(), (std::vector<std::string>{"nope"}));
    // Together with the 0.1 s below this brackets the half second: nothing at 0.46 s, the failure
    // by 0.56 s. The last wait shows that it is not repeated.
    FramesFor(0.46);
    EXPECT_EQ(StatesAndHubEvents().size(), before) << "not yet";
    FramesFor(0.1);
    std::vector<std::string> heard = StatesAndHubEvents();
    heard.erase(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(heard, (std::vector<std::string>{"state Fail", "onPlayerDeath []"}));
    FramesFor(1.0);
    EXPECT_EQ(StatesAndHubEvents().size(), before + 2);
}

TEST_F(DeadZoneTest, AfterTheLevelEndedTheWaterFailsNothing) {
    for (GameState ended : {GameState::Complete, GameState::Fail}) {
        SCOPED_TRACE(static_cast<int>(ended));
        // Each round needs a new zone, since one that has been triggered ignores further entries.
        DeadZone& zone = Zone();
        RequestState(GameState::Gameplay);
        zone.OnTriggerEnter(MainCollider());
        RequestState(ended);  // completed, or failed otherwise, before the half second ran out
        // Counted after the end state was requested, so that request's own events are left out;
        // the 0.6 s then outlast the zone's delay.
        const std::size_t before = StatesAndHubEvents().size();
        FramesFor(0.6);
        EXPECT_EQ(StatesAndHubEvents().size(), before);
    }
}

TEST_F(DeadZoneTest, AnythingButTheCrocodileIsIgnored) {
    DeadZone& zone = Zone();
    engine::GameObject* log = engine::GameObject::Create("Log");
    zone.OnTriggerEnter(*log->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(zone.isTriggered);
    EXPECT_TRUE(MainCollider().enabled());
}

TEST_F(HurdleTest, TheWaterTurnsIntoATriggerWhenTheLevelFails) {
    engine::GameObject* water = engine::GameObject::Create("Water");
    auto* surface = water->AddComponent<engine::BoxCollider>();
    water->AddComponent<WaterTrigger>();
    // Completing first shows that the switch depends on failing and not on the level merely
    // ending.
    RequestState(GameState::Complete);
    EXPECT_FALSE(surface->isTrigger());
    RequestState(GameState::Fail);
    EXPECT_TRUE(surface->isTrigger());
}

// The shipped runway: running off its end lands in the water, which fails the level.
TEST_F(HurdleTest, OffTheRunwaysEndTheCrocodileFallsIntoTheWaterAndTheLevelFails) {
    // The harness's ground would carry the crocodile on past the runway's end, so it has to go
    // before the shipped runway is used.
    engine::Object::Destroy(engine::GameObject::Find("TestGround"));
    Place("prefabs/track/runway.json", Vector3());
    finger->Down(engine::Vector2(540.0f, 700.0f));
    FramesFor(16.0);
    std::vector<std::string> heard = StatesAndHubEvents();
    // Searched for instead of compared as a whole list, since the long run may raise other events
    // on its way.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "state Fail"), heard.end());
    EXPECT_GT(Position().z, 106.0f);
    EXPECT_GT(Position().y, -3.0f) << "it sinks a little and stays, no fall into the void";
    // A kinematic body is no longer moved by gravity, which is what keeps it from sinking further.
    EXPECT_TRUE(Crocodile().GetComponent<engine::Rigidbody>()->isKinematic());
}

}  // namespace
}  // namespace tracktest
