// The orb and the poison ball on the track of the shipped game scene: what
// the crocodile's body gets from each, how the jaw opens for them and closes
// again, and how they vanish.
#include <gtest/gtest.h>

#include <string>

#include "tests/track/track_harness.h"
#include "track/collectables/collectable.h"
#include "track/collectables/poison_ball.h"

namespace tracktest {
namespace {

// Puts an orb or a poison ball in front of the running crocodile and steps the game until the jaw
// and then the body have met it. The level must be started first, because Ahead measures from the
// crocodile's present position. A test waits for the jaw to leave "Closed", then for the piece's
// collider to switch off, which is the sign that the body took it. Part, level and health counts
// are read beforehand and compared as differences.
class CollectableInGame : public TrackSceneTest {
protected:
    template <class Kind>
    Kind& Ahead(const std::string& file, float ahead, float x = 0.0f) {
        // The piece lies 2.2 + ahead in front of the crocodile: with ahead at 2.0 that is 4.2
        // along z.
        engine::GameObject& object =
            Place("prefabs/collectables/" + file + ".json", {x, 0.0f, Position().z + 2.2f + ahead});
        // The prefab must carry a Kind, since the result is dereferenced unchecked.
        return *object.GetComponent<Kind>();
    }
};

TEST_F(CollectableInGame, AnOrbGivesOneSegmentOneLevelAndFiveHealthThenShrinksAndGoes) {
    StartLevelWith([] {});
    Collectable& orb = Ahead<Collectable>("orb", 2.0f);
    EXPECT_TRUE(orb.CanEat(0)) << "eatable at any level";
    const int level = Level(), parts = Parts(), health = Controller().Maxhealth;
    RunUntil([&] { return Jaw() != "Closed"; }, 1.0);
    EXPECT_EQ(Jaw(), "Opening");
    RunUntil([&] { return !orb.collider->enabled(); }, 1.0);
    ASSERT_FALSE(orb.collider->enabled()) << "taken by the body";
    EXPECT_EQ(Parts(), parts + 1);
    EXPECT_EQ(Level(), level + 1);
    EXPECT_EQ(Controller().Maxhealth, health + 5);
    EXPECT_EQ(Sounds("orb"), 1);
    EXPECT_EQ(Haptics("pop"), 1);
    EXPECT_TRUE(orb.splashParticle->isPlaying());
    Frames(4);
    EXPECT_EQ(Jaw(), "Closed") << "the orb closes the jaw it opened";

    FramesFor(0.42);
    EXPECT_EQ(orb.visualObject->transform().localScale(), engine::Vector3::zero());
    EXPECT_TRUE(orb.gameObject().activeSelf());
    // Past the four frames, 0.42 + 3.9 makes 4.32 s and the orb is still active; the next 0.2 s
    // reaches 4.52 s, and by then it is gone.
    FramesFor(3.9);
    EXPECT_TRUE(orb.gameObject().activeSelf()) << "not before 4 s after the shrink";
    FramesFor(0.2);
    EXPECT_FALSE(orb.gameObject().activeSelf());
}

TEST_F(CollectableInGame, APoisonBallTakesOneSegmentAndNothingElseAndNothingFromHeadAndTail) {
    StartLevelWith([] {});
    Body().AddPart();  // head, two segments and the tail, and one more
    PoisonBall& first = Ahead<PoisonBall>("poison_ball", 2.0f);
    EXPECT_FALSE(first.CanEat(1000)) << "never eatable, at any level";
    // Read after AddPart, so the added segment is part of the count that must drop by one.
    const int level = Level(), parts = Parts(), health = Controller().Maxhealth;
    RunUntil([&] { return Jaw() != "Closed"; }, 1.0);
    EXPECT_EQ(Jaw(), "Opening") << "the jaw opens for it all the same";
    RunUntil([&] { return !first.collider->enabled(); }, 1.0);
    ASSERT_FALSE(first.collider->enabled());
    EXPECT_EQ(Parts(), parts - 1);
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(Controller().Maxhealth, health);
    EXPECT_EQ(Sounds("orb"), 1);
    Frames(4);
    EXPECT_EQ(Jaw(), "Closed");

    while (Parts() > 2) Body().RemoveSkinPart();
    Frames(1);
    PoisonBall& second = Ahead<PoisonBall>("poison_ball", 2.0f);
    RunUntil([&] { return !second.collider->enabled(); }, 1.0);
    ASSERT_FALSE(second.collider->enabled()) << "it vanishes";
    EXPECT_EQ(Parts(), 2) << "head and tail stay";
}

TEST_F(CollectableInGame, TheJawOpensForAPoisonBallPassedBySideAndClosesWhenItIsBehind) {
    StartLevelWith([] {});
    // Beside the line: inside the jaw trigger's width, clear of the body's.
    PoisonBall& ball = Ahead<PoisonBall>("poison_ball", 2.0f, 1.15f);
    const int parts = Parts();
    RunUntil([&] { return Jaw() != "Closed"; }, 1.0);
    ASSERT_EQ(Jaw(), "Opening");
    // The jaw also closes after a meal, so the collider and part checks below show that this close
    // came from passing the ball.
    RunUntil([&] { return Jaw() == "Closed"; }, 2.0);
    EXPECT_EQ(Jaw(), "Closed") << "the ball left the jaw trigger";
    EXPECT_TRUE(ball.collider->enabled()) << "never touched by the body";
    EXPECT_EQ(Parts(), parts);
}

}  // namespace
}  // namespace tracktest
