#pragma once
// A stretch of runner track as the crocodile meets it: the engine host of a
// headless run on the game's assets, with a finger; the registry with its hub and the game controller, the
// sound manager, a ground strip "TestGround" (x -3.5..3.5, z -10..190) and
// the shipped crocodile at the origin. Track pieces are the shipped templates, placed
// with Place. Frames last one physics step (0.02 s).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_flow/game_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/host/engine_host.h"
#include "player/character_controller.h"
#include "player/segments/pick_counter.h"
#include "player/segments/skin_joint_mechanic.h"
#include "tests/platform/ui/ui_harness.h"
#include "tests/support/game_services.h"

namespace tracktest {

class RunwayTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    RunwayTest();

    /// A copy of the template at `path` placed at `position`; `tune` may
    /// change it before it wakes.
    engine::GameObject& Place(const std::string& path, const engine::Vector3& position,
                              const std::function<void(engine::GameObject&)>& tune = {});
    /// Asks for a state, as the game's components do.
    static void RequestState(GameState state);
    /// Gameplay with the finger held down: the crocodile runs (8 units a second).
    void Run();
    /// Gameplay with the finger lifted again: the level is under way and the
    /// crocodile stands until the next touch.
    void StandInGameplay();
    void Frames(int count);
    /// Frames until `seconds` have passed (rounded to whole frames).
    void FramesFor(double seconds);

    engine::GameObject& Crocodile() const { return *crocodile; }
    KESTRAVO::CharacterController3::CharacterController& Controller() const;
    SkinJointSystem::SkinJointMechanic& Body() const;
    PickCounter& Counter() const;
    /// The crocodile's level set without an announcement, for a known start.
    void SetLevel(int level) const;
    engine::Collider& MainCollider() const;
    engine::Vector3 Position() const;
    int Segments() const { return static_cast<int>(Body().skinParts.size()); }

    /// The trace's state changes and hub raises so far, in order:
    /// "state Fail", "onPlayerDeath []", "onPlayerLevelUpdate [0]".
    std::vector<std::string> StatesAndHubEvents();
    /// One-shot clips played so far: "gate_right 1".
    std::vector<std::string> OneShots();
    /// Haptic pulses asked for so far: "peek".
    std::vector<std::string> Pulses();
    std::vector<nlohmann::json> Trace(const std::string& kind) { return services.Trace(kind); }

    testsupport::GameServices services;
    engine::EngineHost host{engine::HostSetup(SNAPJAW_ASSETS)};
    engine::Engine& engine = host.engine();
    uitest::Finger* finger = nullptr;

private:
    engine::GameObject* crocodile = nullptr;
};

}  // namespace tracktest
