/*
 * Plays scripted pointer and key events through an engine host and checks on which frame each one
 * shows up. A script is parsed into a source, the source is handed to the input system, and the
 * engine is stepped by 0.1 s at a time while the static Input queries are sampled after each step.
 * The parser test at the end needs no engine: it feeds malformed lines to Parse and looks for the
 * expected text in the error.
 */
#include "platform/input/input_system.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/host/engine_host.h"
#include "platform/input/scripted_input.h"

namespace engine {
namespace {

struct Frame {
    bool down, held, up;
    float x;
};

class ScriptedInputTest : public ::testing::Test {
protected:
    // The width of 1000 makes normalised x easy to follow in pixels: 0.25 in a script becomes 250
    // and 0.75 becomes 750.
    EngineHost host{HostSetup("assets", 1000, 2000)};
    Engine& running = host.engine();
    InputSystem& input = host.input();

    // The resolver is static and outlives the fixture, so one set by a test would still answer in
    // the next test if it stayed in place.
    void TearDown() override { ScriptedInput::SetTargetResolver(nullptr); }

    // Entry i of the result is the state seen after step i. A parse failure is recorded without
    // ending the run, because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    std::vector<Frame> Play(const std::string& script, int frames) {
        auto source = std::make_unique<ScriptedInput>();
        std::string error;
        EXPECT_TRUE(source->Parse(script, "test.jsonl", error)) << error;
        input.AddSource(std::move(source));
        std::vector<Frame> seen;
        for (int i = 0; i < frames; ++i) {
            running.Frame(0.1);
            seen.push_back({Input::PointerDown(), Input::PointerHeld(), Input::PointerUp(), Input::PointerPosition().x});
        }
        return seen;
    }
};

TEST_F(ScriptedInputTest, EventsArriveOnTheFrameTheirTimeIsReachedInPixels) {
    auto seen = Play(R"({"t":0.2,"op":"down","x":0.25,"y":0.5}
{"t":0.3,"op":"move","x":0.75,"y":0.5}
{"t":0.5,"op":"up","x":0.75,"y":0.5})",
                     7);
    // Frames run at t = 0, 0.1, 0.2, ...
    EXPECT_FALSE(seen[1].held);
    // The press edge and the held state begin on the same frame; on the next one the edge is gone
    // and held remains.
    EXPECT_TRUE(seen[2].down && seen[2].held);
    EXPECT_FLOAT_EQ(seen[2].x, 250.0f);
    EXPECT_TRUE(!seen[3].down && seen[3].held);
    EXPECT_FLOAT_EQ(seen[3].x, 750.0f);
    EXPECT_TRUE(seen[5].up && !seen[5].held);
    EXPECT_FALSE(seen[6].up);
}

TEST_F(ScriptedInputTest, TapAndSameFrameEdgesSpreadOverTwoFrames) {
    auto seen = Play(R"({"t":0.1,"op":"tap","x":0.5,"y":0.5}
{"t":0.4,"op":"down","x":0.1,"y":0.5}
{"t":0.4,"op":"up","x":0.1,"y":0.5})",
                     7);
    // One tap line yields two edges: the press on the frame of its time, the release one frame
    // later.
    EXPECT_TRUE(seen[1].down && seen[1].held && !seen[1].up);
    EXPECT_TRUE(seen[2].up && !seen[2].down);
    // Both events are due at 0.4, but a press and a release in one frame would hide the press from
    // code that polls held, so the release moves to frame 5.
    EXPECT_TRUE(seen[4].down);
    EXPECT_TRUE(seen[5].up);
}

TEST_F(ScriptedInputTest, TapAtATargetUsesTheResolverAndReportsUnknownPaths) {
    ScriptedInput::SetTargetResolver([](const std::string& path, Vector2& pixels, std::string& error) {
        if (path != "Canvas/Button") {
            error = "no such UI object";
            return false;
        }
        // The resolver answers in pixels, so 300 arrives as it is and is not scaled by the screen
        // width.
        pixels = Vector2(300, 400);
        return true;
    });
    // The capture starts before playback because an unknown path passes Parse and is only reported
    // when its event comes due, with the line number of the script.
    LogCapture log;
    auto seen = Play(R"({"t":0.0,"op":"tap","at":"Canvas/Button"}
{"t":0.2,"op":"tap","at":"Canvas/Missing"})",
                     4);
    EXPECT_TRUE(seen[0].down);
    EXPECT_FLOAT_EQ(seen[0].x, 300.0f);
    EXPECT_FALSE(seen[2].down);
    EXPECT_TRUE(log.Contains("test.jsonl:2: cannot tap \"Canvas/Missing\": no such UI object"));
}

TEST_F(ScriptedInputTest, KeysGoDownForOneFrameAndARepeatWaitsForTheNext) {
    auto source = std::make_unique<ScriptedInput>();
    std::string error;
    ASSERT_TRUE(source->Parse(R"({"t":0.1,"op":"key","key":"Escape"}
{"t":0.1,"op":"key","key":"Escape"}
{"t":0.1,"op":"key","key":"Alpha7"}
{"t":0.1,"op":"tap","x":0.5,"y":0.5})",
                              "keys.jsonl", error))
        << error;
    input.AddSource(std::move(source));
    std::vector<std::vector<KeyCode>> seen;
    std::vector<bool> escape, pressed;
    for (int i = 0; i < 5; ++i) {
        running.Frame(0.1);
        seen.push_back(input.keysDown());
        escape.push_back(Input::GetKeyDown(KeyCode::Escape));
        pressed.push_back(Input::PointerDown());
    }
    // The second Escape waits a frame, and what was queued behind it too.
    EXPECT_EQ(seen[1], std::vector<KeyCode>{KeyCode::Escape});
    // The queue keeps its order: frame 2 takes the second Escape, then Alpha7, then the tap, since
    // none of these repeats a key already down in that frame.
    EXPECT_EQ(seen[2], (std::vector<KeyCode>{KeyCode::Escape, KeyCode::Alpha7}));
    EXPECT_EQ(escape, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(pressed, (std::vector<bool>{false, false, true, false, false}));
}

TEST(ScriptedInputParse, BadLinesNameTheLineAndTheReason) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "test.jsonl:1: not a JSON object"},
        {R"({"op":"down","x":0,"y":0})", "\"t\" must be"},
        {R"({"t":-1,"op":"down","x":0,"y":0})", "\"t\" must be"},
        {R"({"t":0,"op":"wiggle","x":0,"y":0})", "unknown op \"wiggle\""},
        {R"({"t":0,"op":"down","x":2,"y":0})", "\"x\" must be within 0..1"},
        {R"({"t":0,"op":"down","x":0})", "\"y\" must be a number"},
        {R"({"t":0,"op":"down","at":"A"})", "\"at\" names the target of a tap only"},
        {R"({"t":0,"op":"tap","x":0,"y":0,"speed":3})", "unknown key \"speed\""},
        {"\n\n{\"t\":0}", "test.jsonl:3:"},
        {R"({"t":0,"op":"key","key":"F13"})", "unknown key name \"F13\""},
        {R"({"t":0,"op":"key"})", "\"key\" must be the name of a key"},
        {R"({"t":0,"op":"key","key":"A","x":0.5})", "\"x\" belongs to pointer events"},
        {R"({"t":0,"op":"down","x":0,"y":0,"key":"A"})", "\"key\" names the key of a key event only"},
    };
    for (auto& [text, expected] : cases) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.Parse(text, "test.jsonl", error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

}  // namespace
}  // namespace engine
