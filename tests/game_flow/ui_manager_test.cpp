// The panels, level texts and publisher notices of the shipped game scene.
#include "game_flow/ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_flow/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/text.h"
#include "tests/game_flow/shipped_scene_harness.h"

namespace flowtest {
namespace {

using engine::StoredSettings;
using Quorvel::BasicGameSet::UIManager;

// ShownPanels returns names in this order, so the expected lists in the tests must follow it, with
// the coin bar last.
const char* const kPanels[] = {"Canvas/Home", "Canvas/Gameplay", "Canvas/Complete", "Canvas/Fail", "Canvas/CoinBar"};

class UIManagerTest : public ShippedSceneTest {
protected:
    /// A fresh load of the game scene, on its Home screen.
    void Open(int storedLevel) {
        // The setting is written before the load so that the scene comes up with it. It counts
        // from zero: a stored 2 is played as level 3.
        StoredSettings::SetInt("LevelNumber", storedLevel);
        LoadScene("Game");
        Step(2);
    }
    std::vector<std::string> ShownPanels() const {
        std::vector<std::string> shown;
        for (const char* panel : kPanels)
            if (Shown(panel)) shown.push_back(panel);
        return shown;
    }
    // A missing object or text component gives a marker string, so a wrong path shows up as a
    // failed comparison and not as a crash. Inactive labels can be read too, because Object finds
    // them as well.
    std::string Label(const std::string& path) const {
        engine::GameObject* object = Object(path);
        auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
        return label ? label->text() : "<no label>";
    }
    // Raises the controller's static event directly, which lets a test reach Complete or Fail
    // without playing the level.
    static void Ask(GameState state) { GameController::changeGameState.Raise(state); }
};

TEST_F(UIManagerTest, StartTapShowsTheLevelWithTwoDigitsLogsAndNotifies) {
    struct Case {
        int stored;
        const char* text;
        int level;
    };
    // The level shown is the stored number plus one, padded to at least two digits: 0 gives "01",
    // 11 gives "12", and 99 gives "100" with nothing cut off.
    const std::vector<Case> cases = {{0, "Level 01", 1}, {11, "Level 12", 12}, {99, "Level 100", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Open(c.stored);
        EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"Canvas/Home", "Canvas/CoinBar"}));
        engine::LogCapture log;
        Tap("Canvas/Home/StartButton");
        // Only the last entry is compared, since opening the scene and the earlier cases may have
        // left entries before it.
        EXPECT_EQ(Trace("state").back(), (nlohmann::json{{"state", "Gameplay"}}));
        EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"Canvas/Gameplay", "Canvas/CoinBar"}));
        EXPECT_EQ(Label("Canvas/Gameplay/LevelText"), c.text);
        EXPECT_TRUE(log.Contains("Level Started : " + std::to_string(c.level)));
        EXPECT_EQ(Trace("sdk").back(), (nlohmann::json{{"op", "level_started"}, {"level", c.level}}));
    }
}

// The log line and the publisher's notice come with the state itself, but the panel comes a second
// later. Failing also hides the coin bar, while completing keeps it.
TEST_F(UIManagerTest, EndPanelsShowOneSecondAfterTheirStateWithTheLevelPlayed) {
    struct Case {
        GameState state;
        const char* logLine;
        const char* sdkOp;
        std::vector<std::string> panels;
        const char* completeText;  // nullptr: left as the scene has it
    };
    const std::vector<Case> cases = {
        {GameState::Complete, "Level Completed : 3", "level_completed", {"Canvas/Complete", "Canvas/CoinBar"}, "Level 03"},
        {GameState::Fail, "Level Failed : 3", "level_failed", {"Canvas/Fail"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdkOp);
        Open(2);
        Tap("Canvas/Home/StartButton");
        engine::LogCapture log;
        Ask(c.state);
        EXPECT_TRUE(log.Contains(c.logLine));
        EXPECT_EQ(Trace("sdk").back(), (nlohmann::json{{"op", c.sdkOp}, {"level", 3}}));
        // The two waits stand on either side of the one-second delay: at 0.9 s the gameplay panel
        // is still up, at 1.1 s the end panel has replaced it.
        Wait(0.9);
        EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"Canvas/Gameplay", "Canvas/CoinBar"}));
        Wait(0.2);
        EXPECT_EQ(ShownPanels(), c.panels);
        if (c.completeText) {
            EXPECT_EQ(Label("Canvas/Complete/LevelText"), c.completeText);
        }
    }
}

// Without the start tap no level has begun, so the stored 4 does not count and the report says 0,
// not 5. The label is read without a wait, so its text must be set at the request, before the
// panel's delay is over.
TEST_F(UIManagerTest, CompleteWithoutGameplayReportsLevelZeroEachTime) {
    Open(4);
    Ask(GameState::Complete);
    Ask(GameState::Complete);
    EXPECT_EQ(Label("Canvas/Complete/LevelText"), "Level 00");
    auto sdk = Trace("sdk");
    ASSERT_GE(sdk.size(), 2u);
    // The second request is reported like the first and not dropped as a repeat. The size check
    // above must come first, because the subtraction would wrap round on fewer than two entries.
    for (std::size_t i = sdk.size() - 2; i < sdk.size(); ++i)
        EXPECT_EQ(sdk[i], (nlohmann::json{{"op", "level_completed"}, {"level", 0}}));
}

TEST_F(UIManagerTest, FreePlayHidesTheLevelTextAndOffersSkipFiveSecondsLater) {
    Open(0);
    Tap("Canvas/Home/StartButton");
    Ask(GameState::FreePlay);
    EXPECT_FALSE(Shown("Canvas/Gameplay/LevelText"));
    // 4.9 s and then 0.2 s more bracket the five-second delay of the skip button, counted from the
    // request for free play.
    Wait(4.9);
    EXPECT_FALSE(Shown("Canvas/Gameplay/SkipButton"));
    Wait(0.2);
    EXPECT_TRUE(Shown("Canvas/Gameplay/SkipButton"));
    EXPECT_FALSE(Shown("Canvas/Gameplay/NextButton"));
    Tap("Canvas/Gameplay/SkipButton");
    EXPECT_EQ(Trace("state").back(), (nlohmann::json{{"state", "Complete"}}));
}

TEST_F(UIManagerTest, EndPanelControlsReloadTheSceneWithTheStoredLevel) {
    struct Case {
        GameState state;
        const char* control;
        int storedAfter;
        const char* levelObject;
        const char* text;
        double reloadWithin;  // seconds from the tap
    };
    // The complete panel's control stops the bonus needle; the scene
    // reloads once its flying coins have landed.
    const std::vector<Case> cases = {
        {GameState::Fail, "Canvas/Fail/RetryButton", 1, "Levels/Level02", "Level 02", 0.2},
        {GameState::Complete, "Canvas/Complete/ClaimButton", 2, "Levels/Level03", "Level 03", 2.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        Open(1);
        EXPECT_TRUE(Shown("Levels/Level02"));
        Tap("Canvas/Home/StartButton");
        Ask(c.state);
        // Gets past the panel's one-second delay, since the control has to be on screen before it
        // can be tapped.
        Wait(1.1);
        std::size_t scenesBefore = Trace("scene").size();
        Tap(c.control);
        Wait(c.reloadWithin);
        auto scenes = Trace("scene");
        // Exactly three new entries mean that the scene was reloaded once; its name and index stay
        // the same because it replaces itself.
        ASSERT_EQ(scenes.size(), scenesBefore + 3);
        EXPECT_EQ(scenes[scenesBefore + 1], (nlohmann::json{{"op", "unload"}, {"name", "Game"}, {"index", 1}}));
        EXPECT_EQ(scenes[scenesBefore + 2], (nlohmann::json{{"op", "loaded"}, {"name", "Game"}, {"index", 1}}));
        EXPECT_EQ(Trace("state").back(), (nlohmann::json{{"state", "Home"}}));
        EXPECT_EQ(StoredSettings::GetInt("LevelNumber"), c.storedAfter);
        EXPECT_TRUE(Shown(c.levelObject));
        // Starting again shows that the label, and not only the level object, follows the stored
        // number after the reload.
        Tap("Canvas/Home/StartButton");
        EXPECT_EQ(Label("Canvas/Gameplay/LevelText"), c.text);
    }
}

TEST_F(UIManagerTest, NotEnoughCoinsMessageCarriesTheAmountInsideTheColourTags) {
    Open(0);
    auto* manager = Object("UIManager")->GetComponent<UIManager>();
    manager->SetNotEnoughCoinsAmount(25);
    // The whole string is compared, so the number has to land between the tags with the text on
    // both sides unchanged.
    EXPECT_EQ(Label("Canvas/NotEnoughCash/Message"), "You Need : <color=yellow>25</color> to Proceed :)");
}

}  // namespace
}  // namespace flowtest
