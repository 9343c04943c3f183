// The shipped game, played as a player bot plays it: the placeholder level
// with animals of both outcomes, an orb and a poison ball on it, a scripted
// run with one swerve, read back from the trace and a dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/program_run.h"

namespace tracktest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// A copy of the game's assets whose first level holds its runway and finish and `placed`.
class ScratchAssets {
public:
    explicit ScratchAssets(const json& placed) : root(testsupport::TempPath("assets")) {
        fs::remove_all(root);
        fs::copy(SNAPJAW_ASSETS, root, fs::copy_options::recursive);
        const fs::path level = root / "levels" / "level01.json";
        json description = json::parse(std::ifstream(level));
        json kept = json::array();
        for (const json& object : description["children"])
            if (object["name"] == "Track" || object["name"] == "Finish") kept.push_back(object);
        for (const json& object : placed) kept.push_back(object);
        description["children"] = kept;
        std::ofstream(level) << description.dump(1);
    }
    ~ScratchAssets() { fs::remove_all(root); }
    std::string path() const { return root.string(); }

private:
    fs::path root;
};

/// Every object of the dump by path, with its components by type.
void Index(const json& objects, std::map<std::string, json>& out) {
    for (const json& object : objects) {
        out[object["path"].get<std::string>()] = object;
        if (object.contains("children")) Index(object["children"], out);
    }
}
json Fields(const json& object, const std::string& type) {
    for (const json& component : object["components"])
        if (component["type"] == type) return component["fields"];
    return nullptr;
}

TEST(TrackRun, ThePlaceholderLevelWithEveryOutcomeOnItPlaysAsTheGameSays) {
    const ScratchAssets assets(json::parse(R"([
        { "name": "Kiwi", "prefab": "prefabs/animals/kiwi.json", "position": [0, 0, 12],
          "set": { "#AnimalBase.animalLevel": 1 } },
        { "name": "Orb", "prefab": "prefabs/collectables/orb.json", "position": [0, 0, 22] },
        { "name": "Gaur", "prefab": "prefabs/animals/gaur.json", "position": [0, 0, 34],
          "set": { "#AnimalBase.animalLevel": 9 } },
        { "name": "Poison", "prefab": "prefabs/collectables/poison_ball.json", "position": [2, 0, 44] },
        { "name": "Fox", "prefab": "prefabs/animals/fennec_fox.json", "position": [2, 0, 54],
          "set": { "#AnimalBase.animalLevel": 3 } } ])"));
    // Run down the middle into the kiwi, the orb and the gaur, lift the
    // finger after the bump, then swerve right past the gaur onto the
    // poison ball and the fox.
    const std::string script = testsupport::TempPath("swerve.jsonl");
    std::ofstream(script) << R"({"t":3.5,"op":"tap","at":"Canvas/Home/StartButton"}
{"t":4.2,"op":"down","x":0.5,"y":0.3}
{"t":8.1,"op":"up","x":0.5,"y":0.3}
{"t":8.6,"op":"down","x":0.02,"y":0.3}
{"t":8.7,"op":"move","x":0.5,"y":0.3}
{"t":8.8,"op":"move","x":0.99,"y":0.3}
{"t":13.5,"op":"up","x":0.99,"y":0.3}
)";
    const std::string trace = testsupport::TempPath("run_trace.jsonl");
    const std::string dump = testsupport::TempPath("run_dump.json");
    const testsupport::ProgramRun run =
        testsupport::RunSnapjaw("--headless --fresh --seconds 15 --input " + script + " --trace " + trace +
                                    " --dump " + dump + " --at 14.5",
                                "SNAPJAW_ASSETS=" + assets.path());
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<std::string> happened;
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const json entry = json::parse(line);
        if (entry["k"] == "log" && entry["level"] == "error") ADD_FAILURE() << entry["text"];
        if (entry["k"] == "hub" && entry["event"] != "onHealthUpdate")
            happened.push_back(entry["event"].get<std::string>() + " " + entry["args"].dump());
        if (entry["k"] == "haptic" && entry["op"] == "nope") happened.push_back("bumped");
    }
    EXPECT_EQ(happened, (std::vector<std::string>{
                            "onLevelLoad [\"Levels/Level01/Finish\"]",                // the level's finish point
                            "onPlayerLevelUpdate [2]",                                  // the fresh shop's level
                            "onEatStat []", "onEatEnd []", "onPlayerLevelUpdate [3]", "onPartAdded []",  // kiwi
                            "onPartAdded []", "onPlayerLevelUpdate [4]",                // orb
                            "bumped",                                                   // gaur, level 9
                            "onPartRemoved []",                                         // poison ball
                            "onEatStat []", "onEatEnd []", "onPlayerLevelUpdate [7]", "onPartAdded []",  // fox
                        }));

    std::map<std::string, json> objects;
    Index(json::parse(std::ifstream(dump))["scenes"][0]["objects"], objects);
    ASSERT_TRUE(objects.count("Crocodile"));
    const json& crocodile = objects["Crocodile"];
    EXPECT_EQ(Fields(crocodile, "PickCounter")["counter"], 7);
    EXPECT_EQ(Fields(crocodile, "SkinJointMechanic")["skinParts"].size(), 6u) << "4, +kiwi +orb -poison +fox";
    EXPECT_EQ(Fields(crocodile, "CharacterController")["Maxhealth"], 50 + 10 + 5 + 13);
    const int coins = Fields(objects["CoinsManager"], "CoinsManager")["Coins"];
    EXPECT_GE(coins, 10) << "two animals, 5 to 14 each";
    EXPECT_LE(coins, 28);
    EXPECT_TRUE(objects["Levels/Level01/Gaur"]["active"]) << "the stronger one stays on the track";
    EXPECT_FALSE(objects["Levels/Level01/Orb"]["active"]);
    fs::remove(script);
    fs::remove(trace);
    fs::remove(dump);
}

}  // namespace
}  // namespace tracktest
