/*
 * Checks the coin wallet from waking through earning and spending to the bonus shower, comparing
 * its fields, its label and the stored settings. The first tests build a bare wallet with a single
 * label, while the shower tests load the economy scene, whose prefabs bring the coin pool, the
 * start point and the target. Settings must be written before a wallet wakes, because it takes its
 * balance from them at that moment. Time is moved by stepping frames, so delays are measured on
 * the engine clock and checked to within a couple of frames.
 */
#include "economy/coins/coins_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/object_cloner.h"
#include "platform/core/time.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/text.h"
#include "tests/economy/economy_harness.h"

namespace economytest {
namespace {

using engine::StoredSettings;

/// A wallet on its own, with a label reading `label`, woken now.
CoinsManager& MakeWallet(const std::string& label, bool useAnimatedCoins = false) {
    // The object sleeps while the label and the switch are set, since waking is when the wallet
    // reads the label, the store and the pool settings. Filling them in after SetActive(true)
    // would be too late.
    engine::GameObject* object = engine::GameObject::Create("Wallet");
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    text->SetText(label);
    auto* wallet = object->AddComponent<CoinsManager>();
    wallet->coinText = text;
    wallet->UseAnimatedCoins = useAnimatedCoins;
    object->SetActive(true);
    return *wallet;
}

// These tests load no scene, so the constructor makes sure there is an active one before
// MakeWallet creates objects. The log is captured for the whole test, so tests clear it before the
// step whose messages they check.
class CoinsManagerTest : public EconomyTest {
protected:
    CoinsManagerTest() { engine.EnsureActiveScene(); }
    engine::LogCapture log;
};

// With neither key stored the label supplies the balance, and text that is not entirely a whole
// number gives 0 and an error. A stored balance wins over the label: the second row wakes with 50
// although its label says 999.
TEST_F(CoinsManagerTest, TheFirstLaunchStartsFromTheLabelAndEveryLaterOneFromTheStore) {
    struct Case {
        const char* name;
        const char* label;
        int savedCoins;   // -1: no key
        int initialCash;  // -1: no key
        int coins;
        // 0 here means the flag is still absent: a wallet that finds a balance without the flag
        // uses the balance and does not add the flag.
        int initialCashAfter;
        const char* error;  // a line the wallet logs, or nullptr
    };
    const Case cases[] = {
        {"first launch", "50", -1, -1, 50, 1, nullptr},
        {"next launch", "999", 50, 1, 50, 1, nullptr},
        {"spent everything", "50", 0, 1, 0, 1, nullptr},
        {"wallet without the flag", "50", 70, -1, 70, 0, nullptr},
        {"label is no number", "lots", -1, -1, 0, 1, "the coin label reads \"lots\", not a whole number"},
        {"label with trailing text", "50c", -1, -1, 0, 1, "the coin label reads \"50c\", not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredSettings::DeleteAll();
        // A stored 0 is a real balance, so it is written like any other. The row that spent
        // everything must wake with 0 and not with the 50 on its label.
        if (c.savedCoins >= 0) StoredSettings::SetInt("savedcoins", c.savedCoins);
        if (c.initialCash >= 0) StoredSettings::SetInt("InitialCash", c.initialCash);
        log.Clear();

        CoinsManager& wallet = MakeWallet(c.label);
        EXPECT_EQ(CoinsManager::instance.Get(), &wallet);
        EXPECT_EQ(wallet.Coins, c.coins);
        // The count for the level begins at 1, not 0, which is why collecting 5 in the next test
        // gives 6.
        EXPECT_EQ(wallet.CollectedCoins, 1);
        // The fallback of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(StoredSettings::GetInt("savedcoins", -1), c.coins);
        EXPECT_EQ(StoredSettings::GetInt("InitialCash"), c.initialCashAfter);
        // The label is rewritten only if something was stored. On a first launch it keeps its own
        // text, even "lots", whose balance is 0.
        EXPECT_EQ(wallet.coinText->text(), c.savedCoins >= 0 || c.initialCash >= 0 ? std::to_string(c.coins) : c.label);
        if (c.error) {
            // Asserted rather than expected, so that the first log line exists when it is read
            // next.
            ASSERT_EQ(log.Count(engine::LogLevel::Error), 1) << c.error;
            EXPECT_NE(log.Lines()[0].text.find(c.error), std::string::npos) << log.Lines()[0].text;
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        }

        // The wallet must be gone before the next case, or the next one would wake as a second
        // wallet and not become the instance. The frame lets the destruction take effect.
        engine::Object::Destroy(&wallet.gameObject());
        Step();
    }
}

TEST_F(CoinsManagerTest, CollectingCountsTheLevelAndSpendingStoresClampsAndTintsTheLabel) {
    StoredSettings::SetInt("savedcoins", 25);
    CoinsManager& wallet = MakeWallet("0");
    engine::Text& label = *wallet.coinText;

    // Amounts of zero or less change nothing. From 25 coins and a count of 1, 5 makes 30 and 6,
    // then -3 and 0 are ignored, and 12 makes 42 and 18.
    const struct {
        int value;
        int coins;
        int collected;
    } collects[] = {{5, 30, 6}, {-3, 30, 6}, {0, 30, 6}, {12, 42, 18}};
    for (auto& c : collects) {
        wallet.CollectCoin(c.value);
        EXPECT_EQ(wallet.Coins, c.coins) << c.value;
        EXPECT_EQ(wallet.GetCollectedCoins(), c.collected) << c.value;
        EXPECT_EQ(label.text(), std::to_string(c.coins));
    }
    EXPECT_EQ(StoredSettings::GetInt("savedcoins"), 25);  // collecting stores nothing
    // A price equal to the balance can be paid; one coin more cannot.
    EXPECT_TRUE(wallet.CanDoTransaction(42));
    EXPECT_FALSE(wallet.CanDoTransaction(43));

    // Two spendings 0.1 s apart: red at once, white 0.15 s after the first.
    const double start = engine::Time::timeAsDouble();
    wallet.DeductCoins(17);
    EXPECT_EQ(wallet.Coins, 25);
    EXPECT_EQ(StoredSettings::GetInt("savedcoins"), 25);
    EXPECT_EQ(label.color(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Three frames of 1/30 s make the 0.1 s between the two spendings.
    Step(3);
    wallet.DeductCoins(40);  // more than the wallet holds
    // Spending 40 out of 25 stops at 0 instead of going to -15, and the 0 is stored.
    EXPECT_EQ(wallet.Coins, 0);
    EXPECT_EQ(StoredSettings::GetInt("savedcoins", -1), 0);
    EXPECT_EQ(label.text(), "0");
    double whiteAt = -1.0;
    // Ends at the first white frame, or after 20 frames with whiteAt still negative, which fails
    // the check below.
    for (int frame = 0; frame < 20 && whiteAt < 0.0; ++frame) {
        Step();
        if (label.color() == engine::Color::white()) whiteAt = engine::Time::timeAsDouble() - start;
    }
    EXPECT_GE(whiteAt, 0.15);
    // The bound is about 0.217 s. Had the second spending restarted the delay, white would come at
    // 0.1 + 0.15 = 0.25 s and miss it.
    EXPECT_LT(whiteAt, 0.15 + 2 * kFrame);
}

// The second wallet wants animated coins but has no template or container, so it logs both
// problems. It still keeps a balance of its own: 10 + 3 = 13, while the first stays at 10 and
// remains the instance.
TEST_F(CoinsManagerTest, ASecondWalletAndAMissingPoolAreReportedAndTheWalletStillWorks) {
    CoinsManager& first = MakeWallet("10");
    // Cleared after the first wallet has woken, so the messages checked below come from the
    // second.
    log.Clear();
    CoinsManager& second = MakeWallet("10", /*useAnimatedCoins=*/true);
    EXPECT_TRUE(log.Contains("Instance Error"));
    EXPECT_TRUE(log.Contains("Coin Refrences not Assign !!"));
    EXPECT_EQ(CoinsManager::instance.Get(), &first);
    second.CollectCoin(3);
    EXPECT_EQ(second.Coins, 13);
    EXPECT_EQ(first.Coins, 10);
}

// --- The shower, with the shipped prefabs ------------------------------------

class CoinShowerTest : public EconomyTest {};

TEST_F(CoinShowerTest, ThePrefabsWireAPoolOfIdleCoinsUnderTheCoinBar) {
    LoadEconomyScene();
    CoinsManager& wallet = Wallet();
    EXPECT_TRUE(wallet.sceneLoad);
    EXPECT_EQ(wallet.coinText.Get(), &TextAt("Canvas/CoinBar/Bar/CoinText"));
    EXPECT_TRUE(wallet.coinTextAnim);
    EXPECT_EQ(wallet.target.Get(), &At("Canvas/CoinBar/Bar/CoinIcon"));
    EXPECT_EQ(wallet.StartPos.Get(), &At("Canvas/CoinBar/ShowerStart"));
    engine::GameObject& container = At("Canvas/CoinBar/FlyingCoins");
    ASSERT_EQ(wallet.Container.Get(), &container);
    const std::vector<engine::GameObject*> idle = wallet.IdleCoins();
    EXPECT_GE(idle.size(), 30u);  // the largest bonus shower
    // Equal counts mean the container holds nothing but pooled coins.
    EXPECT_EQ(container.children().size(), idle.size());
    for (engine::GameObject* coin : idle) {
        ASSERT_NE(coin, nullptr);
        EXPECT_FALSE(coin->activeSelf());
        EXPECT_EQ(coin->parent(), &container);
    }

    // The counter sits at the top, inside a safe margin, readable.
    Step();
    // Screen rects are in pixels on a 1080 by 1920 portrait screen with y growing upward, so 1920
    // - yMax is the gap above the bar.
    const engine::Rect bar = At("Canvas/CoinBar/Bar").GetComponent<engine::RectTransform>()->GetScreenRect();
    EXPECT_GE(1920.0f - bar.yMax(), 60.0f);
    EXPECT_GE(1080.0f - bar.xMax(), 30.0f);
    EXPECT_GE(TextAt("Canvas/CoinBar/Bar/CoinText").fontSize(), 60);
}

// Follows each shower from launch to landing, then to the reload request and the new wallet. The
// trace and the settings outlast a scene, so each case notes where the trace stands and seeds the
// store again.
TEST_F(CoinShowerTest, AShowerPaysEveryCoinSavesWhenTheLastLandsAndReloadsTheScene06SecondsLater) {
    struct Case {
        const char* name;
        int animateCount;
        int totalCash;
        bool spawnPoint;
        // What the wallet gains in the end, which in these rows is the larger of the two counts:
        // 12 flying coins for a bonus of 5 pay 12.
        int paid;
    };
    const Case cases[] = {
        {"bonus of 80 with 20 flying from a spawn point", 20, 80, true, 80},
        {"fewer coins than flying ones", 12, 5, false, 12},
        {"more coins than the pool holds", 35, 35, false, 35},
        {"nothing flying", 0, 10, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing comes before the store is cleared and seeded, because the outgoing wallet saves
        // its balance and would overwrite the 7.
        CloseScenes();
        StoredSettings::DeleteAll();
        StoredSettings::SetInt("savedcoins", 7);
        LoadEconomyScene();
        CoinsManager& wallet = Wallet();
        const std::size_t pool = wallet.IdleCoins().size();
        // Scene lines from earlier cases stay in the trace; the search for the reload skips this
        // many.
        const std::size_t loadsBefore = Trace("scene").size();

        engine::GameObject* spawn = nullptr;
        if (c.spawnPoint) {
            spawn = engine::GameObject::Create("Spawn", &At("Canvas").transform());
            spawn->transform().SetPosition(engine::Vector3(300.0f, 700.0f, 0.0f));
        }
        const engine::Vector3 start = (spawn ? *spawn : *wallet.StartPos).transform().position();
        const engine::Vector3 goal = wallet.target->transform().position();
        wallet.AddBonusCoins(c.animateCount, c.totalCash, spawn);
        // No more coins fly than the pool holds. The others are paid at launch: a bonus of 80 with
        // 20 flying gives 7 + 80 - 20 = 67 at once, and the last 20 arrive by landing.
        const int flying = std::min<int>(c.animateCount, static_cast<int>(pool));
        EXPECT_EQ(wallet.Coins, 7 + c.paid - flying);  // the rest of the bonus at once
        EXPECT_EQ(wallet.IdleCoins().size(), pool - flying);

        // In the air: each coin bursts out around the start, then heads for the label.
        bool leftTheStart = false;
        // With nothing flying there is no landing to wait for, so the 0.6 s are counted from the
        // launch.
        double landedAt = flying == 0 ? engine::Time::timeAsDouble() : -1.0;
        for (int frame = 0; frame < 120 && landedAt < 0.0; ++frame) {
            Step();
            for (auto& child : wallet.Container->children())
                if (child->activeSelf())
                    leftTheStart = leftTheStart || (child->transform().position() - start).magnitude() > 1.0f;
            // numCompleted falls to 0 when the last coin has landed.
            if (wallet.numCompleted == 0)
                landedAt = engine::Time::timeAsDouble();
            else
                EXPECT_EQ(StoredSettings::GetInt("savedcoins"), 7);  // saved only when the last one lands
        }
        ASSERT_GE(landedAt, 0.0) << "the shower never ended";
        EXPECT_EQ(leftTheStart, flying > 0);
        EXPECT_EQ(wallet.Coins, 7 + c.paid);
        EXPECT_EQ(StoredSettings::GetInt("savedcoins"), 7 + c.paid);
        EXPECT_EQ(wallet.IdleCoins().size(), pool);
        for (engine::GameObject* coin : wallet.IdleCoins()) {
            EXPECT_FALSE(coin->activeSelf());
            // A pooled coin still at the container's position has not flown, so only coins that
            // have moved away from it are held to the goal.
            if (flying > 0 && coin->transform().position() != wallet.Container->transform().position()) {
                EXPECT_LT((coin->transform().position() - goal).magnitude(), 0.01f);  // landed on the label
            }
        }

        // The reload is asked for 0.6 s after the last coin landed.
        const std::uint32_t oldWallet = wallet.InstanceId();
        double askedAt = -1.0;
        for (int frame = 0; frame < 40 && askedAt < 0.0; ++frame) {
            Step();
            const std::vector<nlohmann::json> scenes = Trace("scene");
            for (std::size_t i = loadsBefore; i < scenes.size() && askedAt < 0.0; ++i)
                if (scenes[i]["op"] == "load") askedAt = scenes[i]["t"].get<double>();
        }
        ASSERT_GE(askedAt, 0.0) << "no reload";
        // The tiny margin absorbs rounding in the subtraction of two times.
        EXPECT_GE(askedAt - landedAt, 0.6 - 1e-6);
        EXPECT_LT(askedAt - landedAt, 0.6 + 2 * kFrame);
        // The reload destroys the old wallet, so it is compared by the id saved earlier and not
        // through its reference.
        auto reloaded = [&] { return CoinsManager::instance && CoinsManager::instance->InstanceId() != oldWallet; };
        // The request is traced before the new scene is up, so a few more frames are allowed for
        // the new wallet to appear.
        for (int frame = 0; frame < 10 && !reloaded(); ++frame) Step();
        ASSERT_TRUE(CoinsManager::instance);
        EXPECT_NE(CoinsManager::instance->InstanceId(), oldWallet);
        EXPECT_EQ(CoinsManager::instance->Coins, 7 + c.paid);  // the next level starts with the saved wallet
    }
}

}  // namespace
}  // namespace economytest
