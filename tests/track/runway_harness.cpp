/*
 * Builds a small running scene in the constructor and gives tests the means to drive it: state
 * requests, a finger and a fixed frame step. Nothing moves between calls, so a request or a touch
 * shows its effect only once frames have run. Placed objects are set up fully before they join the
 * scene, and the readers at the end turn trace entries into short strings so that a test can
 * compare whole lists in order.
 */
#include "tests/track/runway_harness.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game_flow/game_controller.h"
#include "game_flow/global_event_system.h"
#include "game_flow/refrence_manager.h"
#include "platform/core/object_cloner.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"

namespace tracktest {

namespace {
const engine::Vector2 kPress(540.0f, 700.0f);

// Position and `tune` are applied to a detached copy, and only Adopt brings it into the scene, so
// components wake with the tuned values. The reference is taken before the move, which leaves
// `copy` empty while the object itself stays where it is.
engine::GameObject& Spawn(engine::Engine& engine, const std::string& path, const engine::Vector3& position,
                          const std::function<void(engine::GameObject&)>& tune) {
    std::string error;
    engine::GameObject* source = engine.assets().LoadTemplate(path, error);
    EXPECT_NE(source, nullptr) << error;
    std::unique_ptr<engine::GameObject> copy = engine::CloneTree(*source);
    engine::GameObject& placed = *copy;
    placed.transform().SetLocalPosition(position);
    if (tune) tune(placed);
    engine.Adopt(std::move(copy), engine.EnsureActiveScene());
    return placed;
}
}  // namespace

RunwayTest::RunwayTest() {
    auto source = std::make_unique<uitest::Finger>();
    // The pointer is kept before ownership passes to the input; afterwards `source` is null and
    // `finger` merely refers to what the input owns.
    finger = source.get();
    host.input().AddSource(std::move(source));

    engine::GameObject* registryObject = engine::GameObject::Create("Registry");
    auto* hub = registryObject->AddComponent<GlobalEventSystem>();
    auto* registry = registryObject->AddComponent<RefrenceManager>();
    registry->globalEventSystem = hub;
    registryObject->AddComponent<GameController>();
    Spawn(engine, "prefabs/sound_manager.json", engine::Vector3(), {});
    engine::GameObject* ground = engine::GameObject::Create("TestGround");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    // Half the height of 1 above a centre at -0.5 puts the top face at y 0, the height at which
    // the crocodile is placed.
    box->SetCenter(engine::Vector3(0.0f, -0.5f, 90.0f));
    box->SetSize(engine::Vector3(7.0f, 1.0f, 200.0f));
    crocodile = &Spawn(engine, "prefabs/crocodile.json", engine::Vector3(), {});
    // Controller() reads through `crocodile`, so the registry entry can be filled only after the
    // line above has set it.
    registry->Slot<KESTRAVO::CharacterController3::CharacterController>() = &Controller();
    Frames(1);  // first frame: Home
}

engine::GameObject& RunwayTest::Place(const std::string& path, const engine::Vector3& position,
                                     const std::function<void(engine::GameObject&)>& tune) {
    return Spawn(engine, path, position, tune);
}

void RunwayTest::RequestState(GameState state) { GameController::changeGameState.Raise(state); }

void RunwayTest::Run() {
    RequestState(GameState::Gameplay);
    finger->Down(kPress);
    Frames(1);
}

void RunwayTest::StandInGameplay() {
    Run();
    finger->Up(kPress);
    FramesFor(0.3);  // the runner stops 0.2 s after the release
}

void RunwayTest::Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
}

// Rounding to the nearest keeps a quotient just under a whole number from losing a frame: 0.3 s
// gives 15 frames, while anything under 0.01 s gives none.
void RunwayTest::FramesFor(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

KESTRAVO::CharacterController3::CharacterController& RunwayTest::Controller() const {
    return *crocodile->GetComponent<KESTRAVO::CharacterController3::CharacterController>();
}

SkinJointSystem::SkinJointMechanic& RunwayTest::Body() const {
    return *crocodile->GetComponent<SkinJointSystem::SkinJointMechanic>();
}

PickCounter& RunwayTest::Counter() const { return *crocodile->GetComponent<PickCounter>(); }

void RunwayTest::SetLevel(int level) const { Counter().counter = level; }

engine::Collider& RunwayTest::MainCollider() const { return *Controller().mainCol; }

engine::Vector3 RunwayTest::Position() const { return crocodile->transform().position(); }

// Both kinds go into one list so that their order relative to each other survives. The arguments
// are dumped as JSON, which keeps a float's decimal: a heal of 10 reads "onHealPowerup [10.0]".
std::vector<std::string> RunwayTest::StatesAndHubEvents() {
    std::vector<std::string> lines;
    for (const nlohmann::json& line : services.Trace("", true)) {
        if (line["k"] == "state") lines.push_back("state " + line["state"].get<std::string>());
        if (line["k"] == "hub") lines.push_back(line["event"].get<std::string>() + " " + line["args"].dump());
    }
    return lines;
}

std::vector<std::string> RunwayTest::OneShots() {
    std::vector<std::string> lines;
    for (const nlohmann::json& line : services.Trace("sound"))
        if (line["op"] == "one_shot") {
            char volume[16];
            // %g drops trailing zeros, so 1.0 becomes "1" and 0.5 stays "0.5"; at six significant
            // digits the text fits the 16 characters.
            std::snprintf(volume, sizeof volume, "%g", line["volume"].get<double>());
            lines.push_back(line["clip"].get<std::string>() + " " + volume);
        }
    return lines;
}

std::vector<std::string> RunwayTest::Pulses() {
    std::vector<std::string> lines;
    for (const nlohmann::json& line : services.Trace("haptic"))
        if (line["op"] != "init") lines.push_back(line["op"].get<std::string>());
    return lines;
}

}  // namespace tracktest
