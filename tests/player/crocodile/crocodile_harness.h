#pragma once
// The shipped game scene on the engine host of a headless run: scripted
// taps and a finger the test moves on a 1080 x 1920 screen. Frames last one
// physics step (0.02 s), so "the next step" is "the next frame".
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "player/character_controller.h"
#include "player/segments/pick_counter.h"
#include "player/segments/skin_joint_mechanic.h"
#include "tests/game_flow/shipped_scene_harness.h"
#include "tests/platform/ui/ui_harness.h"

namespace croctest {

class CrocodileSceneTest : public flowtest::ShippedSceneTest {
protected:
    static constexpr double kFrame = 0.02;

    CrocodileSceneTest();

    /// Loads the game scene and runs its first frames, up to the home screen.
    void OpenGame();
    /// OpenGame, then the start control's tap, as a player starts a level.
    void StartLevel();
    void Frames(int count);
    /// Frames until `seconds` have passed (rounded to whole frames).
    void FramesFor(double seconds);

    engine::GameObject& Crocodile() const;
    KESTRAVO::CharacterController3::CharacterController& Controller() const;
    SkinJointSystem::SkinJointMechanic& Body() const;
    PickCounter& Counter() const;
    engine::Vector3 Position() const { return Crocodile().transform().position(); }
    /// The trace's state changes and hub raises so far, in order: "state Fail",
    /// "onPlayerDeath []", "onPlayerLevelUpdate [0]".
    std::vector<std::string> StatesAndHubEvents();

    uitest::Finger* finger = nullptr;
};

}  // namespace croctest
