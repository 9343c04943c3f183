/*
 * Checks the splash screen and the scene loading component on small scenes built in code. The
 * fixture installs a build list of four scenes; each test opens one by its index, runs frames
 * itself, and then reads the bar's fill, the active scene's name, the captured log and the
 * harness's traces. Control passes from the splash to the scene it names only after the bar has
 * been full for a while, so the tests run through the wait in frames and not with real time. The
 * last test leaves the splash out and calls the loader component directly.
 */
#include "game_flow/splash_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_flow/scene_load.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/image.h"
#include "tests/game_flow/flow_harness.h"

namespace flowtest {
namespace {

using Quorvel::BasicGameSet::SceneLoad;
using Quorvel::BasicGameSet::SplashScreen;

using Roots = std::vector<std::unique_ptr<engine::GameObject>>;

/// A splash scene whose loader goes to build index `target`.
std::function<Roots()> SplashLoading(int target) {
    // `target` is captured by value because the build list runs this function later, after
    // SplashLoading has returned. Each run makes new objects, so the scene can be loaded again.
    return [target] {
        Roots roots;
        roots.push_back(std::make_unique<engine::GameObject>("Splash"));
        auto bar = std::make_unique<engine::GameObject>("Bar");
        auto* image = bar->AddComponent<engine::Image>();
        auto* splash = roots[0]->AddComponent<SplashScreen>();
        splash->sceneToLoad = target;
        splash->Loading = image;
        // The bar moves under the splash only after `image` was taken from it. Moving the
        // unique_ptr hands over ownership but leaves the object in place, so the splash's pointer
        // to the image stays valid.
        roots[0]->AddChild(std::move(bar));
        return roots;
    };
}

/// Build list: 0 a splash that loads 1, 1 "Next" (one object with a
/// SceneLoad), 2 "Other" (an empty object), 3 a splash that loads a build
/// index that does not exist.
class SplashTest : public FlowTest {
protected:
    SplashTest() {
        // The position in this list is the build index that Load, SplashLoading and the traces
        // use, so a new entry belongs at the end. Index 7 lies outside 0 to 3.
        engine.scenes().SetBuildList({
            {"Splash", "", SplashLoading(1)},
            {"Next", "",
             [] {
                 Roots roots;
                 roots.push_back(std::make_unique<engine::GameObject>("Loader"));
                 roots[0]->AddComponent<SceneLoad>();
                 return roots;
             }},
            {"Other", "",
             [] {
                 Roots roots;
                 roots.push_back(std::make_unique<engine::GameObject>("Empty"));
                 return roots;
             }},
            {"BadSplash", "", SplashLoading(7)},
        });
    }
    // Gives a readable name instead of following a null pointer when no scene is active.
    std::string ActiveSceneName() const {
        return engine.activeScene() ? engine.activeScene()->name() : std::string("<none>");
    }
};

TEST_F(SplashTest, QuarterSecondFramesFillTheBarByEighthsUntilTheLoadIsReady) {
    Load(0);
    auto* bar = engine::GameObject::Find("Splash/Bar")->GetComponent<engine::Image>();
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    std::vector<float> fills;
    for (int frame = 0; frame < 8; ++frame) {
        engine.Frame(0.25);
        fills.push_back(bar->fillAmount());
    }
    EXPECT_EQ(fills, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 0.875f}));
    // The load starts once the minimum is over and is ready a frame later.
    for (int frame = 0; frame < 3 && bar->fillAmount() == 0.875f; ++frame) engine.Frame(0.25);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    engine.Frame(0.25);
    EXPECT_EQ(ActiveSceneName(), "Splash") << "the full bar stays for a second";
    // Six frames are the limit, so a load that never comes fails the next check instead of looping
    // for ever.
    for (int frame = 0; frame < 6 && ActiveSceneName() == "Splash"; ++frame) engine.Frame(0.25);
    EXPECT_EQ(ActiveSceneName(), "Next");
}

TEST_F(SplashTest, ReadyLoadStillKeepsTheSplashForTheMinimumAndOneSecond) {
    engine::LogCapture log;
    Load(0);
    // Stays -1 if "Next" never becomes active within 150 frames, and then fails the lower bound
    // below. The range of 3.0 to 3.2 fits two seconds of filling, one second of full bar and a few
    // frames of loading.
    double loadedAt = -1;
    for (int frame = 0; frame < 150 && loadedAt < 0; ++frame) {
        Step();
        if (ActiveSceneName() == "Next") loadedAt = engine.time().unscaledTime;
    }
    EXPECT_GE(loadedAt, 3.0);
    EXPECT_LT(loadedAt, 3.2);
    EXPECT_EQ(engine.openScenes().size(), 1u);
    // The whole trace is compared, so a second load would fail here. The splash is unloaded
    // between the request for "Next" and its "loaded" entry.
    EXPECT_EQ(Trace("scene"), (std::vector<nlohmann::json>{
                                  {{"op", "load"}, {"name", "Splash"}, {"index", 0}},
                                  {{"op", "loaded"}, {"name", "Splash"}, {"index", 0}},
                                  {{"op", "load"}, {"name", "Next"}, {"index", 1}},
                                  {{"op", "unload"}, {"name", "Splash"}, {"index", 0}},
                                  {{"op", "loaded"}, {"name", "Next"}, {"index", 1}},
                              }));
    EXPECT_EQ(Trace("sdk"), (std::vector<nlohmann::json>{{{"op", "init"}}, {{"op", "ready"}}}));
    EXPECT_TRUE(log.Contains("Nimbra SDK Initialized"));
}

TEST_F(SplashTest, MissingGameSceneIsReportedAndTheSplashStays) {
    engine::LogCapture log;
    Load(3);
    // The same 150 frames are enough for the good splash to change scenes, so staying here is not
    // just a wait that is still running.
    Step(150);
    EXPECT_TRUE(log.Contains("no scene with build index 7 in the build list"));
    EXPECT_EQ(ActiveSceneName(), "BadSplash");
    EXPECT_FALSE(engine::GameObject::Find("Splash")->GetComponent<SplashScreen>()->DoneLoading);
}

TEST_F(SplashTest, SceneLoadLoadsItsNamedSceneOrRemembersTheActiveOne) {
    struct Case {
        const char* preset;
        bool reload;
        const char* loaded;  // nullptr: nothing is loaded
        const char* nameAfter;
    };
    // An empty name makes LoadScene do nothing, while ReloadScene takes the active scene's name,
    // "Next", and keeps it. A name that is already set wins in both calls, so a reload with
    // "Other" goes to "Other" and not back to "Next".
    const std::vector<Case> cases = {
        {"", false, nullptr, ""},
        {"", true, "Next", "Next"},
        {"Other", false, "Other", "Other"},
        {"Other", true, "Other", "Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + (c.reload ? " reload" : " load"));
        Load(1);
        auto* loader = engine::GameObject::Find("Loader")->GetComponent<SceneLoad>();
        loader->sceneName = c.preset;
        // Counted after Load(1), whose own entries must not be taken for the loader's.
        std::size_t before = Trace("scene").size();
        if (c.reload)
            loader->ReloadScene();
        else
            loader->LoadScene();
        EXPECT_EQ(loader->sceneName, c.nameAfter);
        Step(3);
        auto scenes = Trace("scene");
        if (!c.loaded) {
            EXPECT_EQ(scenes.size(), before);
            continue;
        }
        // One change of scene leaves three entries: load, unload, loaded.
        ASSERT_EQ(scenes.size(), before + 3);
        EXPECT_EQ(scenes.back()["op"], "loaded");
        EXPECT_EQ(scenes.back()["name"], c.loaded);
    }
}

}  // namespace
}  // namespace flowtest
