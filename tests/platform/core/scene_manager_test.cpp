// Scenes: the build list, loading by index or name, background loads,
// unloading, and the hand-over from the old scene to the new one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "tests/platform/core/engine_harness.h"

namespace coretest {
namespace {

using engine::Ref;
using engine::SceneManager;
using Strings = std::vector<std::string>;

// A scene made in code: one root per name, each with a probe.
engine::SceneEntry CodeScene(std::string sceneName, Strings objects) {
    // The names are captured by value because the builder outlives this call and runs again at
    // each load, which is how a reload gets new objects. The path stays empty since there is no
    // file to read. The objects are handed over unborn; they wake when the scene opens.
    return {sceneName, "", [objects] {
                Roots roots;
                for (const std::string& name : objects) {
                    roots.push_back(Unborn(name));
                    AddProbe(*roots.back());
                }
                return roots;
            }};
}

// Build indices follow the order of the list: Menu is 0, Game is 1, Shop is 2. Each test starts
// with Menu open and one frame already run.
class SceneLoadTest : public EngineTest {
protected:
    void SetUp() override {
        engine.scenes().SetBuildList({CodeScene("Menu", {"Title"}), CodeScene("Game", {"Crocodile", "Track"}),
                                      CodeScene("Shop", {"Counter"})});
        ASSERT_TRUE(engine.scenes().LoadNow(0));
        Step();
    }
};

TEST_F(SceneLoadTest, LoadsByNameOrIndexAtTheEndOfTheFrame) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(engine.scenes().IndexOf("Shop"), 2);
    EXPECT_EQ(engine.scenes().IndexOf("Nowhere"), -1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);

    struct Case {
        std::function<void()> load;
        const char* name;
        int index;
        std::size_t roots;
    };
    // The cases run in sequence, each starting from the scene the one before it left open. The
    // third therefore asks for Shop while Shop is already active, and must still replace its
    // objects.
    const Case cases[] = {
        {[] { SceneManager::LoadScene("Game"); }, "Game", 1, 2},
        {[] { SceneManager::LoadScene(2); }, "Shop", 2, 1},
        {[] { SceneManager::LoadScene("Shop"); }, "Shop", 2, 1},  // reloading makes it afresh
        {[] { SceneManager::LoadScene(0); }, "Menu", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Ref does not keep its object alive. It turns false once the object is destroyed,
        // which shows when the old scene really goes, even when the new one has the same name.
        Ref<GameObject> before(engine.activeScene()->roots().front().get());
        c.load();
        EXPECT_TRUE(before);  // nothing changes until the frame ends
        Step();
        EXPECT_FALSE(before);
        ASSERT_EQ(SceneManager::sceneCount(), 1);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), c.name);
        EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), c.index);
        EXPECT_EQ(SceneManager::GetActiveScene()->roots().size(), c.roots);
    }
}

TEST_F(SceneLoadTest, ALoadReplacesEveryOpenScene) {
    // A scene opened this way has no entry in the build list, hence the index -1.
    engine::Scene& overlay = engine.CreateScene("Overlay");
    EXPECT_EQ(overlay.buildIndex(), -1);
    EXPECT_EQ(engine.activeScene()->name(), "Menu");  // an extra scene does not take over
    engine.Adopt(Unborn("Hud"), overlay);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    Ref<GameObject> hud(overlay.roots().front().get());

    // Overlay was never named in this call; loading one scene closes all that are open, not just
    // the active one.
    SceneManager::LoadScene("Game");
    Step();
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_FALSE(hud);
}

TEST_F(SceneLoadTest, TheOldSceneGoesCompletelyBeforeTheNewOneWakes) {
    // Drops the events of the setup frame, so that the positions looked up below belong to this
    // hand-over alone.
    Events().clear();
    SceneManager::LoadScene("Game");
    Step();
    const int firstAwake = IndexOf("Awake Crocodile");
    // The comparisons below mean something only if the new scene really woke, so a missing event
    // stops the test here.
    ASSERT_GE(firstAwake, 0);
    EXPECT_LT(IndexOf("OnDisable Title"), IndexOf("OnDestroy Title"));
    EXPECT_LT(IndexOf("OnDestroy Title"), firstAwake);
    EXPECT_EQ(Who("Awake"), (Strings{"Crocodile", "Track"}));
    EXPECT_TRUE(Who("Start").empty());  // the new scene starts on the next frame

    // Several objects: every disable hook, then every destruction hook.
    Events().clear();
    SceneManager::LoadScene("Shop");
    Step();
    // The position is added to an iterator on the next line, so a missing event must stop the test
    // before that.
    ASSERT_GE(IndexOf("OnDisable Crocodile"), 0);
    // The frame's ordinary events for Crocodile and Track come before their disable hooks and are
    // cut off. What remains is compared whole, so a stray hook, or a Start of Counter in the same
    // frame, would fail.
    const Strings handOver(Events().begin() + IndexOf("OnDisable Crocodile"), Events().end());
    EXPECT_EQ(handOver, (Strings{"OnDisable Crocodile", "OnDisable Track", "OnDestroy Crocodile", "OnDestroy Track",
                                 "Awake Counter", "OnEnable Counter"}));
}

TEST_F(SceneLoadTest, UnloadClosesOneSceneAtTheEndOfTheFrame) {
    engine::Scene& overlay = engine.CreateScene("Overlay");
    engine.Adopt(Unborn("Hud"), overlay);
    AddProbe(*overlay.roots().front());
    Events().clear();

    // The request only marks the scene; it still counts as open until the frame has ended.
    SceneManager::UnloadSceneAsync("Overlay");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    Step();
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // Only objects with a probe write events. Title has one too, so its absence shows that Menu
    // was left alone.
    EXPECT_EQ(Who("OnDestroy"), (Strings{"Hud"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");

    // Unloading the active scene leaves none active; a new object opens one.
    SceneManager::UnloadSceneAsync("Menu");
    Step();
    EXPECT_EQ(SceneManager::sceneCount(), 0);
    EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);
    // Creating an object needs a scene to put it in, so one is opened when none is active.
    GameObject::Create("Stray");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneLoadTest, AskingForASceneThatIsNotThereLogsAndChangesNothing) {
    struct Case {
        std::function<void()> ask;
        const char* error;
    };
    // Indices fail on both sides of the valid range 0 to 2, and names fail for the direct load,
    // the background load and the unload.
    const Case cases[] = {
        {[] { SceneManager::LoadScene(7); }, "no scene with build index 7"},
        {[] { SceneManager::LoadScene(-1); }, "no scene with build index -1"},
        {[] { SceneManager::LoadScene("Nowhere"); }, "no scene named \"Nowhere\""},
        {[] { SceneManager::LoadSceneAsync("Nowhere"); }, "no scene named \"Nowhere\""},
        {[] { SceneManager::UnloadSceneAsync("Nowhere"); }, "no open scene named \"Nowhere\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // A capture made afresh for each case counts only that case's messages, so the expected
        // count stays 1.
        engine::LogCapture log;
        c.ask();
        // Requests take effect at the end of a frame, so a frame must run before an unchanged
        // scene proves anything.
        Step();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.error));
        ASSERT_EQ(SceneManager::sceneCount(), 1);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    }
}

TEST_F(SceneLoadTest, ABackgroundLoadOfASceneMadeInCodeActivatesAfterOneFrame) {
    // There is no file to build in slices, so progress goes straight from 0 to 1. Even so the
    // switch waits for the end of the frame and never happens inside the call.
    auto op = SceneManager::LoadSceneAsync("Shop");
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Shop");
}

// --- scene files ----------------------------------------------------------------

class SceneFileTest : public EngineTest {};

TEST_F(SceneFileTest, TheBuildListNamesScenesAfterTheirFiles) {
    std::string error;
    ASSERT_TRUE(engine.scenes().LoadBuildList("core/build.json", error)) << error;
    ASSERT_EQ(engine.scenes().buildList().size(), 2u);
    EXPECT_EQ(engine.scenes().buildList()[0].name, "Menu");
    EXPECT_EQ(engine.scenes().buildList()[1].name, "Game");
    EXPECT_EQ(engine.scenes().buildList()[1].path, "core/scenes/game.json");

    // Game stands second in the list, so the scene opened through this lookup reports build index
    // 1.
    ASSERT_TRUE(engine.scenes().LoadNow(engine.scenes().IndexOf("Game")));
    EXPECT_EQ(engine.activeScene()->name(), "Game");
    EXPECT_EQ(engine.activeScene()->buildIndex(), 1);
    EXPECT_EQ(GameObject::FindWithTag("Player")->name(), "Crocodile");
    EXPECT_EQ(Who("Awake"), (Strings{"Crocodile"}));

    SceneManager::LoadScene("Menu");
    Step();
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
    EXPECT_EQ(At("Canvas/PlayButton").GetComponent<Marker>()->id, 1);
}

// A background load of a file builds a slice of objects per frame; with
// activation held back it stops at 0.9 until allowed.
TEST(BackgroundLoadTest, ProgressRisesThenHoldsAtNinetyPercentUntilActivationIsAllowed) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const fs::path root = fs::temp_directory_path() / ("snapjaw_core_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    // The progress checks need a load that is still unfinished after two frames and fully built
    // after the third. A change to how much is built per frame may call for another count here.
    constexpr int kObjects = 150;
    {
        nlohmann::json objects = nlohmann::json::array();
        // In the nested braces the innermost pair is a key and its value, the next level makes it
        // an object, and the outer one an array with that single component.
        for (int i = 0; i < kObjects; ++i)
            objects.push_back({{"name", "Item" + std::to_string(i)}, {"components", {{{"type", "TestProbe"}}}}});
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the engine opens the file.
        std::ofstream(root / "scenes" / "big.json") << nlohmann::json{{"name", "Big"}, {"objects", objects}}.dump();
    }
    {
        // This test makes its own engine because the data folder must be the temporary one; scene
        // paths are taken relative to it. The block ends the engine before the folder is removed.
        engine::Engine running(engine::EngineConfig{root.string()});
        running.scenes().SetBuildList({CodeScene("Small", {"Old"}), {"Big", "scenes/big.json", nullptr}});
        ASSERT_TRUE(running.scenes().LoadNow(0));
        Ref<GameObject> old(running.activeScene()->roots().front().get());
        Events().clear();

        auto op = SceneManager::LoadSceneAsync("Big");
        // Set before the first frame runs, so the load can never activate early, however fast it
        // builds.
        op->allowSceneActivation = false;
        std::vector<float> progress;
        for (int frame = 0; frame < 6; ++frame) {
            running.Frame(1.0 / 30.0);
            progress.push_back(op->progress());
            EXPECT_FALSE(op->isDone());
            EXPECT_EQ(running.activeScene()->name(), "Small");
        }
        // Frames 0 and 1 each build a part and stay below 0.9. Frame 2 finishes the building, and
        // from then on the load only waits.
        EXPECT_GT(progress[0], 0.0f);
        EXPECT_LT(progress[0], progress[1]);
        EXPECT_LT(progress[1], 0.9f);
        for (int frame = 2; frame < 6; ++frame) EXPECT_FLOAT_EQ(progress[frame], 0.9f);
        EXPECT_EQ(Who("Update"), Strings(6, "Old"));  // the old scene plays on meanwhile
        // The new objects are built by now but not woken; their hooks must not run beside the old
        // scene.
        EXPECT_TRUE(Who("Awake").empty());

        op->allowSceneActivation = true;
        // One frame is enough here, as only the hand-over is left to do.
        running.Frame(1.0 / 30.0);
        EXPECT_TRUE(op->isDone());
        EXPECT_FLOAT_EQ(op->progress(), 1.0f);
        EXPECT_EQ(running.activeScene()->name(), "Big");
        EXPECT_EQ(running.activeScene()->buildIndex(), 1);
        EXPECT_EQ(running.activeScene()->roots().size(), static_cast<std::size_t>(kObjects));
        EXPECT_FALSE(old);
        EXPECT_EQ(Who("Awake").size(), static_cast<std::size_t>(kObjects));
        EXPECT_LT(IndexOf("OnDestroy Old"), IndexOf("Awake Item0"));
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace coretest
