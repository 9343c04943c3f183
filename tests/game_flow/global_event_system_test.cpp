/*
 * Checks the hub's raising methods from both ends: what subscribers receive and what the "hub"
 * trace lines hold. Listen subscribes an anchor to one event and turns the arguments into text
 * through the Text overloads, so events with different signatures can be compared as plain lines.
 * A table then pairs each raising call with its event name, heard text and traced arguments. The
 * hub belongs to the loaded scene and is reached through the registry instance, so a scene must be
 * loaded first.
 */
#include "game_flow/global_event_system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game_flow/refrence_manager.h"
#include "platform/core/game_object.h"
#include "tests/game_flow/flow_harness.h"

namespace flowtest {
namespace {

using Lines = std::vector<std::string>;

// Listen picks one of these overloads by argument type. The separate one for bool makes a flag
// read "true" instead of "1".
std::string Text(int value) { return std::to_string(value); }
std::string Text(bool value) { return value ? "true" : "false"; }
// %g keeps six significant digits and drops trailing zeros, so 3.0f reads "3" and 0.1f reads "0.1"
// despite the widening to double.
std::string Text(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
// The full path is used, so an object below a parent reads "Island/Spawn" and not just "Spawn".
std::string Text(engine::GameObject& object) { return object.Path(); }

/// `anchor` hears `event`: "<anchor> <event> <args...>".
template <class... Args>
void Listen(Event<GlobalEventSystem, Args...>& event, const char* name, Anchor& anchor) {
    // The anchor's name is copied into the handler, but `name` stays a bare pointer and must
    // outlive the subscription, as the string literals passed below do.
    event.Subscribe(anchor, [name, who = anchor.name()](Args... args) {
        // The fold below appends the arguments from left to right, each after a space: B hearing
        // onIslandOpen with 3 and 8 gives "B onIslandOpen 3 8". An event without arguments adds
        // nothing.
        std::string line = who + " " + name;
        ((line += " " + Text(args)), ...);
        Heard().push_back(line);
    });
}

// Subscribing one anchor to all these events lets a case notice a raise that reaches the wrong
// one, since an extra line breaks the comparison. onLevelCompletePanel is included for that reason
// too, although no case below raises it.
void ListenToEverything(GlobalEventSystem& hub, Anchor& anchor) {
    Listen(hub.onEatStat, "onEatStat", anchor);
    Listen(hub.onEatEnd, "onEatEnd", anchor);
    Listen(hub.onTakeDamage, "onTakeDamage", anchor);
    Listen(hub.onPlayerLevelUpdate, "onPlayerLevelUpdate", anchor);
    Listen(hub.onLevelCompletePanel, "onLevelCompletePanel", anchor);
    Listen(hub.onStartProgression, "onStartProgression", anchor);
    Listen(hub.onPartAdded, "onPartAdded", anchor);
    Listen(hub.onPartRemoved, "onPartRemoved", anchor);
    Listen(hub.onPlayerEnrter, "onPlayerEnrter", anchor);
    Listen(hub.onPlayerExit, "onPlayerExit", anchor);
    Listen(hub.onPlayerDeath, "onPlayerDeath", anchor);
    Listen(hub.onAiDeath, "onAiDeath", anchor);
    Listen(hub.onIslandOpen, "onIslandOpen", anchor);
    Listen(hub.onIslandOccupied, "onIslandOccupied", anchor);
    Listen(hub.onIslandUnlock, "onIslandUnlock", anchor);
    Listen(hub.onHealthUpdate, "onHealthUpdate", anchor);
    Listen(hub.onLevelLoad, "onLevelLoad", anchor);
    Listen(hub.onHealPowerup, "onHealPowerup", anchor);
    Listen(hub.onSpeedPowerup, "onSpeedPowerup", anchor);
}

using GlobalEventSystemTest = FlowTest;

TEST_F(GlobalEventSystemTest, EachRaiseReachesItsOwnEventsSubscribersInOrderWithItsArguments) {
    Load(kGame);
    // The scene's listener also hears onPlayerLevelUpdate and would add a third line to that case.
    // It goes when the frame below runs.
    engine::Object::Destroy(engine::GameObject::Find("Listener"));  // only A and B listen
    Step();
    GlobalEventSystem& hub = *RefrenceManager::instance->globalEventSystem;
    engine::GameObject& player = *engine::GameObject::Create("Crocodile");
    // Spawn and Finish get parents so that the heard and traced text shows a whole path, not only
    // a name.
    engine::GameObject& spawn = *engine::GameObject::Create("Spawn", &engine::GameObject::Create("Island")->transform());
    engine::GameObject& finish = *engine::GameObject::Create("Finish", &engine::GameObject::Create("Level")->transform());
    // B subscribes before A, so the expected order B, A can only be the order of subscription, not
    // of names.
    Anchor& b = MakeAnchor("B");  // subscribes first
    Anchor& a = MakeAnchor("A");
    ListenToEverything(hub, b);
    ListenToEverything(hub, a);

    struct Case {
        const char* event;
        std::function<void()> raise;
        std::string args;         // as the subscribers heard them
        nlohmann::json traced;    // the trace's "args"
    };
    // The braces around the traced values make JSON arrays, so {15} is a list with one number. The
    // health case expects 0.1 in the trace, not the longer number that a plain widening of 0.1f to
    // double would give.
    const std::vector<Case> cases = {
        {"onEatStat", [&] { hub.StartEating(); }, "", nlohmann::json::array()},
        {"onEatEnd", [&] { hub.StopEating(); }, "", nlohmann::json::array()},
        {"onTakeDamage", [&] { hub.SendDamage(15); }, " 15", {15}},
        {"onPlayerLevelUpdate", [&] { hub.UpdateLevel(-2); }, " -2", {-2}},
        {"onStartProgression", [&] { hub.StartPregression(); }, "", nlohmann::json::array()},
        {"onPartAdded", [&] { hub.OnPartAdded(); }, "", nlohmann::json::array()},
        {"onPartRemoved", [&] { hub.OnPartRemoved(); }, "", nlohmann::json::array()},
        {"onPlayerEnrter", [&] { hub.PlayerEnterBounds(player); }, " Crocodile", {"Crocodile"}},
        {"onPlayerExit", [&] { hub.PlayerExitBonds(); }, "", nlohmann::json::array()},
        {"onPlayerDeath", [&] { hub.RaiseOnPlayerDeath(); }, "", nlohmann::json::array()},
        {"onAiDeath", [&] { hub.RaiseOnAiDeath(true); }, " true", {true}},
        {"onIslandOpen", [&] { hub.RaiseOnIslandOpen(3, 8); }, " 3 8", {3, 8}},
        {"onIslandOccupied", [&] { hub.RaiseOnIslandOccupied(4); }, " 4", {4}},
        {"onIslandUnlock", [&] { hub.RaiseOnIslandUnlock(spawn); }, " Island/Spawn", {"Island/Spawn"}},
        {"onHealthUpdate", [&] { hub.RaiseHealthUpdateEvent(0.1f); }, " 0.1", {0.1}},
        {"onLevelLoad", [&] { hub.RaiseOnLevelLoad(finish); }, " Level/Finish", {"Level/Finish"}},
        {"onHealPowerup", [&] { hub.RaiseOnHealPowerUp(12.5f); }, " 12.5", {12.5}},
        {"onSpeedPowerup", [&] { hub.RaiseOnSpeedPowerUp(3.0f); }, " 3", {3.0}},
    };
    // Counted after setup, so the comparison below covers only lines written by the cases.
    size_t tracedBefore = Trace("hub").size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Heard().clear();
        c.raise();
        const std::string heard = std::string(c.event) + c.args;
        EXPECT_EQ(Heard(), (Lines{"B " + heard, "A " + heard}));
    }

    std::vector<nlohmann::json> traced = Trace("hub");
    // One trace line per call, although two subscribers heard it: the raise is traced, not the
    // delivery.
    ASSERT_EQ(traced.size(), tracedBefore + cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(traced[tracedBefore + i], (nlohmann::json{{"event", cases[i].event}, {"args", cases[i].traced}}));
}

TEST_F(GlobalEventSystemTest, RaisesWithoutSubscribersDoNothingButAreTraced) {
    Load(kGame);
    Step();
    GlobalEventSystem& hub = *RefrenceManager::instance->globalEventSystem;
    EXPECT_TRUE(hub.onTakeDamage.empty());
    hub.SendDamage(3);
    hub.RaiseOnAiDeath(false);
    // The one line is Home from the first frame, so neither raise reached the scene's listener.
    EXPECT_TRUE(Heard().size() == 1 && Heard()[0] == "L1 onHome");
    std::vector<nlohmann::json> traced = Trace("hub");
    // Exactly two lines, so loading and the first frame raised nothing on the hub.
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[1], (nlohmann::json{{"event", "onAiDeath"}, {"args", {false}}}));
}

}  // namespace
}  // namespace flowtest
