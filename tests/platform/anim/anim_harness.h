#pragma once
// Shared set-up of the animation tests: an engine host whose assets are the
// test fixtures, frames of 1/8 s (times add up exactly in
// binary), a crocodile-shaped object tree, controllers written inline into a
// scratch folder, and two registered behaviours: a recorder that writes every
// call it gets into one event list, and a dancer that picks DanceIndex 0, 1,
// 0, ... each time its machine is entered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/asset.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/host/engine_host.h"

namespace animtest {

/// "legs: enter Stand", "dance: machine enter Dance", ... in call order.
std::vector<std::string>& Events();

class Recorder : public engine::StateMachineBehaviour {
public:
    std::string label;  // the animator's object name when empty
    std::string Label(const engine::Animator& animator) const;
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& info, int) override;
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& info, int) override;
    void OnStateMachineEnter(engine::Animator&, int machine) override;
    void OnStateMachineExit(engine::Animator&, int machine) override;
};

class Dancer : public engine::StateMachineBehaviour {
public:
    int entries = 0;
    void OnStateMachineEnter(engine::Animator& animator, int machine) override;
};

class AnimTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;

    AnimTest();
    ~AnimTest() override;

    void Frames(int count = 1);
    /// "Croc" with Head/Jaw (resting at (0, 1, 2)) and LegFL/Knee (turned
    /// 10 degrees about y) below it.
    engine::GameObject& MakeCrocodile(const std::string& name = "Croc");
    engine::Animator& AddAnimator(engine::GameObject& object, engine::AnimatorController* controller);
    /// The fixture controller tests/fixtures/anim/example.json.
    engine::AnimatorController* Example();
    /// Writes `text` as "<name>.json" into the scratch folder and loads it.
    engine::AnimatorController* Inline(const std::string& name, const std::string& text);
    const std::string& scratchFolder() const { return folder; }

    engine::EngineHost host{engine::HostSetup(SNAPJAW_FIXTURES)};
    engine::Engine& running = host.engine();
    std::string folder;
    std::unique_ptr<engine::AssetDatabase> scratch;
};

/// The state, machine or layer name of the test controllers whose hash is `hash`, else the number.
std::string NameOf(int hash);

}  // namespace animtest
