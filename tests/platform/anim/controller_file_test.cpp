// Bad controller files: each bad piece gives one error line naming the file,
// the JSON pointer and the reason, is left out, and the rest still plays.
#include "platform/anim/animator_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/anim/anim_harness.h"

namespace animtest {
namespace {

// Holds one parameter each of type trigger, bool and int, because the condition rules differ by
// type: the trigger Go works without a mode, the bool On needs one, and the int Count needs a
// whole number as its value.
const std::string kParameters = R"([ { "name": "Go", "type": "trigger" }, { "name": "On", "type": "bool" },
                                     { "name": "Count", "type": "int" } ])";
// The single key reads as time 0 and the vector (1, 2, 3). The path Jaw matches the child object
// that the test loop creates under each holder.
const std::string kClips = R"({ "Open": { "curves": [ { "path": "Jaw", "property": "localPosition",
                                                         "keys": [[0, 1, 2, 3]] } ] } })";
// A valid transition for cases whose fault lies elsewhere. It has to load cleanly, or those cases
// would log a second error and lose the transition they expect to keep.
const std::string kGo = R"({ "to": "B", "conditions": [ { "parameter": "Go" } ] })";

// Pastes the three pieces in as raw JSON without quoting or checking them, so each argument must
// be a complete JSON value such as an array or object.
std::string File(const std::string& parameters, const std::string& clips, const std::string& layers) {
    return R"({ "type": "AnimatorController", "parameters": )" + parameters + R"(, "clips": )" + clips +
           R"(, "layers": )" + layers + " }";
}

/// One layer: state A (playing Open) with `transition` and more states after B.
std::string Layer(const std::string& transition, const std::string& stateA = "", const std::string& more = "") {
    // The text in stateA lands after the closing bracket of A's transitions, and more lands after
    // B's closing brace, so both must begin with a comma to add something. The machine case
    // instead passes text that closes the states array and opens a machines array, which the final
    // brackets here then close.
    return R"([ { "states": [ { "name": "A", "clip": "Open", "transitions": [ )" + transition + " ]" + stateA +
           R"( }, { "name": "B" })" + more + " ] } ]";
}

// Takes only the inside of the conditions array. The target is B, which Layer defines, so a case
// built this way can only fail through its condition.
std::string Transition(const std::string& conditions) {
    return R"({ "to": "B", "conditions": [ )" + conditions + " ] }";
}

// Keeps the clip name Open, so state A still finds its clip and the fault inside the clip stays
// the only one in the file.
std::string Clip(const std::string& clip) {
    return R"({ "Open": )" + clip + " }";
}

// Used only for failure messages. An empty log gives "no lines", so a missing error reads
// differently from an empty message.
std::string Joined(const engine::LogCapture& log) {
    std::string all;
    for (const auto& line : log.Lines()) all += line.text + "\n";
    return all.empty() ? "no lines" : all;
}

using ControllerFileTest = AnimTest;

// Each case loads a controller with a single fault, compares the one error line, checks what the
// graph kept, and then plays the graph to see that nothing further is logged.
TEST_F(ControllerFileTest, BadFilesNameFilePointerAndReason) {
    // Left without braces so that each case can append its own keys to the same curve object.
    const std::string okCurve = R"("path": "Jaw", "property": "localPosition")";
    struct Case {
        const char* what;
        std::string text;
        std::string pointer;
        std::string reason;
        // What is left: layers, states of the first layer, transitions of its first state.
        int layers = 1;
        // Counts the states of nested machines too: A in the layer and Deep inside Inner make 2.
        // The defaults fit a plain Layer, which has A and B and one transition from A, when the
        // fault costs neither a state nor a transition.
        int states = 2;
        int transitions = 1;
    };
    // Pointer indices start at 0, so the second A in "a name used twice" sits at states/2, after A
    // and B. The case with the unknown parameter type puts its condition on On instead of Go,
    // since dropping Go would make a condition on it a second fault.
    const std::vector<Case> cases = {
        {"unknown parameter in a condition", File(kParameters, kClips, Layer(Transition(R"({ "parameter": "Og" })"))),
         "/layers/0/states/0/transitions/0/conditions/0/parameter", "unknown parameter \"Og\"", 1, 2, 0},
        {"unknown state in a transition", File(kParameters, kClips, Layer(R"({ "to": "C", "exitTime": 1 })")),
         "/layers/0/states/0/transitions/0/to", "unknown state \"C\"", 1, 2, 0},
        {"mode of another parameter type",
         File(kParameters, kClips, Layer(Transition(R"({ "parameter": "On", "mode": "greater", "value": 1 })"))),
         "/layers/0/states/0/transitions/0/conditions/0/mode", "mode \"greater\" does not apply to the bool \"On\"", 1,
         2, 0},
        {"bool condition without a mode", File(kParameters, kClips, Layer(Transition(R"({ "parameter": "On" })"))),
         "/layers/0/states/0/transitions/0/conditions/0/mode", "a condition on the bool \"On\" needs a mode", 1, 2, 0},
        {"int condition with a fraction",
         File(kParameters, kClips, Layer(Transition(R"({ "parameter": "Count", "mode": "less", "value": 1.5 })"))),
         "/layers/0/states/0/transitions/0/conditions/0/value", "a condition on the int \"Count\" needs an integer value",
         1, 2, 0},
        {"transition that could never fire", File(kParameters, kClips, Layer(R"({ "to": "B", "duration": 0.2 })")),
         "/layers/0/states/0/transitions/0", "a transition without an exit time needs a condition", 1, 2, 0},
        {"negative exit time", File(kParameters, kClips, Layer(R"({ "to": "B", "exitTime": -1 })")),
         "/layers/0/states/0/transitions/0/exitTime", "must not be below 0.0", 1, 2, 0},
        {"key times that do not increase",
         File(kParameters, Clip(R"({ "curves": [ { )" + okCurve + R"(, "keys": [[0, 0, 0, 0], [0, 1, 1, 1]] } ] })"),
              Layer(kGo)),
         "/clips/Open/curves/0/keys/1/0", "key times must increase"},
        {"key that is not four numbers",
         File(kParameters, Clip(R"({ "curves": [ { )" + okCurve + R"(, "keys": [[0, 1, 2]] } ] })"), Layer(kGo)),
         "/clips/Open/curves/0/keys/0", "a key is [time, x, y, z] (four numbers)"},
        {"unknown property",
         File(kParameters,
              Clip(R"({ "curves": [ { "path": "Jaw", "property": "position", "keys": [[0, 1, 2, 3]] } ] })"),
              Layer(kGo)),
         "/clips/Open/curves/0/property", "unknown property \"position\" (localPosition, localRotation or localScale)"},
        {"curve without a path",
         File(kParameters, Clip(R"({ "curves": [ { "property": "localScale", "keys": [[0, 1, 2, 3]] } ] })"),
              Layer(kGo)),
         "/clips/Open/curves/0/path", "a curve needs a path (a string; \"\" is the animator's own object)"},
        {"key after the clip's end",
         File(kParameters,
              Clip(R"({ "length": 0.5, "curves": [ { )" + okCurve + R"(, "keys": [[0, 0, 0, 0], [1, 1, 1, 1]] } ] })"),
              Layer(kGo)),
         "/clips/Open/curves/0/keys/1", "a key at 1.0 s lies after the clip's length of 0.5 s"},
        {"unknown clip", File(kParameters, kClips, R"([ { "states": [ { "name": "A", "clip": "Shut" } ] } ])"),
         "/layers/0/states/0/clip", "unknown clip \"Shut\"", 1, 1, 0},
        {"misspelt key", File(kParameters, kClips, Layer(kGo, R"(, "sped": 2)")), "/layers/0/states/0/sped",
         "unknown key \"sped\""},
        {"negative state speed", File(kParameters, kClips, Layer(kGo, R"(, "speed": -1)")),
         "/layers/0/states/0/speed", "must not be below 0.0"},
        {"a name used twice", File(kParameters, kClips, Layer(kGo, "", R"(, { "name": "A" })")),
         "/layers/0/states/2/name", "the name \"A\" is used twice in this layer"},
        {"unknown behaviour", File(kParameters, kClips, Layer(kGo, R"(, "behaviours": [ { "type": "Nobody" } ])")),
         "/layers/0/states/0/behaviours/0/type", "unknown behaviour type \"Nobody\""},
        {"unknown behaviour field",
         File(kParameters, kClips, Layer(kGo, R"(, "behaviours": [ { "type": "AnimTestRecorder", "lable": "x" } ])")),
         "/layers/0/states/0/behaviours/0/lable", "unknown field \"lable\" of AnimTestRecorder"},
        {"entry not directly inside its machine",
         File(kParameters, kClips,
              R"([ { "entry": "Deep", "states": [ { "name": "A" } ],
                     "machines": [ { "name": "Inner", "states": [ { "name": "Deep" } ] } ] } ])"),
         "/layers/0/entry", "\"Deep\" is not directly inside \"Base Layer\"", 1, 2, 0},
        {"entry transition leading elsewhere",
         File(kParameters, kClips,
              R"([ { "states": [ { "name": "A" } ], "machines": [ { "name": "Inner", "states": [ { "name": "Deep" } ],
                     "entryTransitions": [ { "to": "A", "conditions": [ { "parameter": "Go" } ] } ] } ] } ])"),
         "/layers/0/machines/0/entryTransitions/0/to", "\"A\" is not directly inside \"Inner\"", 1, 2, 0},
        {"machine without states",
         File(kParameters, kClips, Layer(kGo, "", "], \"machines\": [ { \"name\": \"Hollow\" }")),
         "/layers/0/machines/0", "a state machine needs at least one state"},
        {"layer without states", File(kParameters, kClips, R"([ { "name": "Empty", "states": [] } ])"), "/layers/0",
         "a layer needs at least one state", 0},
        {"no layers", File(kParameters, kClips, "[]"), "/layers", "a controller needs an array of at least one layer",
         0},
        {"unknown parameter type",
         File(R"([ { "name": "Go", "type": "number" }, { "name": "On", "type": "bool" } ])", kClips,
              Layer(R"({ "to": "B", "conditions": [ { "parameter": "On", "mode": "true" } ] })")),
         "/parameters/0/type", "unknown parameter type \"number\" (trigger, bool, int or float)"},
        {"parameter declared twice",
         File(R"([ { "name": "Go", "type": "trigger" }, { "name": "Go", "type": "bool" } ])", kClips, Layer(kGo)),
         "/parameters/1/name", "parameter \"Go\" is declared twice"},
        {"trigger with a default",
         File(R"([ { "name": "Go", "type": "trigger", "default": true } ])", kClips, Layer(kGo)),
         "/parameters/0/default", "a trigger has no default"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The increment happens here, so names built from index further down are one ahead: the
        // first case uses bad0 and Holder1. The number also gives each case its own controller
        // name, which the error line must repeat.
        const std::string name = "bad" + std::to_string(index++);
        engine::AnimatorController* controller = Inline(name, c.text);
        ASSERT_NE(controller, nullptr);
        // The capture starts after Inline, so the expected line must come from the first graph()
        // call. It lasts until the end of this pass, and each case therefore counts from zero.
        engine::LogCapture log;
        const engine::AnimatorGraph& graph = controller->graph();
        // Exactly one line also rules out follow-up errors caused by the piece that was left out.
        // The check must stop the test, because the next lines read Lines()[0].
        ASSERT_EQ(log.Lines().size(), 1u) << Joined(log);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        // The whole text is compared. For the first case it is: bad0.json:
        // /layers/0/states/0/transitions/0/conditions/0/parameter: unknown parameter "Og".
        EXPECT_EQ(log.Lines()[0].text, name + ".json: " + c.pointer + ": " + c.reason);

        ASSERT_EQ(static_cast<int>(graph.layers.size()), c.layers);
        // The cases "layer without states" and "no layers" keep no layer at all, so there is no
        // first layer to look into, yet they are still played below.
        if (c.layers > 0) {
            EXPECT_EQ(static_cast<int>(graph.layers[0].states.size()), c.states);
            EXPECT_EQ(static_cast<int>(graph.layers[0].states[0].transitions.size()), c.transitions);
        }

        // Reported once, and what is left plays without complaint.
        controller->graph();
        engine::GameObject& holder = *engine::GameObject::Create("Holder" + std::to_string(index));
        // Gives the clip's Jaw path a real child to move, so that playing the clip has no cause to
        // complain about a missing target.
        engine::GameObject::Create("Jaw", &holder.transform());
        engine::Animator& animator = AddAnimator(holder, controller);
        Frames(2);
        // The index is negative when the graph has no Go, as happens when its own declaration was
        // the bad piece. Setting the trigger then would test the caller's mistake rather than the
        // file's.
        const int go = graph.FindParameter(engine::Animator::StringToHash("Go"));
        if (go >= 0 && graph.parameters[go].type == engine::AnimatorParameterType::Trigger) animator.SetTrigger("Go");
        Frames(2);
        // Still the one line from loading: neither the second graph() call, nor the frames, nor
        // the trigger may add another.
        EXPECT_EQ(log.Lines().size(), 1u) << Joined(log);
    }
}

}  // namespace
}  // namespace animtest
