#pragma once
// An animator controller: parameters, clips and layered state machines, read
// from a JSON data file (by convention under assets/animators/) and shared by
// every animator that names it. Loaded like any data asset: an Animator field
// {"controller": {"asset": "animators/jaw"}} or Resources::Load.
//
//   { "type": "AnimatorController",
//     "parameters": [ { "name": "OpenMouth", "type": "trigger" },
//                     { "name": "isRunner", "type": "bool", "default": true },
//                     { "name": "DanceIndex", "type": "int" },
//                     { "name": "Value", "type": "float", "default": 0.5 } ],
//     "clips": {
//       "Open": { "length": 0.25, "loop": false, "curves": [
//         { "path": "Jaw", "property": "localRotation", "interpolation": "smooth",
//           "keys": [ [0, 0, 0, 0], [0.25, -35, 0, 0] ] } ] } },
//     "layers": [
//       { "name": "Base", "entry": "Closed",
//         "anyState": [ { "to": "Chew", "conditions": [ { "parameter": "Chew" } ] } ],
//         "states": [
//           { "name": "Closed", "clip": "Closed", "speed": 1, "loop": true,
//             "behaviours": [ { "type": "SomeBehaviour", "someField": 2 } ],
//             "transitions": [ { "to": "Open", "duration": 0.1,
//                                "conditions": [ { "parameter": "OpenMouth" } ] } ] },
//           { "name": "Chew", "clip": "Chew",
//             "transitions": [ { "to": "Closed", "exitTime": 1 } ] } ],
//         "machines": [
//           { "name": "Dance", "entry": "Dance0", "behaviours": [ { "type": "Dancer" } ],
//             "entryTransitions": [ { "to": "Dance1", "conditions": [
//               { "parameter": "DanceIndex", "mode": "equals", "value": 1 } ] } ],
//             "states": [ ... ], "machines": [ ... ] } ] } ] }
//
// parameters: "type" is trigger, bool, int or float; "default" is false / 0
//   when left out (triggers have none).
// clips: name -> clip. "length" in seconds (default: the latest key time, or
//   1 when every key is at 0); "loop" (default false). A curve has "path"
//   (relative to the animator's object, "" = the object), "property"
//   (localPosition, localRotation in Euler degrees, localScale),
//   "interpolation" (linear or smooth, the default) and "keys", each
//   [time, x, y, z] with times increasing inside [0, length].
// layers: the first is the base; each later one overrides what it animates by
//   its "weight" (0..1, default 1; the base always counts fully). A layer is
//   a state machine with "name", "entry" (a state or machine directly inside
//   it; default the first state), "entryTransitions" (conditions only,
//   checked in order whenever the machine is entered through its entry; the
//   first that holds picks, else "entry"), "states", nested "machines" (the
//   same keys, without "weight" and "anyState"), "behaviours", and "anyState"
//   (transitions checked from every state of the layer before the state's
//   own). State and machine names are unique within a layer.
// state: "name", "clip" (none: a still pose whose loop lasts 1 s), "speed"
//   (>= 0, default 1), "loop" (default: the clip's), "transitions" (checked in
//   order), "behaviours".
// transition: "to" a state, or a machine (entered through its entry; the
//   layer's own name starts it over); "conditions" (all must hold); "exitTime"
//   (normalized time the state must reach first; a looping state passes
//   exitTime + n once per loop and may leave only at those moments, a state
//   that stops at its end may leave any time after); a transition without an
//   exit time needs a condition. "duration": cross-fade seconds of animator
//   time (default 0).
//   "canTransitionToSelf" (any-state only, default false): fire even when
//   the layer already is in the target.
// condition: { "parameter": name, "mode": m, "value": v }. Triggers: mode
//   "set" (the default); bools: "true" or "false"; ints and floats: "greater",
//   "less", "equals" or "notEquals" with a number "value" (an integer for
//   ints).
// behaviour: { "type": a name registered with RegisterBehaviour, then its
//   fields }.
//
// The file's parts are linked when the first animator takes the controller;
// each bad piece (unknown parameter, state, clip or behaviour, bad curve,
// wrong value) is reported once then as "file: /json/pointer: reason" and
// skipped: a transition with a bad condition never fires, a bad curve
// animates nothing, a layer without a usable state is left out.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/animation_clip.h"
#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/asset.h"
#include "platform/core/field_codec.h"

namespace engine {

/// The id of a parameter, state or machine name (32-bit FNV-1a).
int AnimatorNameHash(std::string_view name);

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
/// "float", "int", "bool" or "trigger", as the file writes them.
const char* AnimatorParameterTypeName(AnimatorParameterType type);

/// One parameter value; which member counts depends on the parameter's type.
struct AnimatorValue {
    float number = 0.0f;
    int integer = 0;
    bool flag = false;  // bools and triggers
};

struct AnimatorParameter {
    std::string name;
    int id = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    AnimatorValue defaultValue;
};

enum class ConditionMode { Set, True, False, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
    int parameter = 0;  // index into AnimatorGraph::parameters
    ConditionMode mode = ConditionMode::Set;
    AnimatorValue threshold;
};

/// A state, or a machine entered through its entry.
struct AnimatorTarget {
    int state = -1;
    int machine = -1;
};

struct AnimatorTransition {
    AnimatorTarget target;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    int id = 0;
    int machine = 0;  // the machine directly holding it
    int clip = -1;    // index into AnimatorGraph::clips, -1 for none
    float speed = 1.0f;
    bool loop = false;
    float length = 1.0f;  // seconds of one loop: the clip's, or 1
    std::vector<AnimatorTransition> transitions;
    std::vector<int> behaviours;  // indices into AnimatorGraph::behaviours
};

struct AnimatorMachine {
    std::string name;
    int id = 0;
    int parent = -1;  // -1 for the layer itself
    int depth = 0;
    AnimatorTarget entry;
    std::vector<AnimatorTransition> entryTransitions;
    std::vector<int> behaviours;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    std::vector<AnimatorState> states;
    std::vector<AnimatorMachine> machines;  // [0] is the layer's own machine
    std::vector<AnimatorTransition> anyState;
    std::vector<int> channels;  // every channel some state of the layer animates
};

/// One animated property of one bound transform.
struct AnimatorChannel {
    int path = 0;  // index into AnimatorGraph::paths
    AnimatedProperty property = AnimatedProperty::LocalPosition;
};

struct BehaviourAttachment {
    const TypeInfo* type = nullptr;
    const StateMachineBehaviours::Kind* kind = nullptr;
    std::unique_ptr<StateMachineBehaviour> prototype;  // holds the fields read from the file

    /// A fresh instance with the prototype's fields.
    std::unique_ptr<StateMachineBehaviour> Instantiate() const;
};

/// A controller file once linked: every name resolved to an index.
struct AnimatorGraph {
    std::string file;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<std::string> paths;
    std::vector<AnimatorChannel> channels;
    std::vector<AnimatorLayer> layers;
    std::vector<BehaviourAttachment> behaviours;

    /// Index of the parameter with that id, -1 when there is none.
    int FindParameter(int id) const;
    const AnimationClip* FindClip(std::string_view name) const;
};

/// A part of a controller file kept as written until the file is linked.
struct ControllerSection {
    nlohmann::json value;
    bool present = false;
};

template <>
struct Codec<ControllerSection> {
    static void Read(ControllerSection& field, const nlohmann::json& value, ReadContext&, const std::string&) {
        field.value = value;
        field.present = true;
    }
    static nlohmann::json Write(const ControllerSection& field, WriteContext&) { return field.value; }
    static void Copy(const ControllerSection& source, ControllerSection& target, CopyContext&) { target = source; }
};

class AnimatorController : public Asset {
public:
    ControllerSection parameters;
    ControllerSection clips;
    ControllerSection layers;

    /// The linked form, made on the first call (which reports the file's
    /// problems); lives as long as the asset.
    const AnimatorGraph& graph();

private:
    std::unique_ptr<AnimatorGraph> linked;
};

}  // namespace engine
