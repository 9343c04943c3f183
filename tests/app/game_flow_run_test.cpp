// Black-box runs of the game's start: the splash, the home screen and the
// first tap, driven through the command line of the app library and read
// back from the trace, as a player bot would see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/program_run.h"

namespace {

using Json = nlohmann::json;

using RunResult = testsupport::GameRun;

// With no script given, the run gets an empty one and so no scripted taps.
RunResult RunGame(const std::vector<std::string>& arguments, const std::string& script = {}) {
    return testsupport::RunGameHeadless(arguments, script);
}

TEST(GameFlowRun, FreshStartShowsTheSplashForThreeSecondsThenHome) {
    // The 200 frames must reach beyond 3 s of game time, since the Game scene is expected to be
    // loaded at 3.0 or later.
    RunResult run = RunGame({"--frames", "200"});
    ASSERT_EQ(run.status, 0);
    std::vector<Json> scenes;
    // Each trace line is cut down to operation, name and index, so one comparison covers the whole
    // order of scene changes, including that Splash is unloaded between the load of Game and its
    // completion. An extra scene event fails it too.
    for (auto& line : run.Of("scene")) scenes.push_back(Json::array({line["op"], line["name"], line["index"]}));
    EXPECT_EQ(scenes, (std::vector<Json>{Json::array({"load", "Splash", 0}), Json::array({"loaded", "Splash", 0}),
                                          Json::array({"load", "Game", 1}), Json::array({"unload", "Splash", 0}),
                                          Json::array({"loaded", "Game", 1})}));
    // A missing line comes back as null, and reading a number from null would throw, hence the
    // assertion before the time is read.
    Json loaded = run.First("scene", {{"op", "loaded"}, {"name", "Game"}});
    ASSERT_FALSE(loaded.is_null());
    EXPECT_GE(loaded["t"].get<double>(), 3.0);
    auto states = run.Of("state");
    // Exactly one state change is allowed: without a tap the game enters Home, on a later frame
    // than the one that finished loading the scene, and stays there.
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["state"], "Home");
    EXPECT_GT(states[0]["f"].get<int>(), loaded["f"].get<int>());
    EXPECT_FALSE(run.First("sdk", {{"op", "init"}}).is_null());
    EXPECT_FALSE(run.First("log", {{"text", "Nimbra SDK Initialized"}}).is_null());
    EXPECT_TRUE(run.First("log", {{"level", "error"}}).is_null()) << run.First("log", {{"level", "error"}}).dump();
    // First launch writes the stored settings of the wallet, the shop and the switches.
    for (const char* key : {"InitialCash", "savedcoins", "firstInstall", "Vibrate", "SFX", "initialupdate",
                            "currentplayerlevel", "levelpricce", "playerwalk", "speedprice", "currenteattime"})
        EXPECT_FALSE(run.First("pref", {{"op", "set"}, {"key", key}}).is_null()) << key;
    // Splash and home stay clear of the level texts of play.
    EXPECT_TRUE(run.First("log", {{"text", "Level Started : 1"}}).is_null());
}

TEST(GameFlowRun, TapInTheMiddleOfHomeStartsTheStoredLevel) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* tap;
        const char* text;  // nullptr: the level does not start
        int level;
    };
    // The stored LevelNumber is one below the level shown: 99 gives "Level 100", 4 gives "Level
    // 05", and a fresh store gives "Level 01". The text pads to two digits while the log and the
    // sdk event carry the plain number. Tap positions are shares of the screen with y counted from
    // the bottom, so 0.98 lies at the top edge. The last three cases tap places that must not
    // start a level.
    const std::vector<Case> cases = {
        {"start control by path", {}, R"({"t":4.0,"op":"tap","at":"Canvas/Home/StartButton"})", "Level 01", 1},
        {"centre of the screen", {"--set", "LevelNumber=99"}, R"({"t":4.0,"op":"tap","x":0.5,"y":0.5})", "Level 100",
         100},
        {"lower middle", {"--set", "LevelNumber=4"}, R"({"t":4.0,"op":"tap","x":0.3,"y":0.3})", "Level 05", 5},
        {"top edge", {}, R"({"t":4.0,"op":"tap","x":0.5,"y":0.98})", nullptr, 0},
        {"shop button", {}, R"({"t":4.0,"op":"tap","x":0.25,"y":0.13})", nullptr, 0},
        {"settings button", {}, R"({"t":4.0,"op":"tap","at":"Canvas/Home/SettingsUI/SettingsButton"})", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = c.arguments;
        // Five seconds put the tap at 4.0 after the splash of three seconds and leave about one
        // second for its effects to reach the trace.
        arguments.insert(arguments.end(), {"--seconds", "5"});
        RunResult run = RunGame(arguments, std::string(c.tap) + "\n");
        ASSERT_EQ(run.status, 0);
        Json gameplay = run.First("state", {{"state", "Gameplay"}});
        // A tap that must not start play is checked in two ways, by the state and by the sdk
        // event, so neither can occur without the other being noticed.
        if (!c.text) {
            EXPECT_TRUE(gameplay.is_null());
            EXPECT_TRUE(run.First("sdk", {{"op", "level_started"}}).is_null());
            continue;
        }
        ASSERT_FALSE(gameplay.is_null());
        EXPECT_GE(gameplay["t"].get<double>(), 4.0);
        EXPECT_FALSE(run.First("text", {{"object", "Canvas/Gameplay/LevelText"}, {"text", c.text}}).is_null());
        std::string started = "Level Started : " + std::to_string(c.level);
        EXPECT_FALSE(run.First("log", {{"level", "info"}, {"text", started}}).is_null()) << started;
        EXPECT_FALSE(run.First("sdk", {{"op", "level_started"}, {"level", c.level}}).is_null());
        // The start of the level must also be the last sdk event of the run, so anything reported
        // after it in the remaining time fails the case.
        EXPECT_EQ(run.Of("sdk").back()["op"], "level_started");
    }
}

}  // namespace
