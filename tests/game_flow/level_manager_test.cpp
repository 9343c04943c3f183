/*
 * Tests how the level manager picks and shows a level when it wakes, and how the stored level
 * number moves on afterwards. Make builds a small scene in code, lets the test set the manager's
 * fields and only then hands the tree to the engine, so the choice has been made by the time Make
 * returns. The tests read the result from the manager, the active level object, the captured log
 * and the stored settings. Cases in a loop close their scene at the end, because both the settings
 * and the state event outlive a single case.
 */
#include "game_flow/level_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_flow/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/render_settings.h"
#include "platform/store/stored_settings.h"
#include "tests/game_flow/flow_harness.h"

namespace flowtest {
namespace {

using Quorvel::BasicGameSet::LevelInfo;
using Quorvel::BasicGameSet::LevelManager;
using engine::StoredSettings;

class LevelManagerTest : public FlowTest {
protected:
    /// A scene with a controller, `count` inactive level objects and a
    /// manager set up by `setup` before it wakes.
    LevelManager& Make(int count, const std::function<void(LevelManager&)>& setup) {
        // The tree is built detached, so components do not wake while it is still incomplete.
        auto root = std::make_unique<engine::GameObject>("Game");
        root->AddComponent<GameController>();
        // Drops the pointers of the previous case, whose objects went with its scene.
        levelObjects.clear();
        for (int i = 0; i < count; ++i) {
            auto level = std::make_unique<engine::GameObject>("Level" + std::to_string(i));
            // Levels start inactive, so one found active later was switched on by the manager.
            level->SetActive(false);
            // The raw pointer is taken before ownership moves into the root. It stays usable until
            // the scene closes.
            levelObjects.push_back(level.get());
            root->AddChild(std::move(level));
        }
        auto* manager = root->AddComponent<LevelManager>();
        for (engine::GameObject* level : levelObjects) manager->levels.push_back(LevelInfo{level, {}});
        setup(*manager);
        // Adopting the tree wakes the manager, so levels and fields must be in place before this.
        // A log capture likewise has to exist before Make is called.
        engine.Adopt(std::move(root), engine.EnsureActiveScene());
        return *manager;
    }
    /// Index of the one active level object; -1 for none, -2 for several.
    int ActiveLevel() const {
        // The first active level sets the index and a further one turns it into -2, which sticks
        // because only -1 can be replaced by an index.
        int found = -1;
        for (std::size_t i = 0; i < levelObjects.size(); ++i)
            if (levelObjects[i]->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }
    std::vector<engine::GameObject*> levelObjects;
};

// With five levels, a stored 7 gives 2, 8 gives 3 and 25 gives 0, the remainder after division by
// five. "Repeating Levels" is logged only when the repeating flag was not yet set. A test level
// equal to the length wraps to 0 in the same way, while one beyond it is reported as invalid and
// reset to 0.
TEST_F(LevelManagerTest, SceneSchemeWrapsTheStoredNumberOntoTheLevels) {
    struct Case {
        const char* name;
        int stored;
        bool wasRepeating;
        bool testing;
        int custom;
        int expected;
        bool logsRepeating;
        bool logsInvalid;
    };
    const std::vector<Case> cases = {
        {"first level", 0, false, false, 0, 0, false, false},
        {"last level", 4, false, false, 0, 4, false, false},
        {"first run past the end", 7, false, false, 0, 2, true, false},
        {"repeating already", 8, true, false, 0, 3, false, false},
        {"far past the end", 25, true, false, 0, 0, false, false},
        {"testing picks its own", 7, false, true, 3, 3, false, false},
        {"testing at the length wraps", 0, false, true, 5, 0, true, false},
        {"testing past the length resets", 0, false, true, 6, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the repeating flag that an earlier case may have stored, which would otherwise
        // suppress the log line expected here.
        StoredSettings::DeleteAll();
        StoredSettings::SetInt("LevelNumber", c.stored);
        if (c.wasRepeating) StoredSettings::SetInt("isrepeating", 1);
        engine::LogCapture log;
        LevelManager& manager = Make(5, [&](LevelManager& m) {
            m.loadFromScene = true;
            m.isTesting = c.testing;
            m.customLevelNumber = c.custom;
        });
        EXPECT_EQ(manager.levelNo, c.expected);
        EXPECT_EQ(ActiveLevel(), c.expected);
        EXPECT_EQ(manager.currentLevel.levelObject.Get(), levelObjects[c.expected]);
        EXPECT_EQ(log.Contains("Repeating Levels"), c.logsRepeating);
        EXPECT_EQ(log.Contains("Invalid Index !.. State Reset "), c.logsInvalid);
        // The condition groups as (logsRepeating or wasRepeating), then picks 1 or 0: the flag is
        // set by the first wrap and never cleared by a later choice.
        EXPECT_EQ(StoredSettings::GetInt("isrepeating"), c.logsRepeating || c.wasRepeating ? 1 : 0);
        EXPECT_EQ(StoredSettings::GetInt("LevelNumber"), c.stored) << "choosing never writes the number";
        engine.CloseScene(*engine.activeScene());
    }
}

TEST_F(LevelManagerTest, AuthoringErrorsAreReportedAndLoadNothing) {
    struct Case {
        const char* name;
        int levels;
        std::function<void(LevelManager&)> setup;
        std::vector<std::string> errors;
        int active;
    };
    // The stored number is 1 in all cases. With two levels it picks the second one, which is why
    // the fallback case expects 1 and the missing object is put at index 1. With no levels there
    // is nothing to wrap onto, so the message names the 1 itself. A negative test level is
    // reported as it is, not wrapped.
    const std::vector<Case> cases = {
        {"no scheme and no levels", 0, [](LevelManager&) {}, {"Please Chose one Loading Scheme !!!"}, -1},
        {"no scheme falls back to the scene's levels", 2, [](LevelManager&) {}, {}, 1},
        {"resources without count or path", 0, [](LevelManager& m) { m.loadFromResources = true; },
         {"Please define levels COunt!!", "Path not Defined Or Wrong !!"}, -1},
        {"scene scheme with no levels", 0, [](LevelManager& m) { m.loadFromScene = true; },
         {"Level index 1 is outside the level list (0 levels); no level loaded"}, -1},
        {"negative test level", 2,
         [](LevelManager& m) {
             m.loadFromScene = true;
             m.isTesting = true;
             m.customLevelNumber = -1;
         },
         {"Level index -1 is outside the level list (2 levels); no level loaded"}, -1},
        {"level without its object", 2,
         [](LevelManager& m) {
             m.loadFromScene = true;
             m.levels[1].levelObject = nullptr;
         },
         {"Level 1 of Game has no level object"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredSettings::DeleteAll();
        StoredSettings::SetInt("LevelNumber", 1);
        engine::LogCapture log;
        Make(c.levels, c.setup);
        // Only lines of the Error level are compared, in the order logged, so the case with two
        // messages fixes their order as well.
        std::vector<std::string> errors;
        for (auto& line : log.Lines())
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(ActiveLevel(), c.active);
        engine.CloseScene(*engine.activeScene());
    }
}

TEST_F(LevelManagerTest, ResourcesSchemeCopiesTheTemplateAndTakesTheRecordsFog) {
    // Three wraps onto two records as index 1 and counts as the first repeat, which explains both
    // the level number and the flag checked below.
    StoredSettings::SetInt("LevelNumber", 3);
    const engine::Color fog1(0.1f, 0.2f, 0.3f, 1.0f);
    LevelManager& manager = Make(0, [&](LevelManager& m) {
        m.loadFromResources = true;
        m.resourseLevelCount = 2;
        m.path.URL = "game_flow/level_template";
        m.path.levels.resize(2);
        // The two records get different colours, so the fog shows which one was used.
        m.path.levels[0].ExtraInfo.fogColor = engine::Color(1, 0, 0, 1);
        m.path.levels[1].ExtraInfo.fogColor = fog1;
    });
    EXPECT_EQ(manager.levelNo, 1);
    EXPECT_EQ(engine::RenderSettings::fogColor(), fog1);
    int copies = 0;
    // Adds one for each root with the template's name, so a second copy would be noticed and not
    // just a missing one.
    for (auto& root : engine.activeScene()->roots()) copies += root->name() == "TemplateLevel";
    EXPECT_EQ(copies, 1);
    EXPECT_NE(engine::GameObject::Find("TemplateLevel/Finish"), nullptr);
    EXPECT_EQ(StoredSettings::GetInt("isrepeating"), 1);
}

TEST_F(LevelManagerTest, OnlyCompletionAdvancesTheNumberAndNotWhileTesting) {
    struct Case {
        GameState state;
        bool testing;
        int expected;
    };
    const std::vector<Case> cases = {
        {GameState::Complete, false, 3},
        {GameState::Complete, true, 2},
        {GameState::Fail, false, 2},
        {GameState::Gameplay, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Written again for each case, since a completed case leaves 3 behind.
        StoredSettings::SetInt("LevelNumber", 2);
        Make(5, [&](LevelManager& m) {
            m.loadFromScene = true;
            m.isTesting = c.testing;
        });
        GameController::changeGameState.Raise(c.state);
        EXPECT_EQ(LevelManager::LevelNumber(), c.expected);
        // A manager left open would also hear the next case's Complete and advance the number a
        // second time.
        engine.CloseScene(*engine.activeScene());
    }
    // Each completion counts once.
    StoredSettings::SetInt("LevelNumber", 2);
    // Two completions without a reload move the number from 2 to 3 to 4; the second one counts
    // although the state is already Complete.
    Make(5, [](LevelManager& m) { m.loadFromScene = true; });
    GameController::changeGameState.Raise(GameState::Complete);
    GameController::changeGameState.Raise(GameState::Complete);
    EXPECT_EQ(LevelManager::LevelNumber(), 4);
}

}  // namespace
}  // namespace flowtest
