/*
 * Drives the shipped game scene in fixed frames for the crocodile tests, hands out its live
 * components, and turns the run's trace into comparable text. A test opens the game or starts a
 * level first; only then do the accessors have a crocodile to find. They search on each call and
 * keep nothing, so they stay valid across scene loads.
 */
#include "tests/player/crocodile/crocodile_harness.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

namespace croctest {

CrocodileSceneTest::CrocodileSceneTest() {
    auto source = std::make_unique<uitest::Finger>();
    // Taken before the move, which empties the unique_ptr; the host's input then owns the finger
    // and the fixture only borrows it.
    finger = source.get();
    host.input().AddSource(std::move(source));
}

void CrocodileSceneTest::OpenGame() {
    LoadScene("Game");
    Frames(2);  // the first frame's hooks: the shop announces its values, the state becomes Home
    ASSERT_TRUE(Shown("Canvas/Home"));
    ASSERT_NE(Object("Crocodile"), nullptr);
}

void CrocodileSceneTest::StartLevel() {
    OpenGame();
    Tap("Canvas/Home/StartButton");
    ASSERT_TRUE(Shown("Canvas/Gameplay"));
}

void CrocodileSceneTest::Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
}

// Rounding keeps a quotient just under a whole number from losing a frame: 4.9 s is 245 frames.
void CrocodileSceneTest::FramesFor(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

engine::GameObject& CrocodileSceneTest::Crocodile() const { return *Object("Crocodile"); }

KESTRAVO::CharacterController3::CharacterController& CrocodileSceneTest::Controller() const {
    return *Crocodile().GetComponent<KESTRAVO::CharacterController3::CharacterController>();
}

SkinJointSystem::SkinJointMechanic& CrocodileSceneTest::Body() const {
    return *Crocodile().GetComponent<SkinJointSystem::SkinJointMechanic>();
}

PickCounter& CrocodileSceneTest::Counter() const { return *Crocodile().GetComponent<PickCounter>(); }

std::vector<std::string> CrocodileSceneTest::StatesAndHubEvents() {
    std::vector<std::string> lines;
    std::FILE* file = services.traceFile;
    if (!file) return lines;
    std::fflush(file);
    std::rewind(file);
    // A trace line has to fit in 4095 characters, since a partial line would not parse.
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, file)) {
        const nlohmann::json line = nlohmann::json::parse(buffer);
        if (line["k"] == "state") lines.push_back("state " + line["state"].get<std::string>());
        if (line["k"] == "hub") lines.push_back(line["event"].get<std::string>() + " " + line["args"].dump());
    }
    // Back to the end, so that later trace lines are appended after those just read.
    std::fseek(file, 0, SEEK_END);
    return lines;
}

}  // namespace croctest
