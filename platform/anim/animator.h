#pragma once
// Plays an animator controller (animator_controller.h) on the transforms
// below its object. Parameters are set by name or by id (StringToHash, so
// game code can compute its ids once); each animator has its own values,
// starting at the controller's defaults.
//
// It moves only at the Animate part of the frame, stepped by AnimatorSystem
// in the order the animators woke, by the scaled frame time times `speed`.
// A disabled animator, or one on an inactive object, keeps its pose and
// makes no transition; parameters may still be set. On each step, per layer:
//   - the first step after start (or Rebind) enters the layer's machine
//     through its entry and shows that state at time 0;
//   - a Play asked for since the last step switches to that state at time 0;
//   - during a cross-fade both states play on and no transition is checked;
//   - otherwise the state's time advances, then the any-state transitions and
//     the state's own are checked in file order and the first that holds
//     fires (one transition per layer per step); the triggers it tested are
//     consumed.
// When a transition fires the state changes at once; the cross-fade only
// blends the two poses over its duration. Behaviours are told, in order:
// OnStateExit (old state), OnStateMachineExit (machines left, innermost
// first), OnStateMachineEnter (machines entered, outermost first; entry
// transitions are checked after it, so it may set the parameters they test),
// OnStateEnter (new state). A state's own behaviours hear it first, then
// those of the machines around it, innermost first.
// The pose: each layer samples its state (blended with the state it fades
// from); what a state does not animate takes the rest pose, the local values
// the transforms had when the animator bound them. Later layers override by
// their weight. Values are written to the bound transforms every step.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"

namespace engine {

class GameObject;

class Animator final : public Component {
public:
    Animator() = default;
    ~Animator() override;

    Ref<AnimatorController> controller;
    /// Playback multiplier; 0 (or below) freezes time.
    float speed = 1.0f;

    /// The id of a parameter, state or machine name.
    static int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    // Parameters. An unknown name or id, or one of another type, is reported
    // once per animator and name; getters then answer false / 0.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name);
    bool GetBool(int id);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name);
    int GetInteger(int id);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name);
    float GetFloat(int id);

    int layerCount() const;
    /// The base layer always counts fully, whatever its weight says.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    /// The current state; empty (hash 0) before the layer's first step.
    const std::string& currentStateName(int layer = 0) const;
    int currentStateHash(int layer = 0) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    /// Switches to `stateName` at time 0 on the next step, without a
    /// cross-fade; layer -1 means the first layer that has such a state.
    void Play(std::string_view stateName, int layer = -1);
    /// Finds the animated transforms again (the rest pose of an object newly
    /// found is its current local values; one bound before keeps its rest
    /// pose) and starts every layer over at its entry on the next step, as
    /// on the first one: behaviours hear the entry, not an exit. Parameters
    /// keep their values.
    void Rebind();

    /// One step of `deltaTime` scaled seconds (before `speed`); AnimatorSystem calls it.
    void Step(float deltaTime);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct PoseValue {
        Vector3 vector;
        Quaternion rotation;
    };
    struct LayerRun {
        bool entered = false;
        int state = -1;
        double time = 0.0;  // clip seconds in the state (state speed applied)
        int fadeFrom = -1;  // state fading out, -1 when not fading
        double fadeFromTime = 0.0;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        int pendingPlay = -1;
        float weight = 1.0f;
    };

    /// Takes up the controller when it changed (not while stepping).
    void Refresh();
    void Bind();
    AnimatorValue* Parameter(int id, std::string_view name, AnimatorParameterType type);
    void Report(std::vector<int>& reported, int id, const std::string& text);
    std::string Who() const;

    void StepLayer(int layer, float deltaTime);
    const AnimatorTransition* Choose(int layer, double before, double after) const;
    bool Holds(const AnimatorTransition& transition) const;
    void Consume(const AnimatorTransition& transition);
    void Fire(int layer, AnimatorTarget target, float duration);
    void EnterMachines(int layer, int machine, int stopAt);
    int ResolveEntry(int layer, int machine);
    bool Within(int layer, int state, const AnimatorTarget& target) const;
    AnimatorStateInfo InfoOf(int layer, int state, double time) const;

    void NotifyStateEnter(int layer, int state);
    void NotifyStateExit(int layer, int state);
    void NotifyMachineEnter(int layer, int machine);
    void NotifyMachineExit(int layer, int machine);

    void EvaluatePose();
    void SampleState(const AnimatorLayer& layer, int state, double time, std::vector<PoseValue>& out) const;
    void Blend(std::vector<PoseValue>& into, const std::vector<PoseValue>& with, const std::vector<int>& channels,
               float weight) const;
    void WritePose();

    Ref<AnimatorController> taken;  // the controller `graph` came from
    const AnimatorGraph* graph = nullptr;
    std::vector<AnimatorValue> values;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    std::vector<LayerRun> layers;
    std::vector<Ref<GameObject>> targets;  // per graph path
    std::vector<PoseValue> rest, pose, sampled, fading;  // per graph channel
    std::vector<int> reportedParameters;
    std::vector<int> reportedStates;
    bool bound = false;
    bool restartPending = false;
    bool stepping = false;
};

}  // namespace engine
