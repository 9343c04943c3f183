/*
 * Checks how argument lists become Options, without starting the program. Each test hands its
 * words to Parse, which adds the program name and calls ParseCommandLine. Accepted lists are
 * judged by the fields they fill, refused ones by a false result together with a message.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace snapjaw {
namespace {

// The list is taken by value, so adding the program name in the place of argv[0] leaves the
// caller's list as it was.
bool Parse(std::vector<const char*> args, Options& options, std::string& error) {
    args.insert(args.begin(), "snapjaw");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(CommandLine, ReadsEveryOption) {
    Options options;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--frames", "60", "--scene", "Game", "--input", "in.jsonl", "--trace", "-",
                       "--prefs", "p.db", "--set", "LevelNumber=99", "--set", "name=a=b", "--dump", "d.json",
                       "--at", "2.5", "--size", "720x1280"},
                      options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 60);
    EXPECT_EQ(options.scene, "Game");
    EXPECT_EQ(options.inputFile, "in.jsonl");
    EXPECT_EQ(options.traceFile, "-");
    EXPECT_EQ(options.prefsFile, "p.db");
    // Repeated --set options add up in the order given, and each splits at its first equals sign:
    // "name=a=b" gives the key "name" and the value "a=b". The size is asserted because the next
    // lines index the list.
    ASSERT_EQ(options.sets.size(), 2u);
    EXPECT_EQ(options.sets[0], (std::pair<std::string, std::string>{"LevelNumber", "99"}));
    EXPECT_EQ(options.sets[1], (std::pair<std::string, std::string>{"name", "a=b"}));
    EXPECT_EQ(options.dumpFile, "d.json");
    EXPECT_DOUBLE_EQ(options.at, 2.5);
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
}

TEST(CommandLine, AScreenshotIsTakenInTheWindowAtTheGivenMoment) {
    Options options;
    std::string error;
    ASSERT_TRUE(Parse({"--screenshot", "s.png", "--at", "3"}, options, error)) << error;
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.screenshotFile, "s.png");
    EXPECT_DOUBLE_EQ(options.at, 3.0);
}

TEST(CommandLine, RefusesBadArguments) {
    // Some entries are well formed but clash or lack a partner: --frames with --seconds, --fresh
    // with --prefs, --dump without --at. "nan" has its own entry because comparisons with it are
    // false, so a plain test for negative values would let it through.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "0"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--frames", "5", "--seconds", "1"},
        {"--fresh", "--prefs", "p.db"},
        {"--set", "novalue"},
        {"--set", "=5"},
        {"--dump", "d.json"},
        {"--at", "1"},
        {"--size", "540"},
        {"--size", "10x10"},
        {"--size", "540x960x2"},
        {"--screenshot", "s.png"},
        {"--headless", "--screenshot", "s.png", "--at", "1"},
    };
    for (auto& args : bad) {
        // New objects each round keep a message from an earlier case from satisfying the check for
        // a non-empty error.
        Options options;
        std::string error;
        EXPECT_FALSE(Parse(args, options, error)) << args.front();
        EXPECT_FALSE(error.empty()) << args.front();
    }
}

}  // namespace
}  // namespace snapjaw
