/*
 * Runs the state machines of a controller and turns them into transform values. Refresh takes up
 * the controller's graph and sizes the arrays kept beside it; Bind then finds the animated objects
 * and records their rest values, so it has to follow Refresh. Step advances each layer with
 * StepLayer, which changes states through Choose, Consume and Fire, then EvaluatePose blends the
 * layers into `pose` and WritePose copies it to the transforms. The graph refers to things by
 * index, so the arrays must stay parallel to it; `stepping` keeps Refresh from replacing them
 * during a step.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

// The comma expression makes the registration run as part of initializing this constant, before
// any code here needs the type by name.
const bool registered = (RegisterType<Animator>("Animator")
                             .Field("controller", &Animator::controller)
                             .Field("speed", &Animator::speed)
                             .Method("Rebind", &Animator::Rebind),
                         true);

// Gives an animator without a controller a graph to point at, so that code after Refresh can use
// `graph` without a null check. Refresh also compares against its address, which is why there is
// one shared instance.
const AnimatorGraph& EmptyGraph() {
    static const AnimatorGraph empty;
    return empty;
}

// Set, True and False end in the default branch; Holds answers those itself from the flag and does
// not pass them on.
template <class T>
bool Compare(ConditionMode mode, T value, T threshold) {
    switch (mode) {
        case ConditionMode::Greater: return value > threshold;
        case ConditionMode::Less: return value < threshold;
        case ConditionMode::Equals: return value == threshold;
        case ConditionMode::NotEquals: return value != threshold;
        default: return false;
    }
}

/// Whether a state moving from `before` to `after` (normalized) has reached
/// the exit time `exit` in this step. A looping state passes exit + n once
/// per loop; a state that stops at its end stays past its exit time.
bool ExitReached(bool loop, float exit, double before, double after) {
    if (!loop) return after >= exit;
    if (after < exit) return false;
    // The latest exit + n not beyond `after`. With exit 0.75, a step from 1.5 to 2.0 gives 0.75 +
    // floor(1.25) = 1.75, which is past 1.5, so it counts; a step from 0.8 to 1.5 gives 0.75,
    // already behind, so it does not.
    const double passed = exit + std::floor(after - exit);
    // An exit time of 0 is never greater than a `before` of 0, so the second test lets it count on
    // the first step of a freshly entered state.
    return passed > before || (passed == 0.0 && before == 0.0);
}

/// The innermost machine holding both `a` and `b`; -1 when either is -1.
int Common(const AnimatorLayer& layer, int a, int b) {
    if (a < 0 || b < 0) return -1;
    while (layer.machines[a].depth > layer.machines[b].depth) a = layer.machines[a].parent;
    while (layer.machines[b].depth > layer.machines[a].depth) b = layer.machines[b].parent;
    // Both machines are at the same depth now, so climbing in lockstep makes them meet at the
    // shared ancestor.
    while (a != b) {
        a = layer.machines[a].parent;
        b = layer.machines[b].parent;
    }
    return a;
}

}  // namespace

Animator::~Animator() {
    AnimatorSystem::Untrack(*this);
}

// Binding here takes the rest pose before the first step moves anything. Step repeats the check,
// because a controller changed later clears `bound` again.
void Animator::Start() {
    Refresh();
    if (!bound) Bind();
}

void Animator::OnEnable() {
    AnimatorSystem::Track(*this);
}

void Animator::OnDisable() {
    AnimatorSystem::Untrack(*this);
}

std::string Animator::Who() const {
    return "Animator on \"" + gameObject().Path() + "\"";
}

void Animator::Refresh() {
    // Behaviours run in the middle of a step and may call the parameter setters or Play, which
    // come through here. StepLayer and Fire hold references into `layers` and the graph at that
    // moment, so a new controller has to wait for the next call outside a step.
    if (stepping) return;
    AnimatorController* wanted = controller.Get();
    // Two null controllers only count as unchanged when `graph` is already the empty one.
    // Otherwise the reset goes ahead, so `graph` does not keep pointing into a controller that
    // `taken` no longer yields.
    if (graph && wanted == taken.Get() && (wanted || graph == &EmptyGraph())) return;

    taken.Reset(wanted);
    graph = wanted ? &wanted->graph() : &EmptyGraph();
    values.clear();
    // Same order as graph->parameters: conditions and FindParameter results index both lists.
    for (const AnimatorParameter& parameter : graph->parameters) values.push_back(parameter.defaultValue);
    behaviours.clear();
    for (const BehaviourAttachment& attachment : graph->behaviours) behaviours.push_back(attachment.Instantiate());
    // A fresh LayerRun has `entered` false, which makes the next StepLayer go in through the
    // layer's entry. Any Play still pending for the old controller is dropped with it.
    layers.assign(graph->layers.size(), LayerRun{});
    for (std::size_t i = 0; i < layers.size(); ++i) layers[i].weight = graph->layers[i].weight;
    targets.assign(graph->paths.size(), Ref<GameObject>());
    rest.assign(graph->channels.size(), PoseValue{});
    pose = sampled = fading = rest;
    reportedParameters.clear();
    reportedStates.clear();
    // The targets were just emptied, so Bind must run before the next pose; Step sees to that.
    bound = false;
    restartPending = false;
}

void Animator::Bind() {
    // An object bound before keeps its rest pose: its values now are this
    // animator's doing.
    std::vector<bool> kept(graph->paths.size(), false);
    for (std::size_t i = 0; i < graph->paths.size(); ++i) {
        const std::string& path = graph->paths[i];
        Transform* found = path.empty() ? &transform() : transform().Find(path);
        GameObject* object = found ? &found->gameObject() : nullptr;
        // Compared before the target is reset on the next line; afterwards old and new could not
        // be told apart. `bound` is false after a change of controller, so then every rest value
        // is read afresh.
        kept[i] = bound && object && targets[i].Get() == object;
        targets[i].Reset(object);
        if (!found) Log::Error(Who() + ": no object at \"" + path + "\" below it for the curves of " + graph->file);
    }
    for (std::size_t c = 0; c < graph->channels.size(); ++c) {
        const AnimatorChannel& channel = graph->channels[c];
        GameObject* target = targets[channel.path].Get();
        // Without a target the channel's rest value stays as it was, and WritePose skips the
        // channel too.
        if (!target || kept[channel.path]) continue;
        const Transform& t = target->transform();
        rest[c].vector = channel.property == AnimatedProperty::LocalScale ? t.localScale() : t.localPosition();
        // Filled for every channel, though only rotation channels use it; the others use `vector`.
        // That lets SampleState and Blend copy a whole PoseValue without looking at the property.
        rest[c].rotation = t.localRotation();
    }
    bound = true;
}

void Animator::Rebind() {
    Refresh();
    Bind();
    // The layers are left alone until the next Step, because this may be called by a behaviour
    // while a layer is being stepped. Step clears the flag before it calls any behaviour, so a
    // request made during a step survives to the next one.
    restartPending = true;
}

// ---- parameters

void Animator::Report(std::vector<int>& reported, int id, const std::string& text) {
    // Only the id decides, so an unknown parameter and one used with the wrong type share a single
    // report. The lists are emptied when Refresh takes up another controller.
    if (std::find(reported.begin(), reported.end(), id) != reported.end()) return;
    reported.push_back(id);
    Log::Error(text);
}

// Finds the slot in `values` for a parameter of the expected type, or reports the problem and
// returns null. The pointer holds only until Refresh rebuilds `values`, so callers use it at once
// and do not keep it. Callers that have just an id pass an empty name, which skips the name check.
AnimatorValue* Animator::Parameter(int id, std::string_view name, AnimatorParameterType type) {
    Refresh();
    int index = graph->FindParameter(id);
    if (index >= 0 && !name.empty() && graph->parameters[index].name != name) index = -1;  // another name, same id
    if (index < 0) {
        std::string what = name.empty() ? "with id " + std::to_string(id) : "\"" + std::string(name) + "\"";
        Report(reportedParameters, id,
               Who() + ": no parameter " + what + " in " + (taken ? graph->file : std::string("its controller (none set)")));
        return nullptr;
    }
    const AnimatorParameter& parameter = graph->parameters[index];
    if (parameter.type != type) {
        Report(reportedParameters, id,
               Who() + ": parameter \"" + parameter.name + "\" of " + graph->file + " is of type " +
                   AnimatorParameterTypeName(parameter.type) + ", not " + AnimatorParameterTypeName(type));
        return nullptr;
    }
    return &values[index];
}

// The flag stays up until a transition that tests it fires (see Consume) or ResetTrigger clears
// it, so a trigger set during a cross-fade is still there when transitions are checked again.
void Animator::SetTrigger(std::string_view name) {
    if (AnimatorValue* value = Parameter(StringToHash(name), name, AnimatorParameterType::Trigger)) value->flag = true;
}
void Animator::SetTrigger(int id) {
    if (AnimatorValue* value = Parameter(id, {}, AnimatorParameterType::Trigger)) value->flag = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (AnimatorValue* value = Parameter(StringToHash(name), name, AnimatorParameterType::Trigger)) value->flag = false;
}
void Animator::ResetTrigger(int id) {
    if (AnimatorValue* value = Parameter(id, {}, AnimatorParameterType::Trigger)) value->flag = false;
}
void Animator::SetBool(std::string_view name, bool flag) {
    if (AnimatorValue* value = Parameter(StringToHash(name), name, AnimatorParameterType::Bool)) value->flag = flag;
}
void Animator::SetBool(int id, bool flag) {
    if (AnimatorValue* value = Parameter(id, {}, AnimatorParameterType::Bool)) value->flag = flag;
}
bool Animator::GetBool(std::string_view name) {
    const AnimatorValue* value = Parameter(StringToHash(name), name, AnimatorParameterType::Bool);
    return value && value->flag;
}
bool Animator::GetBool(int id) {
    const AnimatorValue* value = Parameter(id, {}, AnimatorParameterType::Bool);
    return value && value->flag;
}
void Animator::SetInteger(std::string_view name, int integer) {
    if (AnimatorValue* value = Parameter(StringToHash(name), name, AnimatorParameterType::Int)) value->integer = integer;
}
void Animator::SetInteger(int id, int integer) {
    if (AnimatorValue* value = Parameter(id, {}, AnimatorParameterType::Int)) value->integer = integer;
}
int Animator::GetInteger(std::string_view name) {
    const AnimatorValue* value = Parameter(StringToHash(name), name, AnimatorParameterType::Int);
    return value ? value->integer : 0;
}
int Animator::GetInteger(int id) {
    const AnimatorValue* value = Parameter(id, {}, AnimatorParameterType::Int);
    return value ? value->integer : 0;
}
void Animator::SetFloat(std::string_view name, float number) {
    if (AnimatorValue* value = Parameter(StringToHash(name), name, AnimatorParameterType::Float)) value->number = number;
}
void Animator::SetFloat(int id, float number) {
    if (AnimatorValue* value = Parameter(id, {}, AnimatorParameterType::Float)) value->number = number;
}
float Animator::GetFloat(std::string_view name) {
    const AnimatorValue* value = Parameter(StringToHash(name), name, AnimatorParameterType::Float);
    return value ? value->number : 0.0f;
}
float Animator::GetFloat(int id) {
    const AnimatorValue* value = Parameter(id, {}, AnimatorParameterType::Float);
    return value ? value->number : 0.0f;
}

// ---- queries

int Animator::layerCount() const {
    return static_cast<int>(layers.size());
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    // EvaluatePose takes its weights from here, so a weight stored for layer 0 has no effect on
    // the pose.
    return layer == 0 ? 1.0f : layers[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    Refresh();
    if (layer < 0 || layer >= layerCount()) {
        Log::Error(Who() + ": no layer " + std::to_string(layer) + " to weigh");
        return;
    }
    layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

const std::string& Animator::currentStateName(int layer) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    if (layer < 0 || layer >= layerCount() || layers[layer].state < 0) return none;
    return graph->layers[layer].states[layers[layer].state].name;
}

int Animator::currentStateHash(int layer) const {
    if (layer < 0 || layer >= layerCount() || layers[layer].state < 0) return 0;
    return graph->layers[layer].states[layers[layer].state].id;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || layers[layer].state < 0) return {};
    return InfoOf(layer, layers[layer].state, layers[layer].time);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers[layer].fadeFrom >= 0;
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, double time) const {
    const AnimatorState& s = graph->layers[layer].states[state];
    // The normalized time is not wrapped: 5 s in a 2 s state gives 2.5, that is, halfway through
    // the third pass.
    return {s.id, static_cast<float>(time / s.length), s.length, s.speed, s.loop};
}

void Animator::Play(std::string_view stateName, int layer) {
    Refresh();
    const int id = StringToHash(stateName);
    const int first = layer < 0 ? 0 : layer;
    // A layer past the end makes `first` greater than `last`, so the loop does not run and the
    // call ends in the report below.
    const int last = layer < 0 ? layerCount() - 1 : std::min(layer, layerCount() - 1);
    for (int li = first; li <= last; ++li) {
        const std::vector<AnimatorState>& states = graph->layers[li].states;
        for (std::size_t s = 0; s < states.size(); ++s)
            if (states[s].id == id && states[s].name == stateName) {
                // Only noted here and carried out by StepLayer; a second Play for the same layer
                // before that replaces the first. A behaviour that asks for a layer after its own
                // gets it within the same step, since layers are stepped in order.
                layers[li].pendingPlay = static_cast<int>(s);
                return;
            }
    }
    std::string where = layer < 0 ? "" : " in layer " + std::to_string(layer);
    Report(reportedStates, id,
           Who() + ": no state \"" + std::string(stateName) + "\"" + where + " to play in " +
               (taken ? graph->file : std::string("its controller (none set)")));
}

// ---- stepping

void Animator::Step(float deltaTime) {
    Refresh();
    if (!bound) Bind();
    // Clearing `entered` is enough to restart: StepLayer then forgets the old state before firing,
    // so no exit is heard. The fade is dropped as well, since its source state belongs to the
    // earlier run.
    if (restartPending) {
        for (LayerRun& run : layers) {
            run.entered = false;
            run.fadeFrom = -1;
        }
        restartPending = false;
    }
    stepping = true;
    // With time frozen the layers are still stepped by 0: a cross-fade stands still, but outside
    // one, transitions whose conditions hold can fire.
    const float scaled = speed > 0.0f ? deltaTime * speed : 0.0f;
    for (int li = 0; li < layerCount(); ++li) StepLayer(li, scaled);
    // The pose is computed after all layers have moved, so it reflects every state change of this
    // step.
    EvaluatePose();
    WritePose();
    stepping = false;
}

void Animator::StepLayer(int li, float deltaTime) {
    LayerRun& run = layers[li];
    const AnimatorLayer& layer = graph->layers[li];
    // Entering or playing uses up the whole step: no time is added, so the new state is shown at
    // time 0.
    if (!run.entered || run.pendingPlay >= 0) {
        const int play = run.pendingPlay;
        // With no state to leave, Fire sends no exit notices and enters the machines from the
        // outermost one.
        if (!run.entered) run.state = -1;
        run.entered = true;
        // Cleared before Fire, so that a Play asked for by a behaviour during the change is kept
        // for the next step.
        run.pendingPlay = -1;
        // A target names either a state or a machine, the other index being -1. Machine 0 is where
        // a layer starts when no Play is pending.
        Fire(li, play >= 0 ? AnimatorTarget{play, -1} : AnimatorTarget{-1, 0}, 0.0f);
        return;
    }
    if (run.fadeFrom >= 0) {
        run.time += deltaTime * layer.states[run.state].speed;
        run.fadeFromTime += deltaTime * layer.states[run.fadeFrom].speed;
        // The fade runs on the animator's time, without either state's speed: a fade of 0.5 s
        // takes 0.5 s even when a state plays at double speed.
        run.fadeElapsed += deltaTime;
        // The step that ends the fade returns as well, so transitions are checked again from the
        // next step on.
        if (run.fadeElapsed >= run.fadeDuration) run.fadeFrom = -1;
        return;
    }
    const AnimatorState& state = layer.states[run.state];
    // Exit times are in units of the state's length, so both ends of the step are normalized for
    // ExitReached.
    const double before = run.time / state.length;
    run.time += deltaTime * state.speed;
    const double after = run.time / state.length;
    if (const AnimatorTransition* transition = Choose(li, before, after)) {
        // Triggers are lowered before Fire, so the behaviours and entry transitions it runs do not
        // see them still set.
        Consume(*transition);
        Fire(li, transition->target, transition->duration);
    }
}

// A state target matches only that state; a machine target matches any state inside it at any
// depth, found by climbing the parents.
bool Animator::Within(int li, int state, const AnimatorTarget& target) const {
    if (target.state >= 0) return target.state == state;
    const AnimatorLayer& layer = graph->layers[li];
    for (int m = layer.states[state].machine; m >= 0; m = layer.machines[m].parent)
        if (m == target.machine) return true;
    return false;
}

const AnimatorTransition* Animator::Choose(int li, double before, double after) const {
    const AnimatorLayer& layer = graph->layers[li];
    const int current = layers[li].state;
    const AnimatorState& state = layer.states[current];
    auto ready = [&](const AnimatorTransition& transition) {
        if (transition.hasExitTime && !ExitReached(state.loop, transition.exitTime, before, after)) return false;
        return Holds(transition);
    };
    for (const AnimatorTransition& transition : layer.anyState) {
        // Without this, an any-state transition whose condition stays true would restart its
        // target on every check.
        if (!transition.canTransitionToSelf && Within(li, current, transition.target)) continue;
        if (ready(transition)) return &transition;
    }
    for (const AnimatorTransition& transition : state.transitions)
        if (ready(transition)) return &transition;
    return nullptr;
}

// All conditions must hold, so a transition without conditions holds at once and is held back only
// by its exit time, if it has one.
bool Animator::Holds(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const AnimatorValue& value = values[condition.parameter];
        bool holds = false;
        switch (condition.mode) {
            case ConditionMode::Set:
            case ConditionMode::True: holds = value.flag; break;
            case ConditionMode::False: holds = !value.flag; break;
            default:
                holds = graph->parameters[condition.parameter].type == AnimatorParameterType::Int
                            ? Compare(condition.mode, value.integer, condition.threshold.integer)
                            : Compare(condition.mode, value.number, condition.threshold.number);
        }
        if (!holds) return false;
    }
    return true;
}

// `values` is shared by all layers, so a trigger used up in one layer is gone for the layers
// stepped after it in the same step.
void Animator::Consume(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions)
        if (condition.mode == ConditionMode::Set) values[condition.parameter].flag = false;
}

// Changes the layer's state. `keep` is the innermost machine that is neither left nor entered:
// going from a state in machine 2 to one in machine 3, both children of 0, keeps 0, leaves 2 and
// enters 3. Targeting machine 2 from inside it uses its parent 0 instead, so 2 is left and entered
// again. The exit notices come first, while `state` and `time` still describe the old state.
void Animator::Fire(int li, AnimatorTarget target, float duration) {
    const AnimatorLayer& layer = graph->layers[li];
    const int from = layers[li].state;
    const int sourceMachine = from >= 0 ? layer.states[from].machine : -1;
    const int targetMachine = target.machine >= 0 ? target.machine : layer.states[target.state].machine;
    // A machine entered through its entry is entered again even when the
    // state leaving it lies inside it.
    const int keep = Common(layer, sourceMachine,
                            target.machine >= 0 ? layer.machines[target.machine].parent : targetMachine);
    if (from >= 0) {
        NotifyStateExit(li, from);
        for (int m = sourceMachine; m != keep; m = layer.machines[m].parent) NotifyMachineExit(li, m);
    }
    EnterMachines(li, targetMachine, keep);
    // Must follow EnterMachines, because behaviours told of the entry may set parameters the entry
    // transitions test.
    const int next = target.machine >= 0 ? ResolveEntry(li, target.machine) : target.state;

    LayerRun& run = layers[li];
    // `fadeFrom` is set only together with a duration above 0, which keeps the division in
    // EvaluatePose valid. The old time is saved before it is reset below.
    if (from >= 0 && duration > 0.0f) {
        run.fadeFrom = from;
        run.fadeFromTime = run.time;
        run.fadeElapsed = 0.0f;
        run.fadeDuration = duration;
    } else {
        run.fadeFrom = -1;
    }
    run.state = next;
    run.time = 0.0;
    // Last, so that behaviours asking the animator already see the new state at time 0.
    NotifyStateEnter(li, next);
}

void Animator::EnterMachines(int li, int machine, int stopAt) {
    if (machine == stopAt || machine < 0) return;
    // Recursing before notifying gives the outermost machine its notice first: for the chain 0, 2,
    // 5 with `stopAt` 0, machine 2 hears it and then 5.
    EnterMachines(li, graph->layers[li].machines[machine].parent, stopAt);
    NotifyMachineEnter(li, machine);
}

int Animator::ResolveEntry(int li, int machine) {
    const AnimatorLayer& layer = graph->layers[li];
    for (;;) {
        const AnimatorMachine& entered = layer.machines[machine];
        // The default entry stands unless an entry transition holds; the first that does, in list
        // order, wins and uses up its triggers.
        AnimatorTarget pick = entered.entry;
        for (const AnimatorTransition& transition : entered.entryTransitions)
            if (Holds(transition)) {
                Consume(transition);
                pick = transition.target;
                break;
            }
        if (pick.state >= 0) return pick.state;
        // The reader only lets an entry lead one machine deeper, so this ends.
        NotifyMachineEnter(li, pick.machine);
        machine = pick.machine;
    }
}

void Animator::NotifyStateEnter(int li, int state) {
    const AnimatorLayer& layer = graph->layers[li];
    const AnimatorStateInfo info = InfoOf(li, state, layers[li].time);
    for (int b : layer.states[state].behaviours) behaviours[b]->OnStateEnter(*this, info, li);
    for (int m = layer.states[state].machine; m >= 0; m = layer.machines[m].parent)
        for (int b : layer.machines[m].behaviours) behaviours[b]->OnStateEnter(*this, info, li);
}

void Animator::NotifyStateExit(int li, int state) {
    const AnimatorLayer& layer = graph->layers[li];
    // Fire calls this before it resets the time, so the info tells how far the old state got.
    const AnimatorStateInfo info = InfoOf(li, state, layers[li].time);
    for (int b : layer.states[state].behaviours) behaviours[b]->OnStateExit(*this, info, li);
    for (int m = layer.states[state].machine; m >= 0; m = layer.machines[m].parent)
        for (int b : layer.machines[m].behaviours) behaviours[b]->OnStateExit(*this, info, li);
}

void Animator::NotifyMachineEnter(int li, int machine) {
    const AnimatorMachine& entered = graph->layers[li].machines[machine];
    for (int b : entered.behaviours) behaviours[b]->OnStateMachineEnter(*this, entered.id);
}

void Animator::NotifyMachineExit(int li, int machine) {
    const AnimatorMachine& left = graph->layers[li].machines[machine];
    for (int b : left.behaviours) behaviours[b]->OnStateMachineExit(*this, left.id);
}

// ---- pose

void Animator::SampleState(const AnimatorLayer& layer, int state, double time, std::vector<PoseValue>& out) const {
    // `out` is reused between layers and steps, so the layer's channels are reset first. A state
    // without a clip, or a channel its clip has no curve for, thus shows the rest pose and not a
    // leftover.
    for (int c : layer.channels) out[c] = rest[c];
    const AnimatorState& s = layer.states[state];
    if (s.clip < 0) return;
    const AnimationClip& clip = graph->clips[s.clip];
    const float local = clip.LocalTime(time, s.loop);
    for (const AnimationCurve& curve : clip.curves) {
        const Vector3 value = curve.Evaluate(local);
        if (curve.property == AnimatedProperty::LocalRotation)
            out[curve.channel].rotation = Quaternion::Euler(value);
        else
            out[curve.channel].vector = value;
    }
}

// Moves `into` towards `with` on the listed channels only, so what other layers put on the rest is
// untouched. At 0 nothing changes, and at 1 the value is copied exactly; in between, positions 0
// and 10 at weight 0.25 give 2.5.
void Animator::Blend(std::vector<PoseValue>& into, const std::vector<PoseValue>& with,
                     const std::vector<int>& channels, float weight) const {
    if (weight <= 0.0f) return;
    for (int c : channels) {
        if (weight >= 1.0f) {
            into[c] = with[c];
        } else if (graph->channels[c].property == AnimatedProperty::LocalRotation) {
            into[c].rotation = Quaternion::Slerp(into[c].rotation, with[c].rotation, weight);
        } else {
            into[c].vector = Vector3::LerpUnclamped(into[c].vector, with[c].vector, weight);
        }
    }
}

void Animator::EvaluatePose() {
    // Channels that no layer drives keep this value, and the first layers with partial weight
    // blend against it.
    pose = rest;
    for (int li = 0; li < layerCount(); ++li) {
        const LayerRun& run = layers[li];
        if (run.state < 0) continue;
        const AnimatorLayer& layer = graph->layers[li];
        SampleState(layer, run.state, run.time, sampled);
        if (run.fadeFrom >= 0) {
            SampleState(layer, run.fadeFrom, run.fadeFromTime, fading);
            // The two states are mixed first and the layer's weight is applied to the result. At
            // 0.1 s of a 0.4 s fade the new state counts 0.25; in a layer of weight 0.5, half of
            // that mix then goes over the layers below.
            Blend(fading, sampled, layer.channels, run.fadeElapsed / run.fadeDuration);
            Blend(pose, fading, layer.channels, GetLayerWeight(li));
        } else {
            Blend(pose, sampled, layer.channels, GetLayerWeight(li));
        }
    }
}

// Writes every channel with a target, animated by the current state or not, so changes other code
// makes to these properties last only until the next step.
void Animator::WritePose() {
    for (std::size_t c = 0; c < graph->channels.size(); ++c) {
        const AnimatorChannel& channel = graph->channels[c];
        GameObject* target = targets[channel.path].Get();
        if (!target) continue;
        Transform& t = target->transform();
        switch (channel.property) {
            case AnimatedProperty::LocalPosition: t.SetLocalPosition(pose[c].vector); break;
            case AnimatedProperty::LocalRotation: t.SetLocalRotation(pose[c].rotation); break;
            case AnimatedProperty::LocalScale: t.SetLocalScale(pose[c].vector); break;
        }
    }
}

}  // namespace engine
