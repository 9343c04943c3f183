// The whole loop of the shipped game, black-box: home, the start tap, the
// run, the finish, the complete panel and its needle, the flying coins, the
// saved wallet and the reload into the next level; a failed run, its panel
// and the retry of the same level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/program_run.h"

namespace {

using Json = nlohmann::json;

/// "state Home", "scene loaded", "sdk level_completed 1", "pref LevelNumber 1", in trace order.
std::vector<std::string> Story(const testsupport::GameRun& run) {
    std::vector<std::string> lines;
    for (const Json& line : run.trace) {
        const std::string kind = line["k"];
        if (kind == "state") lines.push_back("state " + line["state"].get<std::string>());
        if (kind == "scene" && line["op"] == "loaded") lines.push_back("scene loaded");
        if (kind == "sdk" && line.contains("level"))
            lines.push_back("sdk " + line["op"].get<std::string>() + " " + line["level"].dump());
        if (kind == "pref" && line["key"] == "LevelNumber") lines.push_back("pref LevelNumber " + line["value"].dump());
    }
    return lines;
}

bool ActiveInDump(const Json& dump, const std::string& path) {
    std::vector<const Json*> open;
    for (const Json& scene : dump["scenes"])
        for (const Json& object : scene["objects"]) open.push_back(&object);
    while (!open.empty()) {
        const Json& object = *open.back();
        open.pop_back();
        if (object["path"] == path) return object["active"].get<bool>();
        for (const Json& child : object["children"]) open.push_back(&child);
    }
    return false;
}

TEST(GameLoop, AFinishedRunPaysTheBonusSavesTheWalletAndReloadsIntoTheNextLevel) {
    // Straight down the first level, eating what stands in the middle, to the finish.
    const std::string script = R"({"t":0.5,"op":"tap","at":"Canvas/Home/StartButton"}
{"t":1.0,"op":"down","x":0.5,"y":0.4}
{"t":14.0,"op":"up","x":0.5,"y":0.4}
{"t":15.5,"op":"tap","at":"Canvas/Complete/ClaimButton"}
)";
    testsupport::GameRun run = testsupport::RunGameHeadless({"--scene", "Game", "--seconds", "19"}, script, 18.9);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(Story(run), (std::vector<std::string>{"scene loaded", "state Home", "state Gameplay",
                                                    "sdk level_started 1", "state Complete", "pref LevelNumber 1",
                                                    "sdk level_completed 1", "scene loaded", "state Home"}));
    // The wallet is saved when the last coin lands, before the scene goes.
    int savedBeforeReload = -1;
    bool reloaded = false;
    for (const Json& line : run.trace) {
        if (line["k"] == "scene" && line["op"] == "load" && line["t"].get<double>() > 1.0) reloaded = true;
        if (!reloaded && line["k"] == "pref" && line["key"] == "savedcoins") savedBeforeReload = line["value"];
    }
    EXPECT_GE(savedBeforeReload, 10) << "at least the ten flying coins of a x2 bar";
    EXPECT_TRUE(ActiveInDump(run.dump, "Levels/Level02"));
    EXPECT_FALSE(ActiveInDump(run.dump, "Levels/Level01"));
    for (const Json& line : run.Of("log")) EXPECT_NE(line["level"], "error") << line["text"];
}

TEST(GameLoop, AFailedRunShowsTheFailPanelAndTheRetryPlaysTheSameLevelAgain) {
    // Right, through the second level's first red gate (-5 at level 2). The reload after the tap
    // at 5 s is the fail panel's retry control at work.
    const std::string script = R"({"t":0.5,"op":"tap","at":"Canvas/Home/StartButton"}
{"t":1.0,"op":"down","x":0.5,"y":0.4}
{"t":1.5,"op":"move","x":0.98,"y":0.4}
{"t":4.0,"op":"up","x":0.98,"y":0.4}
{"t":5.0,"op":"tap","at":"Canvas/Fail/RetryButton"}
)";
    testsupport::GameRun run =
        testsupport::RunGameHeadless({"--scene", "Game", "--set", "LevelNumber=1", "--seconds", "6"}, script, 5.9);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(Story(run), (std::vector<std::string>{"pref LevelNumber 1", "scene loaded", "state Home",
                                                    "state Gameplay", "sdk level_started 2", "state Fail",
                                                    "sdk level_failed 2", "scene loaded", "state Home"}));
    EXPECT_TRUE(ActiveInDump(run.dump, "Levels/Level02")) << "the same level again";
    for (const Json& line : run.Of("log")) EXPECT_NE(line["level"], "error") << line["text"];
}

}  // namespace
