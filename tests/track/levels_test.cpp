// Every shipped level, played black-box from its own scripted touches
// (tests/fixtures/levels/levelNN_complete.jsonl and levelNN_fail.jsonl):
// each can be completed and each can be failed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/store/stored_settings.h"
#include "tests/game_flow/shipped_scene_harness.h"
#include "tests/support/program_run.h"

namespace {

using Json = nlohmann::json;

struct LevelCase {
    int level;  // as the player counts: 1 is the first
    bool completes;
};

std::string ScriptOf(const LevelCase& c) {
    char name[64];
    std::snprintf(name, sizeof name, "/levels/level%02d_%s.jsonl", c.level, c.completes ? "complete" : "fail");
    std::ifstream file(std::string(SNAPJAW_FIXTURES) + name);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

/// The script's last moment.
double LastTouch(const std::string& script) {
    double last = 0.0;
    std::size_t from = 0;
    for (std::size_t end; (end = script.find('\n', from)) != std::string::npos; from = end + 1)
        last = std::max(last, Json::parse(script.substr(from, end - from))["t"].get<double>());
    return last;
}

std::vector<std::string> States(const testsupport::GameRun& run) {
    std::vector<std::string> states;
    for (const Json& line : run.Of("state")) states.push_back(line["state"]);
    return states;
}

class ShippedLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ShippedLevelTest, ItsScriptEndsTheLevelAsPlanned) {
    const LevelCase& c = GetParam();
    const std::string script = ScriptOf(c);
    ASSERT_FALSE(script.empty());
    const double seconds = LastTouch(script) + 4.0;
    testsupport::GameRun run = testsupport::RunGameHeadless(
        {"--scene", "Game", "--set", "LevelNumber=" + std::to_string(c.level - 1), "--seconds", std::to_string(seconds)},
        script);
    ASSERT_EQ(run.status, 0);
    for (const Json& line : run.Of("log")) EXPECT_NE(line["level"], "error") << line["text"];
    const std::vector<std::string> expected =
        c.completes ? std::vector<std::string>{"Home", "Gameplay", "Complete", "Home"}  // the bonus, then the next level
                    : std::vector<std::string>{"Home", "Gameplay", "Fail"};
    EXPECT_EQ(States(run), expected);
    EXPECT_FALSE(run.First("sdk", {{"op", c.completes ? "level_completed" : "level_failed"}, {"level", c.level}})
                     .is_null());
}

std::vector<LevelCase> Cases() {
    std::vector<LevelCase> cases;
    for (int level = 1; level <= 12; ++level)
        for (bool completes : {true, false}) cases.push_back({level, completes});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.completes ? "Completes" : "Fails");
                         });

}  // namespace

namespace flowtest {
namespace {

/// The places of the placer's copies under `container`, in order.
std::vector<engine::Vector3> Placed(const engine::GameObject& container) {
    std::vector<engine::Vector3> places;
    for (const auto& child : container.children()) places.push_back(child->transform().position());
    return places;
}

class RetriedLevelTest : public ShippedSceneTest {};

// The placer draws random sideways offsets as the level wakes; a level played
// again after other draws (coins, idles, a fail) places them where it did.
TEST_F(RetriedLevelTest, ARetriedLevelPlacesItsObjectsWhereTheyWere) {
    engine::StoredSettings::SetInt("LevelNumber", 3);  // the fourth level places fodder at random offsets
    LoadScene("Game");
    Step(2);
    engine::GameObject* small = Object("Levels/Level04/Small");
    ASSERT_NE(small, nullptr);
    const std::vector<engine::Vector3> first = Placed(*small);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0].x, 0.0f) << "offset from its marker";
    for (int i = 0; i < 7; ++i) engine::Random::value();  // the run draws meanwhile
    Reload(engine.scenes().IndexOf("Game"));
    Step(2);
    small = Object("Levels/Level04/Small");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(Placed(*small), first);
}

}  // namespace
}  // namespace flowtest
