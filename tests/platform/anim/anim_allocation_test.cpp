// Animators step every frame: once warm, frames with triggers, cross-fades,
// machines entered and told to behaviours, and animators switched off and on
// allocate nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/host/engine_host.h"
#include "tests/utilities/base/allocation_counter.h"

namespace {

using namespace engine;

// Counts machine entries over the whole crowd. Its parity chooses the next step state, and the
// test compares it before and after the counted frames to prove that machines really were entered.
int machineEntries = 0;

class Picker : public StateMachineBehaviour {
public:
    // The counter is shared, so successive entries alternate between Pick 0 and 1 whichever
    // animator makes them. Pick 1 satisfies the entry transition to StepB; with 0 the machine
    // falls to StepA.
    void OnStateMachineEnter(Animator& animator, int) override { animator.SetInteger("Pick", machineEntries++ % 2); }
};
// The comma expression exists for its side effect: the type name is registered during static
// initialisation, before a test builds a controller that names it.
const bool registered = (RegisterBehaviour<Picker>("AnimAllocationPicker"), true);

// The asset database takes ownership of the controller, so the caller must not free the returned
// reference.
AnimatorController& MakeController(Engine& running) {
    // Both step states lead back to their own machine at exit time 1, so it is entered again and
    // again while Walk holds. StepA switches at once and StepB fades over 0.1 s, which covers both
    // kinds of transition.
    const nlohmann::json file = nlohmann::json::parse(R"({
      "parameters": [ { "name": "Open", "type": "trigger" }, { "name": "Close", "type": "trigger" },
                      { "name": "Walk", "type": "bool" }, { "name": "Pick", "type": "int" } ],
      "clips": {
        "Closed": { "curves": [ { "path": "Jaw", "property": "localRotation", "keys": [[0, 0, 0, 0]] } ] },
        "Open": { "length": 0.2, "curves": [
          { "path": "Jaw", "property": "localRotation", "keys": [[0, 0, 0, 0], [0.2, -30, 0, 0]] },
          { "path": "Jaw", "property": "localPosition", "interpolation": "linear", "keys": [[0, 0, 0, 0], [0.2, 0, 0, 1]] } ] },
        "Step": { "length": 0.5, "loop": true, "curves": [
          { "path": "Leg", "property": "localRotation", "keys": [[0, 0, 0, 0], [0.25, 25, 0, 0], [0.5, 0, 0, 0]] },
          { "path": "", "property": "localScale", "keys": [[0, 1, 1, 1], [0.5, 1.1, 1, 1.1]] } ] } },
      "layers": [
        { "name": "Jaw", "states": [
            { "name": "Closed", "clip": "Closed",
              "transitions": [ { "to": "Opened", "duration": 0.1, "conditions": [ { "parameter": "Open" } ] } ] },
            { "name": "Opened", "clip": "Open",
              "transitions": [ { "to": "Closed", "duration": 0.1, "conditions": [ { "parameter": "Close" } ] } ] } ] },
        { "name": "Legs", "weight": 0.8,
          "states": [ { "name": "Stand",
              "transitions": [ { "to": "Steps", "conditions": [ { "parameter": "Walk", "mode": "true" } ] } ] } ],
          "anyState": [ { "to": "Stand", "duration": 0.05, "conditions": [ { "parameter": "Walk", "mode": "false" } ] } ],
          "machines": [ { "name": "Steps", "behaviours": [ { "type": "AnimAllocationPicker" } ],
              "entryTransitions": [ { "to": "StepB", "conditions": [ { "parameter": "Pick", "mode": "equals", "value": 1 } ] } ],
              "states": [
                { "name": "StepA", "clip": "Step", "transitions": [ { "to": "Steps", "exitTime": 1 } ] },
                { "name": "StepB", "clip": "Step", "speed": 1.5, "transitions": [ { "to": "Steps", "exitTime": 1, "duration": 0.1 } ] } ] } ] } ] })");
    auto controller = std::make_unique<AnimatorController>();
    controller->parameters = {file["parameters"], true};
    controller->clips = {file["clips"], true};
    controller->layers = {file["layers"], true};
    return static_cast<AnimatorController&>(*running.assets().Add("animators/allocation.json", std::move(controller)));
}

TEST(AnimatorAllocation, SteadyFramesAllocateNothing) {
    EngineHost host;
    Engine& running = host.engine();
    AnimatorController& controller = MakeController(running);
    std::vector<Animator*> crowd;
    for (int i = 0; i < 20; ++i) {
        GameObject& body = *GameObject::Create("Body");
        GameObject::Create("Jaw", &body.transform());
        GameObject::Create("Leg", &body.transform());
        Animator& animator = *body.AddComponent<Animator>();
        animator.controller = &controller;
        crowd.push_back(&animator);
    }
    // Open is set by hash and Close by name, so both forms of SetTrigger run inside the counted
    // frames.
    const int open = Animator::StringToHash("Open");
    const auto frame = [&](int i) {
        for (std::size_t a = 0; a < crowd.size(); ++a) {
            Animator& animator = *crowd[a];
            // The offset staggers the crowd: with 20 animators, each frame has two at phase 0 of
            // 10 and two at phase 5, so the work is spread instead of falling on the same frame.
            const int phase = i + static_cast<int>(a);
            if (phase % 10 == 0) animator.SetTrigger(open);
            if (phase % 10 == 5) animator.SetTrigger("Close");
            if (phase % 40 == 0) animator.SetBool("Walk", !animator.GetBool("Walk"));
            // Each animator is off for 10 frames out of 50, and its triggers and Walk changes keep
            // arriving meanwhile.
            if (phase % 50 == 20) animator.SetEnabled(false);
            if (phase % 50 == 30) animator.SetEnabled(true);
        }
        running.Frame(1.0 / 30.0);
    };
    // Warm-up must reach every path before counting starts. 120 consecutive phases hold two full
    // 50-frame switch-off cycles and three Walk toggles for each animator.
    for (int i = 0; i < 120; ++i) frame(i);
    const int entriesBefore = machineEntries;
    {
        CountAllocations counter;
        for (int i = 120; i < 420; ++i) frame(i);
        EXPECT_EQ(counter.count(), 0u);
    }
    // Without this, a crowd that never entered a machine would pass the zero count while proving
    // nothing about behaviours.
    EXPECT_GT(machineEntries, entriesBefore);
}

}  // namespace
