#pragma once
// Scenarios of the crocodile's movement: a fixture that owns the engine
// host (assets root = the game's assets, so the behaviour files are the
// shipped ones) of a 1080 x 1920 screen whose input is a finger the test
// moves. Frames last one physics step (0.02 s), so "the next step" is "the
// next frame".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/host/engine_host.h"
#include "platform/physics/rigidbody.h"
#include "player/animation/animation_controller.h"
#include "player/behaviours/character_behaviour.h"
#include "player/game_dev_behaviour.h"
#include "tests/platform/ui/ui_harness.h"

namespace movetest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using KESTRAVO::CharacterController3::CharacterBehaviour;

/// The crocodile as the behaviours see it: a rigid body without gravity, the
/// host, a child "Visual" whose animator (the host's first) has the float
/// "Value" and the bool "Jump", and an AnimationController whose legs are two
/// more animators below.
struct Croc {
    GameObject* object = nullptr;
    engine::Animator* visual = nullptr;
    engine::Rigidbody* body = nullptr;
    GameDevUtils::GameDevBehaviour* host = nullptr;
    AnimationController* animation = nullptr;

    Vector3 position() const;
    /// Both leg animators are enabled.
    bool legsOn() const;
};

class MovementTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    MovementTest();
    ~MovementTest() override;

    void Step(int frames = 1);
    /// Frames until `seconds` have passed (rounded to whole frames).
    void Wait(double seconds);

    /// A shipped behaviour asset ("data/behaviours/swerve.json"); fails the
    /// test when it does not load or has another type.
    template <class T>
    T& Behaviour(const std::string& path) {
        T* typed = dynamic_cast<T*>(LoadAsset(path));
        EXPECT_NE(typed, nullptr) << path;
        return *typed;
    }

    /// Builds the crocodile at `at` and hands it to `behaviours` in order, as
    /// the controller does on its creation, and runs one frame (the host's
    /// first: the set-ups). `running` (if any) is then made the running one
    /// with control on, as when its phase begins.
    Croc MakeCroc(const Vector3& at, const std::vector<CharacterBehaviour*>& behaviours,
                  CharacterBehaviour* running = nullptr, bool kinematic = true);

    /// A button-sized raycast target at the screen's bottom left (0..200 px).
    void AddUIBlock();

    uitest::Finger* finger = nullptr;
    engine::EngineHost host{uitest::WithFinger(engine::HostSetup(SNAPJAW_ASSETS), finger)};
    engine::Engine& engine = host.engine();

private:
    engine::Asset* LoadAsset(const std::string& path);
    engine::AnimatorController* MakeVisualController();
    engine::AnimatorController* visualController = nullptr;  // owned by the engine's assets
};

}  // namespace movetest
