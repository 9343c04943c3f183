/*
 * Turns the three raw JSON sections of a controller into an AnimatorGraph in which names have
 * become indices. ReadController runs parameters, clips and layers in that order through one
 * Reader, because conditions look up parameters and states look up clips. A layer is read in two
 * passes: Collect gathers its machines and states into a Scope, then the link pass resolves
 * entries, transitions and behaviours, so a transition may name a state written further down. A
 * bad piece is added to `errors` under its JSON pointer, and reading goes on with the rest.
 */
#include "platform/anim/controller_reader.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

using nlohmann::json;

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

/// `pointer` + "/" + `key`, with the key escaped as JSON pointers want.
std::string Child(const std::string& pointer, std::string_view key) { return pointer + "/" + EscapePointerToken(key); }

// For array elements: Child("/layers", 0) gives "/layers/0". A literal 0 picks this overload too,
// since int to size_t is a standard conversion and beats building a string_view.
std::string Child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

// nullptr means the key is absent; a key holding JSON null still gives a pointer, so the callers'
// type checks report it. The pointer leads into `object` and holds only while that JSON stays
// unchanged.
const json* Member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

template <class E>
bool FromName(const std::vector<std::pair<const char*, E>>& names, const std::string& name, E& out) {
    for (auto& [text, value] : names)
        if (name == text) {
            out = value;
            return true;
        }
    return false;
}

// This table and the three below are filled during static initialisation, so linking a controller
// from another source file's static initialiser could find them still empty.
const std::vector<std::pair<const char*, AnimatorParameterType>> kParameterTypes = {
    {"float", AnimatorParameterType::Float},
    {"int", AnimatorParameterType::Int},
    {"bool", AnimatorParameterType::Bool},
    {"trigger", AnimatorParameterType::Trigger}};
const std::vector<std::pair<const char*, AnimatedProperty>> kProperties = {
    {"localPosition", AnimatedProperty::LocalPosition},
    {"localRotation", AnimatedProperty::LocalRotation},
    {"localScale", AnimatedProperty::LocalScale}};
const std::vector<std::pair<const char*, CurveInterpolation>> kInterpolations = {
    {"linear", CurveInterpolation::Linear}, {"smooth", CurveInterpolation::Smooth}};
const std::vector<std::pair<const char*, ConditionMode>> kModes = {
    {"set", ConditionMode::Set},         {"true", ConditionMode::True},      {"false", ConditionMode::False},
    {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},      {"equals", ConditionMode::Equals},
    {"notEquals", ConditionMode::NotEquals}};

// Int and float share the four comparing modes. They are accepted by exclusion, so a mode added to
// ConditionMode would pass for numbers until it is ruled out here.
bool ModeFits(ConditionMode mode, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return mode == ConditionMode::Set;
        case AnimatorParameterType::Bool: return mode == ConditionMode::True || mode == ConditionMode::False;
        case AnimatorParameterType::Int:
        case AnimatorParameterType::Float:
            return mode != ConditionMode::Set && mode != ConditionMode::True && mode != ConditionMode::False;
    }
    return false;
}

// Selects which keys ReadTransition expects and which rules apply: an Entry transition must have a
// condition and a target directly inside its machine, while the other two may go to any usable
// target in the layer and may rely on an exit time alone.
enum class TransitionKind { State, AnyState, Entry };

class Reader {
public:
    Reader(const std::string& file, AnimatorGraph& graph) : file(file), graph(graph) {}

    std::vector<DataError> errors;

    void ReadParameters(const ControllerSection& section);
    void ReadClips(const ControllerSection& section);
    void ReadLayers(const ControllerSection& section);

private:
    /// A layer while it is read: its names and the descriptions still to link.
    struct Scope {
        AnimatorLayer layer;
        // Machines and states share this one list, so a state cannot take the name of a machine or
        // of the layer itself. The layer's own machine is added first, with machine index 0, which
        // is how a transition can name the layer.
        std::vector<std::pair<std::string, AnimatorTarget>> names;
        std::vector<bool> usable;  // per machine: holds a state somewhere below
        struct Node {
            // Points into the section's JSON and does not own it; that JSON must stay unchanged
            // until the layer is linked.
            const json* description;
            std::string pointer;
            // Position in layer.machines or layer.states. An index survives the growth of those
            // vectors during Collect, which a reference would not.
            int index;
        };
        std::vector<Node> machineNodes;
        std::vector<Node> stateNodes;
    };

    void Error(const std::string& pointer, std::string reason) {
        errors.push_back({file, pointer, std::move(reason)});
    }
    /// False (reported) unless `value` is an object; its keys outside `known` are reported and ignored.
    bool ExpectObject(const json& value, const std::string& pointer, std::initializer_list<const char*> known);
    /// Each answers false (reported) when the key holds a wrong value, and
    /// leaves `out` alone when the key is absent.
    bool Number(const json& object, const std::string& pointer, const char* key, float& out, float minimum);
    bool Flag(const json& object, const std::string& pointer, const char* key, bool& out);
    bool Text(const json& object, const std::string& pointer, const char* key, std::string& out);
    /// The array under `key`, nullptr when absent or (reported) not an array.
    const json* Array(const json& object, const std::string& pointer, const char* key);

    void ReadClip(const std::string& name, const json& description, const std::string& pointer);
    bool ReadCurve(const json& description, const std::string& pointer, AnimationCurve& out);
    int Channel(const std::string& path, AnimatedProperty property);

    void ReadLayer(const json& description, const std::string& pointer, std::size_t index);
    bool Collect(Scope& scope, const json& description, const std::string& pointer, std::string name, int parent,
                 int depth, bool root);
    bool CollectState(Scope& scope, const json& description, const std::string& pointer, int machine);
    bool Claim(Scope& scope, const std::string& name, const std::string& pointer);
    void LinkMachine(Scope& scope, const Scope::Node& node);
    void LinkState(Scope& scope, const Scope::Node& node);
    bool FindTarget(const Scope& scope, const std::string& name, const std::string& pointer, AnimatorTarget& out);
    static bool DirectlyInside(const Scope& scope, const AnimatorTarget& target, int machine);
    void ReadTransitions(Scope& scope, const json& owner, const std::string& pointer, const char* key,
                         TransitionKind kind, int entryOf, std::vector<AnimatorTransition>& out);
    bool ReadTransition(Scope& scope, const json& description, const std::string& pointer, TransitionKind kind,
                        int entryOf, AnimatorTransition& out);
    bool ReadCondition(const json& description, const std::string& pointer, AnimatorCondition& out);
    void ReadBehaviours(const json& owner, const std::string& pointer, std::vector<int>& out);

    const std::string& file;
    AnimatorGraph& graph;
};

// A misspelt "sped" in the second state of the first layer is reported at /layers/0/states/1/sped,
// and the caller still reads that state, whose speed keeps its default of 1.
bool Reader::ExpectObject(const json& value, const std::string& pointer, std::initializer_list<const char*> known) {
    if (!value.is_object()) {
        Error(pointer, std::string("expected an object, found ") + JsonKind(value));
        return false;
    }
    for (auto& item : value.items()) {
        bool listed = std::find_if(known.begin(), known.end(), [&](const char* k) { return item.key() == k; }) !=
                      known.end();
        if (!listed) Error(Child(pointer, item.key()), "unknown key " + Quote(item.key()));
    }
    return true;
}

bool Reader::Number(const json& object, const std::string& pointer, const char* key, float& out, float minimum) {
    const json* value = Member(object, key);
    if (!value) return true;
    if (!value->is_number()) {
        Error(Child(pointer, key), std::string("expected a number, found ") + JsonKind(*value));
        return false;
    }
    float number = value->get<float>();
    // The limit itself passes: with a minimum of 0, a value of 0 is accepted and -0.5 is refused,
    // leaving the caller's default in `out`.
    if (number < minimum) {
        Error(Child(pointer, key), "must not be below " + json(minimum).dump());
        return false;
    }
    out = number;
    return true;
}

bool Reader::Flag(const json& object, const std::string& pointer, const char* key, bool& out) {
    const json* value = Member(object, key);
    if (!value) return true;
    if (!value->is_boolean()) {
        Error(Child(pointer, key), std::string("expected true or false, found ") + JsonKind(*value));
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool Reader::Text(const json& object, const std::string& pointer, const char* key, std::string& out) {
    // Absence counts as success, so a caller that requires the key has to test the result itself,
    // as ReadParameters does with an empty name.
    const json* value = Member(object, key);
    if (!value) return true;
    if (!value->is_string()) {
        Error(Child(pointer, key), std::string("expected a string, found ") + JsonKind(*value));
        return false;
    }
    out = value->get<std::string>();
    return true;
}

const json* Reader::Array(const json& object, const std::string& pointer, const char* key) {
    const json* value = Member(object, key);
    if (!value) return nullptr;
    if (!value->is_array()) {
        Error(Child(pointer, key), std::string("expected an array, found ") + JsonKind(*value));
        return nullptr;
    }
    return value;
}

// ---- parameters

void Reader::ReadParameters(const ControllerSection& section) {
    if (!section.present) return;
    const std::string top = "/parameters";
    if (!section.value.is_array()) {
        Error(top, std::string("expected an array, found ") + JsonKind(section.value));
        return;
    }
    for (std::size_t i = 0; i < section.value.size(); ++i) {
        const json& description = section.value[i];
        const std::string pointer = Child(top, i);
        if (!ExpectObject(description, pointer, {"name", "type", "default"})) continue;
        AnimatorParameter parameter;
        if (!Text(description, pointer, "name", parameter.name)) continue;
        if (parameter.name.empty()) {
            Error(pointer, "a parameter needs a name");
            continue;
        }
        std::string typeName;
        if (!Text(description, pointer, "type", typeName)) continue;
        if (!FromName(kParameterTypes, typeName, parameter.type)) {
            Error(Child(pointer, "type"), "unknown parameter type " + Quote(typeName) + " (trigger, bool, int or float)");
            continue;
        }
        parameter.id = AnimatorNameHash(parameter.name);
        // Ids are hashes, so two different names can meet in one id, and a lookup by id could then
        // reach only the first. The earlier declaration keeps the id and the later one is dropped;
        // if its name differs, conditions that use it are reported as naming an unknown parameter.
        int clash = graph.FindParameter(parameter.id);
        if (clash >= 0) {
            const std::string& other = graph.parameters[clash].name;
            Error(Child(pointer, "name"), other == parameter.name
                                              ? "parameter " + Quote(other) + " is declared twice"
                                              : "parameter " + Quote(parameter.name) + " has the same id as " +
                                                    Quote(other));
            continue;
        }
        // A wrong default is reported but does not cost the parameter: it is still added with
        // false or 0, so conditions that name it can be linked.
        if (const json* value = Member(description, "default")) {
            const std::string at = Child(pointer, "default");
            switch (parameter.type) {
                case AnimatorParameterType::Trigger: Error(at, "a trigger has no default"); break;
                case AnimatorParameterType::Bool:
                    if (value->is_boolean())
                        parameter.defaultValue.flag = value->get<bool>();
                    else
                        Error(at, std::string("expected true or false, found ") + JsonKind(*value));
                    break;
                case AnimatorParameterType::Int:
                    // A value written as 1.0 is parsed as a floating-point number and is refused
                    // here; it has to be written as 1.
                    if (value->is_number_integer())
                        parameter.defaultValue.integer = value->get<int>();
                    else
                        Error(at, std::string("expected an integer, found ") + JsonKind(*value));
                    break;
                case AnimatorParameterType::Float:
                    if (value->is_number())
                        parameter.defaultValue.number = value->get<float>();
                    else
                        Error(at, std::string("expected a number, found ") + JsonKind(*value));
                    break;
            }
        }
        graph.parameters.push_back(std::move(parameter));
    }
}

// ---- clips

void Reader::ReadClips(const ControllerSection& section) {
    if (!section.present) return;
    const std::string top = "/clips";
    if (!section.value.is_object()) {
        Error(top, std::string("expected an object of clips by name, found ") + JsonKind(section.value));
        return;
    }
    for (auto& item : section.value.items()) ReadClip(item.key(), item.value(), Child(top, item.key()));
}

void Reader::ReadClip(const std::string& name, const json& description, const std::string& pointer) {
    if (!ExpectObject(description, pointer, {"length", "loop", "curves"})) return;
    AnimationClip clip;
    clip.name = name;
    // A bad length is reported and the keys decide it instead.
    bool lengthGiven = Member(description, "length") != nullptr;
    float length = 0.0f;
    // Number refuses negatives and leaves `length` at 0; the second branch catches an exact 0.
    // Either way `length` is still 0 when the curves are read, so the maximum below is built from
    // the keys alone.
    if (!Number(description, pointer, "length", length, 0.0f)) {
        lengthGiven = false;
    } else if (lengthGiven && length <= 0.0f) {
        Error(Child(pointer, "length"), "a clip's length must be above 0");
        lengthGiven = false;
    }
    Flag(description, pointer, "loop", clip.loop);

    if (const json* curves = Array(description, pointer, "curves")) {
        const std::string curvesPointer = Child(pointer, "curves");
        for (std::size_t i = 0; i < curves->size(); ++i) {
            const std::string at = Child(curvesPointer, i);
            AnimationCurve curve;
            if (!ReadCurve((*curves)[i], at, curve)) continue;
            // ReadCurve succeeds only with at least one key and with rising times, so back()
            // exists and holds the latest time. Checking it covers the earlier keys as well.
            const float last = curve.keys.back().time;
            if (lengthGiven && last > length) {
                Error(Child(Child(at, "keys"), curve.keys.size() - 1),
                      "a key at " + json(last).dump() + " s lies after the clip's length of " + json(length).dump() + " s");
                continue;
            }
            bool twice = std::any_of(clip.curves.begin(), clip.curves.end(), [&](const AnimationCurve& other) {
                return other.path == curve.path && other.property == curve.property;
            });
            if (twice) {
                Error(at, "the clip animates this property of " + Quote(curve.path) + " twice");
                continue;
            }
            // Without a given length the clip grows to the latest key of the curves kept so far:
            // curves ending at 0.25 and 0.5 s give 0.5. A given length is left as it is.
            length = lengthGiven ? length : std::max(length, last);
            // The channel is looked up only after the curve has passed the checks above, so a
            // rejected curve leaves no unused path or channel in the graph.
            curve.channel = Channel(curve.path, curve.property);
            clip.curves.push_back(std::move(curve));
        }
    }
    // `length` is still 0 when no curve was kept or when the kept keys all sit at time 0. Falling
    // back to 1 keeps the clip's length above 0, the same rule a given length must meet.
    clip.length = length > 0.0f ? length : 1.0f;
    graph.clips.push_back(std::move(clip));
}

// Fills `out` step by step and stops at the first fault, so after false `out` may be half filled
// and has to be thrown away, as ReadClip does. One bad key costs the whole curve.
bool Reader::ReadCurve(const json& description, const std::string& pointer, AnimationCurve& out) {
    if (!ExpectObject(description, pointer, {"path", "property", "interpolation", "keys"})) return false;
    const json* path = Member(description, "path");
    if (!path || !path->is_string()) {
        Error(Child(pointer, "path"), "a curve needs a path (a string; \"\" is the animator's own object)");
        return false;
    }
    out.path = path->get<std::string>();

    std::string property;
    if (!Text(description, pointer, "property", property)) return false;
    if (!FromName(kProperties, property, out.property)) {
        Error(Child(pointer, "property"),
              "unknown property " + Quote(property) + " (localPosition, localRotation or localScale)");
        return false;
    }
    std::string interpolation = "smooth";
    if (!Text(description, pointer, "interpolation", interpolation)) return false;
    if (!FromName(kInterpolations, interpolation, out.interpolation)) {
        Error(Child(pointer, "interpolation"), "unknown interpolation " + Quote(interpolation) + " (linear or smooth)");
        return false;
    }

    const json* keys = Member(description, "keys");
    const std::string keysPointer = Child(pointer, "keys");
    if (!keys || !keys->is_array() || keys->empty()) {
        Error(keysPointer, "a curve needs an array of at least one key");
        return false;
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const json& key = (*keys)[i];
        const std::string at = Child(keysPointer, i);
        // The four elements are checked before get<float>() runs on them, since it throws on a
        // string or null.
        bool numbers = key.is_array() && key.size() == 4 &&
                       std::all_of(key.begin(), key.end(), [](const json& v) { return v.is_number(); });
        if (!numbers) {
            Error(at, "a key is [time, x, y, z] (four numbers)");
            return false;
        }
        Keyframe frame{key[0].get<float>(), Vector3(key[1].get<float>(), key[2].get<float>(), key[3].get<float>())};
        if (frame.time < 0.0f) {
            Error(Child(at, 0), "key times cannot be negative");
            return false;
        }
        // Equal times are refused too, so neighbouring keys have a time gap above 0: a key at 0.25
        // after one at 0 passes, a second key at 0.25 does not.
        if (!out.keys.empty() && frame.time <= out.keys.back().time) {
            Error(Child(at, 0), "key times must increase");
            return false;
        }
        out.keys.push_back(frame);
    }
    return true;
}

// Gives the index shared by curves of all clips that animate the same property of the same path.
// In an empty graph a curve on "Jaw" localRotation makes path 0 and channel 0; a later one on
// "Jaw" localPosition reuses path 0 and gets channel 1.
int Reader::Channel(const std::string& path, AnimatedProperty property) {
    auto pathAt = std::find(graph.paths.begin(), graph.paths.end(), path);
    // Taken before the push_back: for a new path, end() - begin() is the index it is about to get,
    // and the iterator is no longer valid afterwards.
    int pathIndex = static_cast<int>(pathAt - graph.paths.begin());
    if (pathAt == graph.paths.end()) graph.paths.push_back(path);
    for (std::size_t i = 0; i < graph.channels.size(); ++i)
        if (graph.channels[i].path == pathIndex && graph.channels[i].property == property) return static_cast<int>(i);
    graph.channels.push_back({pathIndex, property});
    return static_cast<int>(graph.channels.size()) - 1;
}

// ---- layers and their machines

void Reader::ReadLayers(const ControllerSection& section) {
    const std::string top = "/layers";
    if (!section.present || !section.value.is_array() || section.value.empty()) {
        Error(top, "a controller needs an array of at least one layer");
        return;
    }
    for (std::size_t i = 0; i < section.value.size(); ++i) ReadLayer(section.value[i], Child(top, i), i);
}

// Adds the layer to the graph only if it holds at least one state. A dropped layer leaves no gap,
// so a position in graph.layers can be lower than the one in the file, while error pointers and
// the default name keep the file's number.
void Reader::ReadLayer(const json& description, const std::string& pointer, std::size_t index) {
    if (!ExpectObject(description, pointer,
                      {"name", "weight", "entry", "entryTransitions", "states", "machines", "behaviours", "anyState"}))
        return;
    Scope scope;
    scope.layer.name = index == 0 ? "Base Layer" : "Layer " + std::to_string(index);
    Text(description, pointer, "name", scope.layer.name);
    // Collect must finish for the whole layer before any linking, because FindTarget needs the
    // complete list of names and the usable flags. Stopping here also means that a dropped layer
    // adds no behaviours to the graph.
    if (!Collect(scope, description, pointer, scope.layer.name, -1, 0, true)) return;

    for (const Scope::Node& node : scope.machineNodes) LinkMachine(scope, node);
    for (const Scope::Node& node : scope.stateNodes) LinkState(scope, node);

    float weight = 1.0f;
    // When Number refuses the value, `weight` is still 1 and the else branch stores that default.
    // A value above 1 is reported and the layer keeps its initial weight, also 1.
    if (Number(description, pointer, "weight", weight, 0.0f) && weight > 1.0f)
        Error(Child(pointer, "weight"), "a layer's weight lies between 0 and 1");
    else
        scope.layer.weight = weight;
    ReadTransitions(scope, description, pointer, "anyState", TransitionKind::AnyState, -1, scope.layer.anyState);

    AnimatorLayer& layer = scope.layer;
    // Gathers each channel once, in order of first use, from the clips of the layer's states. A
    // state without a clip has index -1 and must be passed over before graph.clips is indexed.
    for (const AnimatorState& state : layer.states) {
        if (state.clip < 0) continue;
        for (const AnimationCurve& curve : graph.clips[state.clip].curves)
            if (std::find(layer.channels.begin(), layer.channels.end(), curve.channel) == layer.channels.end())
                layer.channels.push_back(curve.channel);
    }
    graph.layers.push_back(std::move(layer));
}

// Only checks; Collect or CollectState adds the name later, together with its index. The first
// holder of a name keeps it and the later piece is skipped.
bool Reader::Claim(Scope& scope, const std::string& name, const std::string& pointer) {
    for (auto& [taken, target] : scope.names)
        if (taken == name) {
            Error(pointer, "the name " + Quote(name) + " is used twice in this layer");
            return false;
        }
    return true;
}

// Walks the machine tree depth first, states before nested machines, and answers whether a state
// was found at this level or below. The layer itself comes first and gets index 0, parent -1 and
// depth 0; a machine "Dance" read next inside it gets index 1, parent 0 and depth 1.
bool Reader::Collect(Scope& scope, const json& description, const std::string& pointer, std::string name, int parent,
                     int depth, bool root) {
    const int index = static_cast<int>(scope.layer.machines.size());
    AnimatorMachine machine;
    machine.id = AnimatorNameHash(name);
    machine.name = std::move(name);
    machine.parent = parent;
    machine.depth = depth;
    scope.names.push_back({machine.name, AnimatorTarget{-1, index}});
    scope.layer.machines.push_back(std::move(machine));
    // A placeholder that keeps `usable` in step with the machines; the answer is known only after
    // the children have been read.
    scope.usable.push_back(false);
    scope.machineNodes.push_back({&description, pointer, index});

    bool any = false;
    // The call stands to the left of ||, so each state is read even when an earlier one has
    // succeeded; the other way round, the first good state would keep the rest from being
    // collected. The nested machines below follow the same pattern.
    if (const json* states = Array(description, pointer, "states"))
        for (std::size_t i = 0; i < states->size(); ++i)
            any = CollectState(scope, (*states)[i], Child(Child(pointer, "states"), i), index) || any;
    if (const json* machines = Array(description, pointer, "machines")) {
        for (std::size_t i = 0; i < machines->size(); ++i) {
            const json& child = (*machines)[i];
            const std::string at = Child(Child(pointer, "machines"), i);
            if (!ExpectObject(child, at, {"name", "entry", "entryTransitions", "states", "machines", "behaviours"}))
                continue;
            std::string childName;
            if (!Text(child, at, "name", childName)) continue;
            if (childName.empty()) {
                Error(at, "a state machine needs a name");
                continue;
            }
            if (!Claim(scope, childName, Child(at, "name"))) continue;
            any = Collect(scope, child, at, childName, index, depth + 1, false) || any;
        }
    }
    // A machine without states stays in the list, so the indices of the others hold and FindTarget
    // can say why it is no valid target. LinkMachine passes over it.
    scope.usable[index] = any;
    if (!any) Error(pointer, root ? "a layer needs at least one state" : "a state machine needs at least one state");
    return any;
}

// Only a wrong object form or a bad or repeated name costs the state. A wrong clip, speed or loop
// is reported and the state is kept without it, so transitions to the state can still be linked.
bool Reader::CollectState(Scope& scope, const json& description, const std::string& pointer, int machine) {
    if (!ExpectObject(description, pointer, {"name", "clip", "speed", "loop", "transitions", "behaviours"}))
        return false;
    AnimatorState state;
    if (!Text(description, pointer, "name", state.name)) return false;
    if (state.name.empty()) {
        Error(pointer, "a state needs a name");
        return false;
    }
    if (!Claim(scope, state.name, Child(pointer, "name"))) return false;
    state.id = AnimatorNameHash(state.name);
    state.machine = machine;

    std::string clipName;
    // Text also answers true for an absent clip, so Member is asked as well; otherwise a state
    // meant as a still pose would be reported as naming an unknown clip.
    if (Text(description, pointer, "clip", clipName) && Member(description, "clip")) {
        const AnimationClip* clip = graph.FindClip(clipName);
        if (!clip) {
            Error(Child(pointer, "clip"), "unknown clip " + Quote(clipName));
        } else {
            // FindClip points into graph.clips, so the distance from data() is the index. The
            // clip's loop is copied before the state's own "loop" is read, so the state can
            // override it: true in the clip and false in the state gives false.
            state.clip = static_cast<int>(clip - graph.clips.data());
            state.loop = clip->loop;
            state.length = clip->length;
        }
    }
    Number(description, pointer, "speed", state.speed, 0.0f);
    Flag(description, pointer, "loop", state.loop);

    const int index = static_cast<int>(scope.layer.states.size());
    scope.names.push_back({state.name, AnimatorTarget{index, -1}});
    scope.stateNodes.push_back({&description, pointer, index});
    scope.layer.states.push_back(std::move(state));
    return true;
}

// Compares the direct holder of the target with `machine`: a state's machine, or a machine's
// parent. A state two levels down does not count, nor does a machine count as inside itself; the
// layer's own machine has parent -1 and so matches no index.
bool Reader::DirectlyInside(const Scope& scope, const AnimatorTarget& target, int machine) {
    if (target.state >= 0) return scope.layer.states[target.state].machine == machine;
    return target.machine >= 0 && scope.layer.machines[target.machine].parent == machine;
}

void Reader::LinkMachine(Scope& scope, const Scope::Node& node) {
    if (!scope.usable[node.index]) return;
    const json& description = *node.description;
    AnimatorTarget entry;
    std::string entryName;
    if (Text(description, node.pointer, "entry", entryName) && Member(description, "entry")) {
        AnimatorTarget named;
        const std::string at = Child(node.pointer, "entry");
        // A wrong entry is reported and `entry` stays unset, so the fallback below picks one and
        // the machine is still usable.
        if (FindTarget(scope, entryName, at, named)) {
            if (DirectlyInside(scope, named, node.index))
                entry = named;
            else
                Error(at, Quote(entryName) + " is not directly inside " +
                              Quote(scope.layer.machines[node.index].name));
        }
    }
    // The machine is usable, so one of the two loops finds an entry. With no state of its own and
    // two nested machines, A without states and B with one, the first loop finds nothing and the
    // second passes over A and takes B.
    if (entry.state < 0 && entry.machine < 0) {
        // The first state directly inside, else the first usable machine.
        for (std::size_t i = 0; i < scope.layer.states.size() && entry.state < 0; ++i)
            if (scope.layer.states[i].machine == node.index) entry.state = static_cast<int>(i);
        for (std::size_t i = 0; i < scope.layer.machines.size() && entry.state < 0 && entry.machine < 0; ++i)
            if (scope.layer.machines[i].parent == node.index && scope.usable[i]) entry.machine = static_cast<int>(i);
    }
    AnimatorMachine& machine = scope.layer.machines[node.index];
    machine.entry = entry;
    ReadTransitions(scope, description, node.pointer, "entryTransitions", TransitionKind::Entry, node.index,
                    machine.entryTransitions);
    ReadBehaviours(description, node.pointer, scope.layer.machines[node.index].behaviours);
}

void Reader::LinkState(Scope& scope, const Scope::Node& node) {
    std::vector<AnimatorTransition> transitions;
    ReadTransitions(scope, *node.description, node.pointer, "transitions", TransitionKind::State, -1, transitions);
    std::vector<int> behaviours;
    ReadBehaviours(*node.description, node.pointer, behaviours);
    AnimatorState& state = scope.layer.states[node.index];
    state.transitions = std::move(transitions);
    state.behaviours = std::move(behaviours);
}

bool Reader::FindTarget(const Scope& scope, const std::string& name, const std::string& pointer,
                        AnimatorTarget& out) {
    for (auto& [taken, target] : scope.names) {
        if (taken != name) continue;
        // Refusing such a machine here, for entries and transitions alike, keeps targets out of
        // the graph that have no state to land in.
        if (target.machine >= 0 && !scope.usable[target.machine]) {
            Error(pointer, "state machine " + Quote(name) + " has no states");
            return false;
        }
        out = target;
        return true;
    }
    Error(pointer, "unknown state " + Quote(name));
    return false;
}

// Accepted transitions keep the file's order, which decides the one tried first; refused ones are
// dropped, so a position in `out` can differ from the one in the file. `entryOf` is the owning
// machine for Entry and -1 for the other kinds, which do not use it.
void Reader::ReadTransitions(Scope& scope, const json& owner, const std::string& pointer, const char* key,
                             TransitionKind kind, int entryOf, std::vector<AnimatorTransition>& out) {
    const json* list = Array(owner, pointer, key);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        AnimatorTransition transition;
        if (ReadTransition(scope, (*list)[i], Child(Child(pointer, key), i), kind, entryOf, transition))
            out.push_back(std::move(transition));
    }
}

bool Reader::ReadTransition(Scope& scope, const json& description, const std::string& pointer, TransitionKind kind,
                            int entryOf, AnimatorTransition& out) {
    bool known = kind == TransitionKind::Entry
                     ? ExpectObject(description, pointer, {"to", "conditions"})
                 : kind == TransitionKind::AnyState
                     ? ExpectObject(description, pointer,
                                    {"to", "conditions", "exitTime", "duration", "canTransitionToSelf"})
                     : ExpectObject(description, pointer, {"to", "conditions", "exitTime", "duration"});
    if (!known) return false;

    const json* to = Member(description, "to");
    if (!to || !to->is_string()) {
        Error(Child(pointer, "to"), "a transition needs the name of the state it goes \"to\"");
        return false;
    }
    const std::string target = to->get<std::string>();
    if (!FindTarget(scope, target, Child(pointer, "to"), out.target)) return false;
    if (kind == TransitionKind::Entry && !DirectlyInside(scope, out.target, entryOf)) {
        Error(Child(pointer, "to"), Quote(target) + " is not directly inside " +
                                        Quote(scope.layer.machines[entryOf].name));
        return false;
    }

    if (const json* conditions = Array(description, pointer, "conditions")) {
        for (std::size_t i = 0; i < conditions->size(); ++i) {
            AnimatorCondition condition;
            // All conditions must hold, so leaving out a bad one would let the transition fire
            // more often than written; the whole transition goes instead. With one condition on
            // "Chew" and one on an unknown name, keeping only the first would fire on "Chew"
            // alone.
            if (!ReadCondition((*conditions)[i], Child(Child(pointer, "conditions"), i), condition)) return false;
            out.conditions.push_back(condition);
        }
    } else if (Member(description, "conditions")) {
        // The key is present but holds no array, which Array has already reported. Going on would
        // treat the transition as unconditional, and with an exit time it would pass the checks
        // below.
        return false;
    }

    // Presence is kept apart from the value, since an exitTime of 0 is a real exit time and not
    // the same as having none.
    out.hasExitTime = Member(description, "exitTime") != nullptr;
    if (!Number(description, pointer, "exitTime", out.exitTime, 0.0f)) return false;
    if (!Number(description, pointer, "duration", out.duration, 0.0f)) return false;
    if (!Flag(description, pointer, "canTransitionToSelf", out.canTransitionToSelf)) return false;

    // Tested before the general rule below, because an exit time cannot stand in for the condition
    // of an entry transition.
    if (out.conditions.empty() && kind == TransitionKind::Entry) {
        Error(pointer, "an entry transition needs a condition");
        return false;
    }
    if (out.conditions.empty() && !out.hasExitTime) {
        Error(pointer, "a transition without an exit time needs a condition");
        return false;
    }
    return true;
}

// With the parameters of the header's example, the condition on "DanceIndex" with mode "equals"
// and value 1 becomes parameter 2, the third in the list, mode Equals and threshold.integer 1.
// `out` is complete only when the answer is true.
bool Reader::ReadCondition(const json& description, const std::string& pointer, AnimatorCondition& out) {
    if (!ExpectObject(description, pointer, {"parameter", "mode", "value"})) return false;
    std::string name;
    if (!Text(description, pointer, "parameter", name)) return false;
    int index = -1;
    for (std::size_t i = 0; i < graph.parameters.size() && index < 0; ++i)
        if (graph.parameters[i].name == name) index = static_cast<int>(i);
    if (index < 0) {
        Error(Child(pointer, "parameter"), "unknown parameter " + Quote(name));
        return false;
    }
    const AnimatorParameter& parameter = graph.parameters[index];
    out.parameter = index;

    // A trigger has a single fitting mode and may leave it out. For the other types the empty
    // string marks a missing mode, and a mode written as "" is reported the same way.
    std::string mode = parameter.type == AnimatorParameterType::Trigger ? "set" : "";
    if (!Text(description, pointer, "mode", mode)) return false;
    if (mode.empty()) {
        Error(Child(pointer, "mode"), std::string("a condition on the ") + AnimatorParameterTypeName(parameter.type) + " " +
                                          Quote(name) + " needs a mode");
        return false;
    }
    if (!FromName(kModes, mode, out.mode)) {
        Error(Child(pointer, "mode"), "unknown mode " + Quote(mode));
        return false;
    }
    if (!ModeFits(out.mode, parameter.type)) {
        Error(Child(pointer, "mode"), "mode " + Quote(mode) + " does not apply to the " + AnimatorParameterTypeName(parameter.type) +
                                          " " + Quote(name));
        return false;
    }

    const json* value = Member(description, "value");
    const std::string at = Child(pointer, "value");
    switch (parameter.type) {
        case AnimatorParameterType::Trigger:
        case AnimatorParameterType::Bool:
            // A superfluous value is reported but the condition stands, since its mode alone says
            // what to test; a missing number below makes the condition unusable.
            if (value) Error(at, std::string("a ") + AnimatorParameterTypeName(parameter.type) + " condition takes no value");
            return true;
        case AnimatorParameterType::Int:
            if (!value || !value->is_number_integer()) {
                Error(at, "a condition on the int " + Quote(name) + " needs an integer value");
                return false;
            }
            out.threshold.integer = value->get<int>();
            return true;
        case AnimatorParameterType::Float:
            if (!value || !value->is_number()) {
                Error(at, "a condition on the float " + Quote(name) + " needs a number value");
                return false;
            }
            out.threshold.number = value->get<float>();
            return true;
    }
    return false;
}

// Adds one attachment per usable entry to the list shared by the whole graph and hands back the
// indices through `out`, in file order. Each entry gets its own attachment, even when two have the
// same type and fields.
void Reader::ReadBehaviours(const json& owner, const std::string& pointer, std::vector<int>& out) {
    const json* list = Array(owner, pointer, "behaviours");
    if (!list) return;
    Engine* running = Engine::Current();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& description = (*list)[i];
        const std::string at = Child(Child(pointer, "behaviours"), i);
        // ExpectObject needs a fixed list of keys, but here they depend on the behaviour's type,
        // so only the object form is checked and the fields are left to ReadRecord.
        if (!description.is_object()) {
            Error(at, std::string("expected an object, found ") + JsonKind(description));
            continue;
        }
        std::string typeName;
        if (!Text(description, at, "type", typeName)) continue;
        BehaviourAttachment attachment;
        attachment.kind = StateMachineBehaviours::Find(typeName);
        attachment.type = TypeRegistry::Instance().Find(typeName);
        // Both lookups are needed: `kind` makes the instance and gives its address, `type` is the
        // description by which ReadRecord fills the fields and Instantiate copies them.
        if (!attachment.kind || !attachment.type) {
            Error(Child(at, "type"), "unknown behaviour type " + Quote(typeName));
            continue;
        }
        attachment.prototype = attachment.kind->make();
        // Works on a copy, because the section's JSON is const and "type" has to go before
        // ReadRecord: it names the behaviour and is not one of its fields.
        json fields = description;
        fields.erase("type");
        ReadContext context(file, running ? &running->assets() : nullptr);
        ReadRecord(*attachment.type, attachment.kind->self(attachment.prototype.get()), fields, context, at);
        // References that the context has put off become errors, since nothing later in this
        // reader resolves them. This must happen before the context's errors are copied below, or
        // these would be lost.
        for (auto& ref : context.deferredRefs())
            context.Error(ref.pointer, "a behaviour can refer to assets only, not to " + Quote(ref.path));
        errors.insert(errors.end(), context.errors().begin(), context.errors().end());
        // The size before the push is the index the attachment is about to get. It is kept even
        // when some of its fields were reported as bad.
        out.push_back(static_cast<int>(graph.behaviours.size()));
        graph.behaviours.push_back(std::move(attachment));
    }
}

}  // namespace

std::vector<DataError> ReadController(const std::string& file, const ControllerSection& parameters,
                                      const ControllerSection& clips, const ControllerSection& layers,
                                      AnimatorGraph& graph) {
    // The reader keeps a reference to this copy and puts it into each error, so it is set before
    // reading starts.
    graph.file = file;
    Reader reader(graph.file, graph);
    reader.ReadParameters(parameters);
    reader.ReadClips(clips);
    reader.ReadLayers(layers);
    // `errors` is a member and not a local variable, so a plain return would copy it; the move
    // hands the list over just before the reader goes away.
    return std::move(reader.errors);
}

}  // namespace engine
