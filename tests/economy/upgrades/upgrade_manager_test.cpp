/*
 * Works the upgrade shop by tapping its two buttons and checks labels, panels, events, the wallet
 * and the stored settings. A typical case closes the old scene, clears and seeds the store, opens
 * the scene with a listener in place, taps and compares. That order matters because a closing
 * wallet saves itself and a starting shop reads the store. The remaining tests cover a shop whose
 * wallet is gone and the layout of the prefab.
 */
#include "economy/upgrades/upgrade_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/coins/coins_manager.h"
#include "platform/core/log.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/rect_transform.h"
#include "tests/economy/economy_harness.h"

namespace economytest {
namespace {

using engine::StoredSettings;

constexpr const char* kShop = "Canvas/Home/UpgradeShop";
// The button paths also serve as prefixes: Value() and Price() append the label's path to them.
constexpr const char* kLevelButton = "Canvas/Home/UpgradeShop/LevelButton";
constexpr const char* kSpeedButton = "Canvas/Home/UpgradeShop/SpeedButton";

/// Hears the four class-wide upgrade events, as "multi 1", "speed 16", ...
class UpgradeListener : public engine::Component {
public:
    std::vector<std::string> heard;
    void Listen() {
        // std::to_string writes six decimals, so the zeros at the end are cut and then a bare
        // point: 0.8 goes from "0.800000" to "0.8", and 16 from "16.000000" through "16." to "16".
        // The point stops the cut, so zeros before it survive.
        auto number = [](float value) {
            std::string text = std::to_string(value);
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
            return text;
        };
        // Copied into every handler below together with its pointer to this component, so the
        // component must be alive whenever an event reaches it.
        auto hear = [this](std::string line) { heard.push_back(std::move(line)); };
        // The shop announces its level as "multi" when it starts and as "single" after a purchase,
        // so the two words tell the tests which path ran.
        UpgradeManager::onSingleLevelUpdate.Subscribe(*this, [hear](int n) { hear("single " + std::to_string(n)); });
        UpgradeManager::onMultiLevelUpdate.Subscribe(*this, [hear](int n) { hear("multi " + std::to_string(n)); });
        UpgradeManager::onSpeedUpdate.Subscribe(*this, [hear, number](float speed) { hear("speed " + number(speed)); });
        UpgradeManager::onEatTimeUpdate.Subscribe(*this, [hear, number](float time) { hear("eat " + number(time)); });
    }
};

class UpgradeShopTest : public EconomyTest {
protected:
    /// The stored shop of a player who has played before.
    static void SeedShop(int level, int levelPrice, float speed, int speedPrice, int coins) {
        // The flag that a first launch leaves behind. With it set, the shop takes the values below
        // instead of storing its defaults.
        StoredSettings::SetInt("initialupdate", 1);
        StoredSettings::SetInt("currentplayerlevel", level);
        // The key is spelled this way in the store; a corrected spelling here would seed a value
        // the shop never reads.
        StoredSettings::SetInt("levelpricce", levelPrice);
        StoredSettings::SetFloat("playerwalk", speed);
        StoredSettings::SetInt("speedprice", speedPrice);
        StoredSettings::SetFloat("currenteattime", 0.8f);
        StoredSettings::SetInt("savedcoins", coins);
        StoredSettings::SetInt("InitialCash", 1);
    }
    /// Opens the scene with a listener subscribed on creation, then runs the shop's first frame.
    UpgradeListener& Open() {
        LoadEconomyScene();
        auto* listener = engine::GameObject::Create("Listener")->AddComponent<UpgradeListener>();
        // Subscribed before the first frame, because the shop announces its values during that
        // frame and a later listener would miss them.
        listener->Listen();
        Step();
        return *listener;
    }
    static engine::GameObject& Panel(const std::string& button, const char* panel) {
        return At(button).transform().Find(panel)->gameObject();
    }
    /// "enabled" or "disabled": which of the button's two panels shows.
    static std::string PanelShown(const std::string& button) {
        const bool enabled = Panel(button, "EnabledPanel").activeSelf();
        const bool disabled = Panel(button, "DisabledPanel").activeSelf();
        // Both panels are read, so a button showing both or neither gives a text of its own and
        // fails against either expected value.
        return enabled && !disabled ? "enabled" : !enabled && disabled ? "disabled" : "both or none";
    }
    static std::string Value(const std::string& button) { return TextAt(button + "/Value").text(); }
    static std::string Price(const std::string& button) { return TextAt(button + "/Price/Amount").text(); }
};

// Starts once on an empty store and once on an edited one. The expected lists fix the order of the
// announcements too: level, speed, eat time.
TEST_F(UpgradeShopTest, TheFirstLaunchStoresTheDefaultsAndEveryStartAnnouncesLevelSpeedAndEatTime) {
    UpgradeListener& listener = Open();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"multi 1", "speed 16", "eat 0.8"}));
    EXPECT_EQ(StoredSettings::GetInt("initialupdate"), 1);
    EXPECT_EQ(StoredSettings::GetInt("currentplayerlevel"), 1);
    EXPECT_EQ(StoredSettings::GetInt("levelpricce"), 10);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("playerwalk"), 16.0f);
    EXPECT_EQ(StoredSettings::GetInt("speedprice"), 10);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("currenteattime"), 0.8f);
    EXPECT_EQ(Value(kLevelButton), "1");
    EXPECT_EQ(Value(kSpeedButton), "16");
    EXPECT_EQ(Price(kLevelButton), "10");
    EXPECT_EQ(Price(kSpeedButton), "10");

    // The next scene start reads the store, whatever the shop's defaults say.
    CloseScenes();
    // Only these three values are replaced. The flag and the prices stay as the first start stored
    // them, so this counts as a later launch.
    StoredSettings::SetInt("currentplayerlevel", 3);
    StoredSettings::SetFloat("playerwalk", 18.0f);
    StoredSettings::SetFloat("currenteattime", 0.5f);
    UpgradeListener& again = Open();
    EXPECT_EQ(again.heard, (std::vector<std::string>{"multi 3", "speed 18", "eat 0.5"}));
}

TEST_F(UpgradeShopTest, LabelsAndPanelsShowTheStoredValuesAffordabilityAndTheMaximum) {
    struct Case {
        int level, levelPrice;
        float speed;
        int speedPrice, coins;
        const char *levelValue, *speedValue, *levelPanel, *speedPanel;
    };
    // The panels compare coins with price, and equality is enough: 24 coins miss a level price of
    // 25 by one, while 40 coins meet a price of 40. Level 5 and speed 25 are the maximums, and
    // there the value reads "Maxed".
    const Case cases[] = {
        {2, 25, 16.0f, 10, 24, "2", "16", "disabled", "enabled"},
        {3, 40, 16.9f, 25, 40, "3", "16", "enabled", "enabled"},  // the speed shows truncated
        {5, 70, 25.0f, 145, 0, "Maxed", "Maxed", "disabled", "disabled"},
        {4, 55, 24.0f, 100, 200, "4", "24", "enabled", "enabled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.coins) + " coins");
        CloseScenes();
        StoredSettings::DeleteAll();
        SeedShop(c.level, c.levelPrice, c.speed, c.speedPrice, c.coins);
        Open();
        EXPECT_EQ(Value(kLevelButton), c.levelValue);
        EXPECT_EQ(Value(kSpeedButton), c.speedValue);
        // The price stays on show at the maximum as well: the row at level 5 still reads 70.
        EXPECT_EQ(Price(kLevelButton), std::to_string(c.levelPrice));
        EXPECT_EQ(Price(kSpeedButton), std::to_string(c.speedPrice));
        EXPECT_EQ(PanelShown(kLevelButton), c.levelPanel);
        EXPECT_EQ(PanelShown(kSpeedButton), c.speedPanel);
    }
}

// Each purchase takes the old price, raises the value by one and the price by 15. In the first row
// 30 coins pay 10 and leave 20, the level goes from 1 to 2 and the price from 10 to 25. The other
// button's stored value and price must stay as seeded.
TEST_F(UpgradeShopTest, APressWithEnoughCoinsPaysRaisesStoresAndAnnounces) {
    struct Case {
        const char* button;
        int level, levelPrice;
        float speed;
        int speedPrice, coins;
        const char* heard;
        const char* value;
        const char* price;
        int wallet;
        int storedLevel, storedLevelPrice;
        float storedSpeed;
        int storedSpeedPrice;
    };
    // The second and fourth rows buy the last step, so the label turns to "Maxed" although the
    // event still carries the number. The fourth also spends the wallet down to exactly 0.
    const Case cases[] = {
        {kLevelButton, 1, 10, 16.0f, 10, 30, "single 2", "2", "25", 20, 2, 25, 16.0f, 10},
        {kLevelButton, 4, 55, 16.0f, 10, 100, "single 5", "Maxed", "70", 45, 5, 70, 16.0f, 10},
        {kSpeedButton, 1, 10, 16.0f, 10, 30, "speed 17", "17", "25", 20, 1, 10, 17.0f, 25},
        {kSpeedButton, 1, 10, 24.0f, 130, 130, "speed 25", "Maxed", "145", 0, 1, 10, 25.0f, 145},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.coins) + " coins");
        CloseScenes();
        StoredSettings::DeleteAll();
        SeedShop(c.level, c.levelPrice, c.speed, c.speedPrice, c.coins);
        UpgradeListener& listener = Open();
        // Drops the three announcements made at the start, leaving only what the tap causes.
        listener.heard.clear();
        // The trace keeps the clicks of earlier cases, so only the difference counts.
        const int clicks = Clicks();

        Tap(c.button);
        EXPECT_EQ(listener.heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(Value(c.button), c.value);
        EXPECT_EQ(Price(c.button), c.price);
        EXPECT_EQ(Wallet().Coins, c.wallet);
        EXPECT_EQ(TextAt("Canvas/CoinBar/Bar/CoinText").text(), std::to_string(c.wallet));
        EXPECT_EQ(StoredSettings::GetInt("savedcoins"), c.wallet);
        EXPECT_EQ(StoredSettings::GetInt("currentplayerlevel"), c.storedLevel);
        EXPECT_EQ(StoredSettings::GetInt("levelpricce"), c.storedLevelPrice);
        EXPECT_FLOAT_EQ(StoredSettings::GetFloat("playerwalk"), c.storedSpeed);
        EXPECT_EQ(StoredSettings::GetInt("speedprice"), c.storedSpeedPrice);
        EXPECT_EQ(Clicks(), clicks + 1);
        // Tap ends two frames after the finger goes down, and the button's pulse must still be
        // running then.
        EXPECT_TRUE(At(c.button).GetComponent<Quorvel::Tweening::UI::UITweener>()->isTweening);
        // The panel follows the new price, not the one just paid: 20 coins against a new price of
        // 25 show it disabled.
        EXPECT_EQ(PanelShown(c.button), c.wallet >= std::stoi(c.price) ? "enabled" : "disabled");
    }
}

// A press can fail for lack of coins or because the maximum is reached. Either way the store, the
// wallet and the labels stay as they were and no event is heard, yet the button still pulses and
// clicks.
TEST_F(UpgradeShopTest, APressThatCannotBuyOnlyRefreshesPulsesAndClicks) {
    struct Case {
        const char* name;
        const char* button;
        int level;
        float speed;
        int coins;
        // The button is locked only when the coins would have sufficed. At level 5 with 100 coins
        // it stops being interactable, but with 60 against a price of 70 it stays interactable, as
        // for any press that is short of coins.
        bool interactableAfter;
    };
    const Case cases[] = {
        {"level, too few coins", kLevelButton, 2, 16.0f, 24, true},
        {"speed, too few coins", kSpeedButton, 2, 16.0f, 24, true},
        {"level at the maximum", kLevelButton, 5, 16.0f, 100, false},
        {"speed at the maximum", kSpeedButton, 2, 25.0f, 100, false},
        {"level at the maximum, too few coins", kLevelButton, 5, 16.0f, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseScenes();
        StoredSettings::DeleteAll();
        // Both prices are 70, so 24 and 60 coins are too few and 100 are enough.
        SeedShop(c.level, 70, c.speed, 70, c.coins);
        UpgradeListener& listener = Open();
        listener.heard.clear();
        // Taken from the label and not from the table, because it may be a number or "Maxed"; the
        // press must leave it alone.
        const std::string value = Value(c.button);
        const int clicks = Clicks();

        Tap(c.button);
        EXPECT_EQ(listener.heard, std::vector<std::string>{});
        EXPECT_EQ(Value(c.button), value);
        EXPECT_EQ(Price(c.button), "70");
        EXPECT_EQ(Wallet().Coins, c.coins);
        EXPECT_EQ(StoredSettings::GetInt("savedcoins"), c.coins);
        EXPECT_EQ(StoredSettings::GetInt("currentplayerlevel"), c.level);
        EXPECT_FLOAT_EQ(StoredSettings::GetFloat("playerwalk"), c.speed);
        EXPECT_EQ(StoredSettings::GetInt("levelpricce"), 70);
        EXPECT_EQ(StoredSettings::GetInt("speedprice"), 70);
        // Depends on coins and price alone, so a maxed button with 100 coins still shows its
        // enabled panel.
        EXPECT_EQ(PanelShown(c.button), c.coins >= 70 ? "enabled" : "disabled");
        EXPECT_TRUE(At(c.button).GetComponent<Quorvel::Tweening::UI::UITweener>()->isTweening);
        EXPECT_EQ(Clicks(), clicks + 1);
        EXPECT_EQ(At(c.button).GetComponent<engine::Button>()->interactable(), c.interactableAfter);
    }
}

TEST_F(UpgradeShopTest, WithoutAWalletAPurchaseIsRefusedNotGivenAway) {
    // Far more than the default level price of 10, so the purchase cannot be refused for lack of
    // coins.
    StoredSettings::SetInt("savedcoins", 100);
    LoadEconomyScene();
    engine::Object::Destroy(&At("CoinsManager"));
    // Lets the destruction take effect before the tap, so the shop finds no wallet.
    Step(2);
    engine::LogCapture log;
    Tap(kLevelButton);
    EXPECT_TRUE(log.Contains("UpgradeManager on \"Canvas/Home/UpgradeShop\": no coin wallet in the scene; "
                             "the purchase is refused"));
    // The level is unchanged in the store and on the label: the shop must not raise it when nobody
    // can be charged.
    EXPECT_EQ(StoredSettings::GetInt("currentplayerlevel"), 1);
    EXPECT_EQ(Value(kLevelButton), "1");
}

TEST_F(UpgradeShopTest, TheShopPrefabIsWiredAndItsButtonsAreBigAndBelowThePlayArea) {
    // Capturing starts before the scene loads, so errors logged while the shop wakes are counted
    // as well.
    engine::LogCapture log;
    LoadEconomyScene();
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);  // every widget of the shop is set
    UpgradeManager& shop = Shop();
    EXPECT_EQ(shop.Level_Button.Get(), At(kLevelButton).GetComponent<engine::Button>());
    EXPECT_EQ(shop.Speed_ButtonTween.Get(), At(kSpeedButton).GetComponent<Quorvel::Tweening::UI::UITweener>());

    std::vector<engine::Rect> rects;
    for (const char* button : {kLevelButton, kSpeedButton}) {
        SCOPED_TRACE(button);
        const engine::Rect rect = At(button).GetComponent<engine::RectTransform>()->GetScreenRect();
        EXPECT_GE(rect.width, 400.0f);  // a thumb's target on a 1080-wide portrait screen
        EXPECT_GE(rect.height, 300.0f);
        EXPECT_GE(rect.x, 30.0f);
        EXPECT_LE(rect.xMax(), 1080.0f - 30.0f);
        EXPECT_GE(rect.y, 40.0f);
        // The limit is 460.8 px up from the bottom edge. With the lower margin of 40, a button can
        // be at most about 420 px high.
        EXPECT_LE(rect.yMax(), 0.24f * 1920.0f);  // under the home screen's tap-to-play area
        EXPECT_GE(TextAt(std::string(button) + "/Value").fontSize(), 80);
        EXPECT_GE(TextAt(std::string(button) + "/Price/Amount").fontSize(), 56);
        rects.push_back(rect);
    }
    // The rects are in loop order, so this also requires the speed button to stand to the right of
    // the level button.
    EXPECT_GE(rects[1].x - rects[0].xMax(), 30.0f);  // apart, so a press never hits the wrong one
}

}  // namespace
}  // namespace economytest
