/*
 * Checks the publisher SDK's event log, its trace lines and the timing of its ready listener. Each
 * call is written to two places, a JSON-lines file and the engine trace, and the tests read both
 * back and compare them. Initialise only requests readiness; the listener runs during a later
 * engine frame, so the tests step the engine between calls. The log path can be empty or
 * unwritable, and the trace must be complete in both cases.
 */
#include "platform/packages/publisher_sdk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/host/engine_host.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "tests/support/game_services.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 30.0;

/// An engine host with its SDK, its trace in a temporary file and its event
/// log in a fresh folder.
class PublisherSdkTest : public ::testing::Test {
protected:
    PublisherSdkTest()
        : folder(std::filesystem::path(testing::TempDir()) /
                 ("snapjaw_sdk_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))),
          trace(std::tmpfile()) {
        // Clears what an earlier run may have left, since the log is appended to. The folder is
        // not created again here: writing the first event has to do that.
        std::filesystem::remove_all(folder);
        sdk.SetLogPath((folder / "analytics.jsonl").string());
        Trace::Open(trace);
    }
    ~PublisherSdkTest() override {
        // The host is a member and is destroyed after this body, so the trace is detached first
        // and nothing logged during its teardown can reach the closed file.
        Trace::Open(nullptr);
        std::fclose(trace);
        std::filesystem::remove_all(folder);
    }

    /// The sdk lines of the trace, as {"f", "op", "level"?}.
    std::vector<nlohmann::json> TraceLines() {
        std::vector<nlohmann::json> lines = testsupport::ReadTrace(trace, "sdk");
        for (nlohmann::json& line : lines)
            for (const char* key : {"t", "k"}) line.erase(key);
        return lines;
    }

    // Each line has to parse as JSON by itself. The time differs from run to run, so its presence
    // is checked and it is then removed to allow exact comparison.
    std::vector<nlohmann::json> FileLines(const std::filesystem::path& path) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(path);
        for (std::string text; std::getline(in, text);) {
            nlohmann::json line = nlohmann::json::parse(text);
            EXPECT_TRUE(line.contains("time")) << text;
            line.erase("time");
            lines.push_back(line);
        }
        return lines;
    }

    // Declared first because the two references below are bound to parts of it, and members are
    // initialised in declaration order.
    EngineHost host{HostSetup(SNAPJAW_FIXTURES)};
    Engine& engine = host.engine();
    PublisherSdk& sdk = host.sdk();
    std::filesystem::path folder;
    std::FILE* trace;
};

TEST_F(PublisherSdkTest, TheReadyListenerRunsOnALaterFrameAndEveryCallIsLoggedAndTraced) {
    // Uses up frame 0, so that the ready report can be told apart as coming on frame 1.
    engine.Frame(kFrame);
    int readyCalls = 0;
    std::int64_t readyFrame = -1;
    sdk.SetReadyListener([&] {
        ++readyCalls;
        readyFrame = Time::frameCount();
    });
    sdk.Initialise();
    EXPECT_EQ(readyCalls, 0) << "never inside Initialise";
    EXPECT_FALSE(sdk.isReady());
    sdk.NotifyLevelStarted(1);
    engine.Frame(kFrame);
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(readyFrame, 1) << "at the input step of the next frame";
    sdk.Initialise();  // once ready, ready stays; no second report
    sdk.NotifyLevelCompleted(1);
    // A level number too large for 32 bits, which must come through the file and the trace
    // unchanged.
    sdk.NotifyLevelFailed(12345678901LL);
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_EQ(readyCalls, 1);

    const std::vector<nlohmann::json> expected = {
        {{"op", "init"}},
        {{"op", "level_started"}, {"level", 1}},
        {{"op", "ready"}},
        {{"op", "init"}},
        {{"op", "level_completed"}, {"level", 1}},
        {{"op", "level_failed"}, {"level", 12345678901LL}},
    };
    EXPECT_EQ(FileLines(folder / "analytics.jsonl"), expected);
    std::vector<nlohmann::json> traced = TraceLines();
    ASSERT_EQ(traced.size(), expected.size());
    for (std::size_t i = 0; i < traced.size(); ++i) {
        // Calls made between frames carry the number of the frame to come: init, level_started and
        // ready have 1, and the three calls after that frame have 2.
        EXPECT_EQ(traced[i]["f"], i < 3 ? 1 : 2) << i;
        traced[i].erase("f");
    }
    EXPECT_EQ(traced, expected);

    // Another run appends to the same log.
    sdk.NotifyLevelStarted(2);
    EXPECT_EQ(FileLines(folder / "analytics.jsonl").size(), expected.size() + 1);
}

TEST_F(PublisherSdkTest, AListenerSetAfterReadyRunsOnTheNextFrameUnlessItsOwnerIsGone) {
    sdk.Initialise();
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    ASSERT_TRUE(sdk.isReady());

    struct Case {
        const char* name;
        bool destroyOwner;
        int calls;
    };
    for (const Case& c : {Case{"owner alive", false, 1}, Case{"owner destroyed", true, 0}}) {
        SCOPED_TRACE(c.name);
        GameObject* splash = GameObject::Create("Splash");
        int calls = 0;
        sdk.SetReadyListener([&calls] { ++calls; }, splash);
        EXPECT_EQ(calls, 0);
        // The owner goes after the listener is set but before the frame that would run it, so the
        // waiting call has to be dropped.
        if (c.destroyOwner) Object::Destroy(splash);
        engine.Frame(kFrame);
        // The second frame would expose a listener that runs more than once.
        engine.Frame(kFrame);
        EXPECT_EQ(calls, c.calls);
        if (!c.destroyOwner) Object::Destroy(splash);
    }
}

TEST_F(PublisherSdkTest, NoLogPathWritesNoFileAndAnUnwritableOneIsOneErrorLine) {
    sdk.SetLogPath("");
    sdk.Initialise();
    sdk.NotifyLevelStarted(3);
    EXPECT_FALSE(std::filesystem::exists(folder));
    // Two lines: init and level_started.
    EXPECT_EQ(TraceLines().size(), 2u) << "the trace does not depend on the file";

    std::filesystem::create_directories(folder);
    const std::filesystem::path blocked = folder / "blocked";
    // A regular file in the place of a directory makes the path impossible to create whatever the
    // user's permissions. The temporary stream closes at the end of the statement.
    std::ofstream(blocked) << "a file where the log's folder should be";
    sdk.SetLogPath((blocked / "analytics.jsonl").string());
    LogCapture log;
    sdk.NotifyLevelStarted(4);
    sdk.NotifyLevelCompleted(4);
    engine.Frame(kFrame);
    // Two events failed to be written, but only the first failure is logged.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find((blocked / "analytics.jsonl").string()), std::string::npos);
    // The two earlier lines, the two events with the blocked path, and the ready report from the
    // frame just run.
    EXPECT_EQ(TraceLines().size(), 5u);

    // Writable again: lines are written, and a later failure is reported again.
    sdk.SetLogPath((folder / "analytics.jsonl").string());
    sdk.NotifyLevelFailed(4);
    // Events that could not be written are not kept for later: the new file holds just the one
    // sent after the path changed.
    EXPECT_EQ(FileLines(folder / "analytics.jsonl"), (std::vector<nlohmann::json>{{{"op", "level_failed"}, {"level", 4}}}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(PublisherSdkPaths, TheEventLogSitsBesideTheStoredSettings) {
    EXPECT_EQ(AnalyticsLogBeside("/home/p/.local/share/snapjaw/settings.db"),
              "/home/p/.local/share/snapjaw/analytics.jsonl");
    // Without a directory in the settings path, the result is the bare file name.
    EXPECT_EQ(AnalyticsLogBeside("prefs.db"), "analytics.jsonl");
}

}  // namespace
}  // namespace engine
