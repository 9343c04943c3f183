// The bonus needle on the shipped level-complete screen: the amount it shows
// over each bar, the payout when the player stops it, once, and the reload.
#include "track/finish/bonus_choser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/coins/coins_manager.h"
#include "game_flow/game_controller.h"
#include "platform/store/stored_settings.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/game_flow/shipped_scene_harness.h"

namespace flowtest {
namespace {

constexpr const char* kNeedle = "Canvas/Complete/Bonus/Needle";

class BonusNeedleTest : public ShippedSceneTest {
protected:
    /// The game scene with `collected` coins eaten this level, completed, its panel shown.
    void CompleteWith(int collected) {
        engine::StoredSettings::SetInt("LevelNumber", 0);
        LoadScene("Game");
        Step(2);
        Tap("Canvas/Home/StartButton");
        CoinsManager::instance->CollectCoin(collected);
        GameController::changeGameState.Raise(GameState::Complete);
        Wait(1.05);
        ASSERT_TRUE(Shown(kNeedle));
        walletBefore = CoinsManager::instance->Coins;
    }
    BonusChoser& Needle() const { return *Object(kNeedle)->GetComponent<BonusChoser>(); }
    /// The needle held still over a point of the strip (its sweep paused), one step later.
    void HoldNeedleAt(float x) {
        Object(kNeedle)->GetComponent<engine::TweenAnimation>()->DOPause();
        Object(kNeedle)->GetComponent<engine::RectTransform>()->SetAnchoredPosition(engine::Vector2(x, 0.0f));
        Step(2);
    }
    std::string Amount() const { return Object("Canvas/Complete/Amount/Value")->GetComponent<engine::Text>()->text(); }
    int Paid() const { return CoinsManager::instance->Coins - walletBefore; }

    int walletBefore = 0;
};

struct PayoutCase {
    const char* name;
    int eaten;    // the level's collected coins are these plus the 1 every level starts with
    float at;     // the needle's place on the strip
    const char* label;
    int paid;
};

void PrintTo(const PayoutCase& c, std::ostream* os) { *os << c.name; }

class NeedlePayoutTest : public BonusNeedleTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(NeedlePayoutTest, ShowsTheCoinsTimesTheBarAndPaysTheExtraWhenStopped) {
    const PayoutCase& c = GetParam();
    CompleteWith(c.eaten);
    HoldNeedleAt(c.at);
    EXPECT_EQ(Amount(), c.label);
    Tap("Canvas/Complete/ClaimButton");
    Wait(2.0);  // the flying coins land
    EXPECT_EQ(Paid(), c.paid);
    EXPECT_EQ(engine::StoredSettings::GetInt("savedcoins"), CoinsManager::instance->Coins) << "saved";
}

INSTANTIATE_TEST_SUITE_P(
    Bars, NeedlePayoutTest,
    ::testing::Values(
        // 15 collected on x2: 30 shown, 15 extra: 5 at once and 10 flying.
        PayoutCase{"TwoWithFifteen", 14, -360.0f, "30", 15},
        // 40 collected on x3: 120 shown, 80 extra: 60 at once and 20 flying.
        PayoutCase{"ThreeWithForty", 39, -180.0f, "120", 80},
        PayoutCase{"FourWithTen", 9, 0.0f, "40", 30},
        PayoutCase{"TheRightHandBarsPayAlike", 9, 360.0f, "20", 10},
        // 4 collected on x2: 4 extra are due, but the 10 flying coins still pay 1 each.
        PayoutCase{"TwoWithFourPaysItsTenFlyingCoins", 3, -360.0f, "8", 10}),
    [](const ::testing::TestParamInfo<PayoutCase>& info) { return info.param.name; });

TEST_F(BonusNeedleTest, BetweenTwoBarsItShowsAndPaysTheLastOneItTouched) {
    CompleteWith(9);
    HoldNeedleAt(-180.0f);  // x3
    HoldNeedleAt(-90.0f);   // over the edge of x3 and x4: x4 was touched last
    EXPECT_EQ(Amount(), "40");
    HoldNeedleAt(-60.0f);   // on x4 alone
    EXPECT_EQ(Amount(), "40");
    Tap("Canvas/Complete/ClaimButton");
    Wait(2.0);
    EXPECT_EQ(Paid(), 30);
}

TEST_F(BonusNeedleTest, TheSweepBouncesTheBarUnderTheNeedle) {
    CompleteWith(4);
    auto bounce = [this](const char* bar) {
        return Object(std::string("Canvas/Complete/Bonus/") + bar)->GetComponent<engine::TweenAnimation>()->tween().IsPlaying();
    };
    HoldNeedleAt(-360.0f);
    EXPECT_TRUE(bounce("Bar1"));
    EXPECT_FALSE(bounce("Bar3"));
    HoldNeedleAt(0.0f);
    EXPECT_FALSE(bounce("Bar1")) << "rewound when the needle left";
    EXPECT_TRUE(bounce("Bar3"));
}

TEST_F(BonusNeedleTest, AStopPaysOnceStopsTheSweepAndTheShowerEndsInTheNextLevel) {
    CompleteWith(9);
    Wait(0.5);  // sweeping
    Tap("Canvas/Complete/ClaimButton");
    const engine::Vector2 stoppedAt = Object(kNeedle)->GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_TRUE(Needle().isStopped);
    EXPECT_FALSE(Object(kNeedle)->GetComponent<engine::BoxCollider2D>()->enabled());
    const int paidAtOnce = Paid();
    const int extra = Needle().value;
    Tap("Canvas/Complete/ClaimButton");
    EXPECT_EQ(Paid(), paidAtOnce) << "a second stop pays nothing";
    Wait(0.5);
    EXPECT_EQ(Object(kNeedle)->GetComponent<engine::RectTransform>()->anchoredPosition(), stoppedAt);

    const std::size_t scenesBefore = Trace("scene").size();
    Wait(2.5);  // the coins land, 0.6 s later the scene reloads
    EXPECT_EQ(engine::StoredSettings::GetInt("savedcoins"), walletBefore + std::max(extra, Needle().cashSpawnCount));
    std::vector<nlohmann::json> scenes = Trace("scene");
    ASSERT_EQ(scenes.size(), scenesBefore + 3) << "one reload";
    EXPECT_EQ(scenes.back(), (nlohmann::json{{"op", "loaded"}, {"name", "Game"}, {"index", 1}}));
    EXPECT_EQ(engine::StoredSettings::GetInt("LevelNumber"), 1);
    EXPECT_TRUE(Shown("Levels/Level02"));
}

}  // namespace
}  // namespace flowtest
