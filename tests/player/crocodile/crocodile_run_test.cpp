// Black-box runs of the game with the crocodile: the command line of the app
// library, scripted touches, the trace and the scene dump, as a player bot
// sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/program_run.h"

namespace {

using Json = nlohmann::json;

using CrocRun = testsupport::GameRun;

/// The dumped crocodile object; null when it is missing.
Json Crocodile(const CrocRun& run) {
    for (auto& scene : run.dump["scenes"])
        for (auto& object : scene["objects"])
            if (object["name"] == "Crocodile") return object;
    return nullptr;
}

/// The stored fields of the crocodile's component of `type`; null when none.
Json Fields(const CrocRun& run, const std::string& type) {
    const Json croc = Crocodile(run);
    if (croc.is_null()) return nullptr;
    for (auto& component : croc["components"])
        if (component["type"] == type) return component["fields"];
    return nullptr;
}

/// Runs the game headless with fresh settings, a trace, `script` as the
/// --input file and a dump at `dumpAt` seconds.
CrocRun RunGame(const std::vector<std::string>& arguments, const std::string& script, double dumpAt) {
    return testsupport::RunGameHeadless(arguments, script, dumpAt);
}

TEST(CrocodileRun, TheStartTapSetsTheCrocodileRunningAndADragSwervesIt) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* start;  // the tap that starts the level
        double tapAt;
    };
    const Case cases[] = {
        {"from the splash", {"--seconds", "7"}, R"({"t":4.0,"op":"tap","at":"Canvas/Home/StartButton"})", 4.0},
        {"game scene first", {"--scene", "Game", "--seconds", "3"}, R"({"t":0.5,"op":"tap","at":"Canvas/Home/StartButton"})",
         0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Half a second after the tap: hold, a tenth of the screen to the right in one frame, hold on.
        const double down = c.tapAt + 0.5;
        const std::string script = std::string(c.start) + "\n" +
                                   R"({"t":)" + std::to_string(down) + R"(,"op":"down","x":0.5,"y":0.4})" + "\n" +
                                   R"({"t":)" + std::to_string(down + 0.5) + R"(,"op":"move","x":0.6,"y":0.4})" + "\n";
        CrocRun run = RunGame(c.arguments, script, down + 1.5);
        ASSERT_EQ(run.status, 0);
        for (auto& line : run.Of("log")) EXPECT_NE(line["level"], "error") << line["text"];
        Json croc = Crocodile(run);
        ASSERT_FALSE(croc.is_null()) << "no crocodile in the dump";
        const float x = croc["position"][0], z = croc["position"][2];
        EXPECT_NEAR(x, 0.2f, 1e-3f) << "the drag of 108 of 1080 px";
        // It ran 0.2 s after the tap (control on from the start) and from 0.1 s after touch-down.
        EXPECT_GT(z, 16 * 0.01f / 0.02f * 1.3f);
        EXPECT_LT(z, 16 * 0.01f / 0.02f * 1.8f);
        Json controller = Fields(run, "CharacterController");
        EXPECT_EQ(controller["isControllable"], true);
        EXPECT_EQ(controller["currentBehaviour"], 0);
    }
}

TEST(CrocodileRun, HeldRunningCarriesItToTheFinishWhereTheLevelCompletesAndItStops) {
    const std::string script = R"({"t":0.5,"op":"tap","at":"Canvas/Home/StartButton"})"
                               "\n"
                               R"({"t":1.0,"op":"down","x":0.5,"y":0.4})"
                               "\n";
    CrocRun run = RunGame({"--scene", "Game", "--seconds", "15.6"}, script, 15.5);
    ASSERT_EQ(run.status, 0);
    EXPECT_FALSE(run.First("state", {{"state", "Complete"}}).is_null());
    Json croc = Crocodile(run);
    ASSERT_FALSE(croc.is_null());
    EXPECT_NEAR(croc["position"][2].get<float>(), 95.0f, 0.5f) << "its snout at the first level's finish arch";
    EXPECT_NEAR(croc["position"][1].get<float>(), 0.0f, 0.1f) << "on the runway";
}

TEST(CrocodileRun, UpgradeLevelFiveAtLoadAddsThreeSegmentsSilentlyAndTheLevelCountsFive) {
    CrocRun run = RunGame({"--scene", "Game", "--seconds", "1.2", "--set", "initialupdate=1", "--set",
                       "currentplayerlevel=5", "--set", "playerwalk=16.0"},
                      "", 1.0);
    ASSERT_EQ(run.status, 0);
    Json body = Fields(run, "SkinJointMechanic");
    ASSERT_FALSE(body.is_null());
    EXPECT_EQ(body["skinParts"].size(), 7u) << "head, two placed segments, three added, tail";
    EXPECT_EQ(Fields(run, "PickCounter")["counter"], 6);
    std::vector<std::string> hub;
    for (auto& line : run.Of("hub")) hub.push_back(line["event"].get<std::string>() + " " + line["args"].dump());
    EXPECT_EQ(std::count(hub.begin(), hub.end(), "onPartAdded []"), 3);
    EXPECT_NE(std::find(hub.begin(), hub.end(), "onPlayerLevelUpdate [6]"), hub.end());
    for (auto& line : run.Of("sound")) EXPECT_NE(line["clip"], "part_join") << line.dump();
}

}  // namespace
