// Black-box runs of the snapjaw program, as a player bot or CI would run it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/sqlite_settings.h"
#include "tests/support/program_run.h"

namespace {

using testsupport::RunSnapjaw;
using testsupport::TempPath;
using RunResult = testsupport::ProgramRun;

// Blank lines are skipped and any other line must be JSON, since parse throws otherwise. With the
// trace sent to standard output, a stray print from the program therefore fails the test that
// reads it.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Copies the matching lines in trace order, so tests can index the result by order of occurrence.
// Each line must have a "k" field, because looking up a missing key in a const object is not
// allowed.
std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& lines, const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (auto& line : lines)
        if (line["k"] == kind) out.push_back(line);
    return out;
}

TEST(Program, HeadlessTracesTheStartSceneAndEndsCleanly) {
    RunResult run = RunSnapjaw("--headless --fresh --frames 60 --trace -");
    ASSERT_EQ(run.status, 0) << run.err;
    auto lines = Lines(run.out);
    auto scenes = OfKind(lines, "scene");
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["op"], "load");
    EXPECT_EQ(scenes[0]["index"], 0);
    EXPECT_EQ(scenes[1]["op"], "loaded");
    for (auto& line : lines) {
        EXPECT_TRUE(line.contains("f") && line.contains("t") && line.contains("k")) << line.dump();
        // nlohmann::json keeps keys sorted, so begin() gives the smallest key rather than the
        // first one written. A field sorting before "f" in any of these lines would fail here.
        EXPECT_EQ(line.begin().key(), "f");
    }
}

TEST(Program, BadArgumentsPrintTheUsageAndExitWithTwo) {
    RunResult run = RunSnapjaw("--bogus");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage: snapjaw"), std::string::npos) << run.err;
}

// The type follows from how the value is written: 99 becomes an int, 2.5 a float and Croc a
// string. The trace lists the settings in the order of the options, and exactly three are
// expected, so the single frame must not write any setting of its own.
TEST(Program, SetSeedsTypedSettingsIntoTheTrace) {
    RunResult run = RunSnapjaw("--headless --fresh --frames 1 --trace - --set LevelNumber=99 --set speed=2.5 --set who=Croc");
    ASSERT_EQ(run.status, 0) << run.err;
    auto prefs = OfKind(Lines(run.out), "pref");
    ASSERT_EQ(prefs.size(), 3u);
    EXPECT_EQ(prefs[0]["key"], "LevelNumber");
    EXPECT_EQ(prefs[0]["type"], "int");
    EXPECT_EQ(prefs[0]["value"], 99);
    EXPECT_EQ(prefs[1]["type"], "float");
    EXPECT_FLOAT_EQ(prefs[1]["value"].get<float>(), 2.5f);
    EXPECT_EQ(prefs[2]["type"], "string");
    EXPECT_EQ(prefs[2]["value"], "Croc");
}

TEST(Program, SettingsFileKeepsValuesBetweenRuns) {
    std::string db = TempPath("settings.db");
    // SQLite may keep "-wal" and "-shm" files beside the database. They are removed with it so
    // that nothing from an earlier run reaches this one.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix);
    ASSERT_EQ(RunSnapjaw("--headless --frames 1 --prefs " + db + " --set coins=7").status, 0);
    // The second run sets a different key, so the 7 read below can only come from the first run's
    // file.
    ASSERT_EQ(RunSnapjaw("--headless --frames 1 --prefs " + db + " --set other=1").status, 0);
    {
        // The inner block closes the database before its files are removed. std::get<int> throws
        // for another type, so the check covers the stored type as well as the value.
        std::string error;
        auto settings = engine::SqliteSettings::Open(db, error);
        ASSERT_TRUE(settings) << error;
        auto coins = settings->Read("coins");
        ASSERT_TRUE(coins.has_value());
        EXPECT_EQ(std::get<int>(*coins), 7);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix);
}

TEST(Program, DumpWritesTheSceneTreeAtTheGivenTime) {
    std::string dump = TempPath("dump.json");
    RunResult run = RunSnapjaw("--headless --fresh --seconds 1 --dump " + dump + " --at 0.5");
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(dump);
    nlohmann::json doc = nlohmann::json::parse(in);
    // The dump is taken on a frame, which need not fall exactly on 0.5 s; anything from 0.46 to
    // 0.54 passes.
    EXPECT_NEAR(doc["t"].get<double>(), 0.5, 0.04);
    ASSERT_EQ(doc["scenes"].size(), 1u);
    EXPECT_EQ(doc["scenes"][0]["index"], 0);
    std::filesystem::remove(dump);
}

TEST(Program, BadInputsExitWithTwoAndSayWhy) {
    std::string script = TempPath("bad.jsonl");
    std::ofstream(script) << "{\"t\":0.1,\"op\":\"down\",\"x\":0.5,\"y\":0.5}\n{\"t\":0.2,\"op\":\"wiggle\"}\n";
    struct Case {
        std::string arguments;
        std::string expected;
    };
    // Each case pairs arguments with a part of the message expected on the error stream. On Linux
    // /dev/full can be opened but refuses every write for lack of space, so those two cases get
    // past opening the trace and fail only when data is written.
    const std::vector<Case> cases = {
        {"--headless --fresh --frames 1 --input " + script, "bad.jsonl:2: unknown op \"wiggle\""},
        {"--headless --fresh --frames 1 --input /nonexistent/in.jsonl", "cannot read"},
        {"--headless --fresh --frames 1 --scene Nowhere", "no scene named \"Nowhere\""},
        {"--headless --fresh --frames 1 --trace /nonexistent/dir/trace.jsonl", "cannot write the trace file"},
        {"--headless --fresh --frames 5 --dump /tmp/x.json --at 60", "no dump written"},
        {"--headless --fresh --frames 1 --input " + std::filesystem::temp_directory_path().string(),
         "a folder, not an input file"},
        // Lost at the end (what was left in the buffer) and during the run.
        {"--headless --fresh --frames 1 --trace /dev/full", "cannot write the trace file /dev/full: No space left"},
        {"--headless --fresh --seconds 20 --trace /dev/full", "cannot write the trace file /dev/full: No space left"},
    };
    for (auto& c : cases) {
        RunResult run = RunSnapjaw(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << c.arguments << "\n" << run.err;
    }
    std::filesystem::remove(script);
}

TEST(Program, AnEmptyBuildListIsBadDataNotACrash) {
    const std::filesystem::path assets = TempPath("empty_assets");
    std::filesystem::create_directories(assets / "scenes");
    // The folder holds nothing but this build list, and SNAPJAW_ASSETS points the run at it.
    // Status 2 with the path inside the file shows that the program reported the data itself
    // instead of dying.
    std::ofstream(assets / "scenes" / "build.json") << "{\"scenes\": []}\n";
    RunResult run = RunSnapjaw("--headless --fresh --seconds 8", "SNAPJAW_ASSETS=" + assets.string());
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("scenes/build.json: /scenes: the build list names no scene"), std::string::npos) << run.err;
    std::filesystem::remove_all(assets);
}

TEST(Program, SameInputSameTrace) {
    std::string script = TempPath("taps.jsonl");
    std::ofstream(script) << "{\"t\":0.1,\"op\":\"down\",\"x\":0.25,\"y\":0.5}\n"
                             "{\"t\":0.2,\"op\":\"move\",\"x\":0.75,\"y\":0.5}\n"
                             "{\"t\":0.3,\"op\":\"up\",\"x\":0.75,\"y\":0.5}\n"
                             "{\"t\":0.5,\"op\":\"tap\",\"x\":0.5,\"y\":0.5}\n";
    // Both runs use the same script and start fresh, and their output is compared as text. A value
    // taken from the real clock or an unseeded random source would make the traces differ.
    RunResult first = RunSnapjaw("--headless --fresh --frames 30 --trace - --input " + script);
    RunResult second = RunSnapjaw("--headless --fresh --frames 30 --trace - --input " + script);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    auto inputs = OfKind(Lines(first.out), "input");
    // Four script lines give five inputs, because the tap is split into a down and an up on the
    // following frame. Those are entries 3 and 4, after the down, move and up of the drag.
    ASSERT_EQ(inputs.size(), 5u);
    EXPECT_EQ(inputs[3]["op"], "down");
    EXPECT_EQ(inputs[4]["op"], "up");
    EXPECT_EQ(inputs[4]["f"].get<int>(), inputs[3]["f"].get<int>() + 1);
    std::filesystem::remove(script);
}

}  // namespace
