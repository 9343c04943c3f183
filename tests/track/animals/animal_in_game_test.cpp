// Animals on the track of the shipped game scene: eaten when not stronger
// than the crocodile (coins, level, health, one segment), bumping it back
// when stronger or while another is being eaten, and what a failed level
// leaves of an eating.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_flow/game_controller.h"
#include "platform/packages/spring_bones.h"
#include "tests/track/track_harness.h"

namespace tracktest {
namespace {

using AnimalInGame = TrackSceneTest;

// Follows one meal from start to end: the jaw opens, the touch locks the animal, it shrinks in the
// jaw, and only then is the reward paid. Values taken before the run are compared with those after
// it.
TEST_F(AnimalInGame, AnAnimalNoStrongerIsEatenForCoinsItsLevelHealthAndOneSegment) {
    AnimalBase* fox = nullptr;
    StartLevelWith([&] { fox = &PlaceAnimal("fennec_fox", 2, 3.0f); });
    const int level = Level();
    ASSERT_GE(level, 2) << "a fresh crocodile is strong enough";
    const int coins = Coins(), parts = Parts(), health = Controller().Maxhealth;
    EXPECT_TRUE(fox->lessLevel) << "judged by the first level notice";
    EXPECT_FLOAT_EQ(fox->eatTime, 0.8f) << "the shop's eat time replaced the default";
    // Remembers how much has been logged so far, so that HubSince(mark) gives only the events of
    // this meal.
    const std::size_t mark = StatesAndHubEvents().size();

    RunUntil([&] { return Jaw() != "Closed"; }, 1.0);
    EXPECT_EQ(Jaw(), "Opening") << "the jaw opens as the animal comes near";
    EXPECT_TRUE(fox->outLine->enabled());
    EXPECT_EQ(fox->outLine->color, engine::Color(0, 1, 0, 1));
    Frames(2);
    EXPECT_EQ(fox->emotionController->animator->currentStateName(), "Run") << "an eatable runner runs";

    // The touch shows as isEatable turning false. From here the collider and the level sign are
    // off, so the animal cannot be touched a second time.
    RunUntil([&] { return !fox->isEatable; }, 1.0);
    ASSERT_FALSE(fox->isEatable) << "the body touched it";
    EXPECT_FALSE(fox->collider->enabled());
    EXPECT_FALSE(fox->levelCanvas->canvas->activeSelf());
    EXPECT_EQ(fox->skinJointMechanic.Get(), &Body());
    EXPECT_EQ(Sounds("eat"), 1);
    EXPECT_EQ(Haptics("pop"), 1);
    Frames(15);  // 0.3 s: pulled in, hanging in the chewing jaw, shrinking
    EXPECT_EQ(fox->gameObject().parent(), Controller().jawBone.Get());
    EXPECT_EQ(Jaw(), "Chew");
    EXPECT_EQ(fox->emotionController->animator->currentStateName(), "Fly") << "every species flies while eaten";
    EXPECT_LT(fox->visualObject->transform().localScale().x, 1.0f);
    EXPECT_EQ(Level(), level) << "nothing paid before the shrink ends";

    // With the 15 frames above this makes 0.9 s since the touch, just past the eat time of 0.8 s,
    // so the shrink has ended.
    FramesFor(0.6);
    EXPECT_FALSE(fox->gameObject().activeSelf()) << "disableObject";
    // The coin reward varies, so only its range is checked: 5 to 14, both included.
    EXPECT_GE(Coins() - coins, 5);
    EXPECT_LE(Coins() - coins, 14);
    // The animal's own level is added, here 2.
    EXPECT_EQ(Level(), level + 2);
    EXPECT_EQ(Controller().Maxhealth, health + 12) << "level 2 gives its level + 10";
    EXPECT_EQ(Parts(), parts + 1) << "one segment, whatever the level";
    EXPECT_EQ(Sounds("part_join"), 1);
    Frames(5);
    EXPECT_EQ(Jaw(), "Closed") << "the eat end closes the jaw";

    std::vector<std::string> heard = HubSince(mark);
    // Health updates are dropped because their number and place do not matter here; rfind with
    // position 0 tests whether the line starts with that name.
    heard.erase(std::remove_if(heard.begin(), heard.end(),
                               [](const std::string& line) { return line.rfind("onHealthUpdate", 0) == 0; }),
                heard.end());
    // The order is part of the check: the eating ends before the level rises, and the new segment
    // is announced last.
    EXPECT_EQ(heard, (std::vector<std::string>{"onEatStat []", "onEatEnd []",
                                                "onPlayerLevelUpdate [" + std::to_string(level + 2) + "]",
                                                "onPartAdded []"}));
}

// The gaur's level 9 is above the crocodile's, so the touch has to knock the crocodile back
// without paying or costing anything.
TEST_F(AnimalInGame, AStrongerAnimalBumpsTheCrocodileEightUnitsBackAndCostsNothing) {
    AnimalBase* gaur = nullptr;
    StartLevelWith([&] { gaur = &PlaceAnimal("gaur", 9, 5.0f); });
    const int level = Level(), parts = Parts(), health = Controller().Maxhealth, coins = Coins();
    engine::SpringBoneChain& springs = *Controller().springBones;
    EXPECT_FALSE(gaur->lessLevel);

    RunUntil([&] { return Jaw() != "Closed"; }, 1.0);
    EXPECT_EQ(Jaw(), "Opening") << "the jaw opens for a red animal too";
    EXPECT_EQ(gaur->outLine->color, engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(gaur->outLine->enabled());
    EXPECT_TRUE(gaur->levelCanvas->redImage->activeSelf());
    EXPECT_TRUE(gaur->levelCanvas->warningIcon->activeSelf());
    EXPECT_FALSE(gaur->levelCanvas->greenImage->activeSelf());

    // RunUntil gives the distance reached when the touch happened; the knock-back is measured from
    // there.
    const float touched = RunUntil([&] { return Haptics("nope") > 0; }, 1.0);
    ASSERT_EQ(Haptics("nope"), 1) << "the body touched it";
    EXPECT_FALSE(springs.enabled()) << "off for the knock-back";
    EXPECT_EQ(Sounds("hit"), 1);
    // Long enough for the knock-back to finish, as the springs are expected to be on again below.
    FramesFor(0.32);
    // From where the step of the touch left it: one or two runner steps of 0.16 on.
    EXPECT_GE(Position().z, touched - 8.0f + 0.15f);
    // With a touch at 5.0 the crocodile must stand between -2.85 and -2.67: eight units back, then
    // one step (0.16) or two (0.32) forward.
    EXPECT_LE(Position().z, touched - 8.0f + 0.33f);
    EXPECT_TRUE(springs.enabled()) << "on again once the knock-back ends";
    EXPECT_EQ(Jaw(), "Closed") << "the animal left the jaw trigger";
    EXPECT_FALSE(gaur->outLine->enabled());

    EXPECT_TRUE(gaur->gameObject().activeSelf());
    EXPECT_TRUE(gaur->collider->enabled()) << "it stays on the track";
    EXPECT_EQ(Level(), level) << "a bump costs no level";
    EXPECT_EQ(Parts(), parts);
    EXPECT_EQ(Controller().Maxhealth, health);
    EXPECT_EQ(Coins(), coins);
}

// The two animals stand 1.4 apart, close enough for the second to be reached while the first is
// still shrinking.
TEST_F(AnimalInGame, ASecondAnimalTouchedWhileTheFirstIsEatenBumpsTheCrocodileAndStays) {
    AnimalBase* first = nullptr;
    AnimalBase* second = nullptr;
    StartLevelWith([&] {
        first = &PlaceAnimal("quail", 1, 2.0f);
        second = &PlaceAnimal("kiwi", 1, 3.4f);
    });
    const int level = Level();
    RunUntil([&] { return Haptics("nope") > 0; }, 2.0);
    ASSERT_EQ(Haptics("nope"), 1) << "the second one bumped the crocodile";
    // Both animals are level 1, so it is the lock that turns the second one away, not its
    // strength.
    EXPECT_FALSE(second->isEatable) << "locked by the first one's eating";
    EXPECT_TRUE(second->collider->enabled());
    FramesFor(1.0);
    EXPECT_FALSE(first->gameObject().activeSelf()) << "eaten";
    EXPECT_TRUE(second->gameObject().activeSelf()) << "still on the track";
    EXPECT_TRUE(second->isEatable) << "free again after the first one's eat end";
    // Only the first animal has paid its level so far.
    EXPECT_EQ(Level(), level + 1);

    // The second animal was bumped and not used up, so the crocodile can run into it again and eat
    // it.
    RunUntil([&] { return !second->isEatable; }, 2.0);
    EXPECT_FALSE(second->collider->enabled()) << "eaten on the next approach";
}

// Fails the level between the touch and the end of the shrink. The coins still arrive, while
// level, segments, health and the eat end event do not.
TEST_F(AnimalInGame, ALevelFailedDuringTheShrinkStillPaysTheCoinsButNothingElse) {
    AnimalBase* numbat = nullptr;
    StartLevelWith([&] { numbat = &PlaceAnimal("numbat", 1, 2.0f); });
    const int level = Level(), parts = Parts(), health = Controller().Maxhealth, coins = Coins();
    RunUntil([&] { return !numbat->isEatable; }, 1.0);
    ASSERT_FALSE(numbat->isEatable);
    // Taken after the touch, so the start of the eating is not among the lines searched below.
    const std::size_t mark = StatesAndHubEvents().size();
    GameController::changeGameState.Raise(GameState::Fail);
    EXPECT_FALSE(numbat->isGameRunning);
    EXPECT_FALSE(numbat->outLine->enabled());
    // Waits well past the shrink, so a reward that comes late would be seen too.
    FramesFor(1.0);
    EXPECT_GE(Coins() - coins, 5);
    EXPECT_EQ(Level(), level);
    EXPECT_EQ(Parts(), parts);
    EXPECT_EQ(Controller().Maxhealth, health);
    for (const std::string& line : HubSince(mark)) EXPECT_NE(line, "onEatEnd []");
}

}  // namespace
}  // namespace tracktest
