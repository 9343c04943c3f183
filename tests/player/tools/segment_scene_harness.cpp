/*
 * Drives the loaded scene by writing taps and keys as one-line input scripts, handing each to the
 * host's input and stepping the frames it needs.
 */
#include "tests/player/tools/segment_scene_harness.h"

#include <memory>

#include "platform/core/scene.h"
#include "platform/input/scripted_input.h"

namespace toolstest {

SegmentSceneTest::SegmentSceneTest() {
    LoadScene("SegmentTest");
    Step();  // the scene's first frame
}

SegmentSceneTest::~SegmentSceneTest() {
    EXPECT_EQ(engine.assets().errorCount(), 0u) << "a shipped file has bad pieces (see the log)";
}

void SegmentSceneTest::Script(const std::string& fields, int frames) {
    auto script = std::make_unique<engine::ScriptedInput>();
    std::string error;
    // Due 1 ms from now on the unscaled clock, which the next frame of 1/30 s passes.
    const double at = engine.time().unscaledTime + 0.001;
    ASSERT_TRUE(script->Parse("{\"t\":" + std::to_string(at) + "," + fields + "}\n", "script", error)) << error;
    // Ownership moves to the input on the next line; this pointer is kept to read the failures
    // after the frames.
    engine::ScriptedInput* raw = script.get();
    host.input().AddSource(std::move(script));
    Step(frames);
    EXPECT_EQ(raw->failures(), 0) << fields;
}

void SegmentSceneTest::TapAt(float x, float y) {
    Script("\"op\":\"tap\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y), 3);
}

void SegmentSceneTest::Press(const std::string& key) { Script("\"op\":\"key\",\"key\":\"" + key + "\"", 1); }

}  // namespace toolstest
