/*
 * Passes the happenings of a level from whoever reports them to the hub's subscribers. Each
 * operation first writes a trace line, through one template that turns its arguments into JSON,
 * and then raises the matching event with the same arguments. The operations keep no state of
 * their own; the subscriber lists are all the hub holds, and they are emptied when it is
 * destroyed.
 */
#include "game_flow/global_event_system.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/game_object.h"
#include "platform/core/trace.h"
#include "platform/core/type_registry.h"

namespace {
const bool registered = (engine::RegisterType<GlobalEventSystem>("GlobalEventSystem"), true);

// TraceRaise finds these overloads by ordinary lookup where it is defined, so one for a new
// payload type has to stand above it.
nlohmann::ordered_json TraceArg(int value) { return value; }
// Without this overload a bool would promote to int and be traced as 1 instead of true.
nlohmann::ordered_json TraceArg(bool value) { return value; }
// The shortest text that reads back as the same float: 0.1f traces as 0.1.
nlohmann::ordered_json TraceArg(float value) {
    char text[32];
    // Tries 6, 7 and 8 significant digits. 0.1f already passes at 6 as "0.1", while a plain cast
    // to double would print as 0.10000000149011612.
    for (int digits = 6; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // Compares as float to test the round trip but returns the text read as double, since the
        // JSON number is stored as a double and should keep the short form.
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    // Reached when a value needs 9 digits, and for NaN, which never equals itself.
    return static_cast<double>(value);
}
// An object is traced by its path, taken at the time of the raise, so the line keeps no reference
// to it.
nlohmann::ordered_json TraceArg(const engine::GameObject& object) { return object.Path(); }

/// One "hub" trace line per raise, whether or not anyone listens.
template <class... Args>
void TraceRaise(const char* event, const Args&... args) {
    // Tested before the argument list is built, so a raise makes no JSON while tracing is off.
    if (!engine::Trace::enabled()) return;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    (list.push_back(TraceArg(args)), ...);
    engine::Trace::Write("hub", {{"event", event}, {"args", std::move(list)}});
}
}  // namespace

// The trace comes before the raise, here and in the operations below: subscribers run inside
// Raise, so the lines of events they raise in turn follow the line of the event that caused them.
void GlobalEventSystem::StartEating() {
    TraceRaise("onEatStat");
    onEatStat.Raise();
}

void GlobalEventSystem::StopEating() {
    TraceRaise("onEatEnd");
    onEatEnd.Raise();
}

void GlobalEventSystem::SendDamage(int damage) {
    TraceRaise("onTakeDamage", damage);
    onTakeDamage.Raise(damage);
}

void GlobalEventSystem::UpdateLevel(int level) {
    TraceRaise("onPlayerLevelUpdate", level);
    onPlayerLevelUpdate.Raise(level);
}

void GlobalEventSystem::StartPregression() {
    TraceRaise("onStartProgression");
    onStartProgression.Raise();
}

void GlobalEventSystem::OnPartAdded() {
    TraceRaise("onPartAdded");
    onPartAdded.Raise();
}

void GlobalEventSystem::OnPartRemoved() {
    TraceRaise("onPartRemoved");
    onPartRemoved.Raise();
}

void GlobalEventSystem::PlayerEnterBounds(engine::GameObject& player) {
    TraceRaise("onPlayerEnrter", player);
    onPlayerEnrter.Raise(player);
}

void GlobalEventSystem::PlayerExitBonds() {
    TraceRaise("onPlayerExit");
    onPlayerExit.Raise();
}

void GlobalEventSystem::RaiseOnPlayerDeath() {
    TraceRaise("onPlayerDeath");
    onPlayerDeath.Raise();
}

void GlobalEventSystem::RaiseOnAiDeath(bool isBoss) {
    TraceRaise("onAiDeath", isBoss);
    onAiDeath.Raise(isBoss);
}

void GlobalEventSystem::RaiseOnIslandOpen(int level, int aiCount) {
    TraceRaise("onIslandOpen", level, aiCount);
    onIslandOpen.Raise(level, aiCount);
}

void GlobalEventSystem::RaiseOnIslandOccupied(int level) {
    TraceRaise("onIslandOccupied", level);
    onIslandOccupied.Raise(level);
}

void GlobalEventSystem::RaiseOnIslandUnlock(engine::GameObject& island) {
    TraceRaise("onIslandUnlock", island);
    onIslandUnlock.Raise(island);
}

void GlobalEventSystem::RaiseHealthUpdateEvent(float health) {
    TraceRaise("onHealthUpdate", health);
    onHealthUpdate.Raise(health);
}

void GlobalEventSystem::RaiseOnLevelLoad(engine::GameObject& parent) {
    TraceRaise("onLevelLoad", parent);
    onLevelLoad.Raise(parent);
}

void GlobalEventSystem::RaiseOnHealPowerUp(float healAmount) {
    TraceRaise("onHealPowerup", healAmount);
    onHealPowerup.Raise(healAmount);
}

void GlobalEventSystem::RaiseOnSpeedPowerUp(float speedAmount) {
    TraceRaise("onSpeedPowerup", speedAmount);
    onSpeedPowerup.Raise(speedAmount);
}

// Empties every event, including the one that has no raising operation. An event added to the hub
// needs its own line here as well.
void GlobalEventSystem::OnDestroy() {
    onEatStat.Clear();
    onEatEnd.Clear();
    onTakeDamage.Clear();
    onPlayerLevelUpdate.Clear();
    onLevelCompletePanel.Clear();
    onStartProgression.Clear();
    onPartAdded.Clear();
    onPartRemoved.Clear();
    onPlayerEnrter.Clear();
    onPlayerExit.Clear();
    onPlayerDeath.Clear();
    onAiDeath.Clear();
    onIslandOpen.Clear();
    onIslandOccupied.Clear();
    onIslandUnlock.Clear();
    onHealthUpdate.Clear();
    onLevelLoad.Clear();
    onHealPowerup.Clear();
    onSpeedPowerup.Clear();
}
