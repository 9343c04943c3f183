/*
 * Routes named events to their callback lists through one shared table. Subscribing creates a
 * name's list when needed, while unsubscribing and raising leave unknown names alone.
 */
#include "utilities/event_channels/event_system.h"

namespace Quorvel::EventSystem::AI {

std::map<std::string, GameEvent, std::less<>>& EventSystem::events() {
    // Built on the first call, so it is ready even for callers running during static
    // initialisation.
    static std::map<std::string, GameEvent, std::less<>> table;
    return table;
}

GameEvent::Id EventSystem::Subscribe(std::string_view eventName, GameEvent::Callback callback) {
    auto& table = events();
    auto it = table.find(eventName);
    // Built in place because a callback list can be neither copied nor moved; the name becomes a
    // string only here.
    if (it == table.end()) it = table.try_emplace(std::string(eventName)).first;
    return it->second.Subscribe(std::move(callback));
}

void EventSystem::Unsubscribe(std::string_view eventName, GameEvent::Id callback) {
    auto& table = events();
    if (auto it = table.find(eventName); it != table.end()) it->second.Unsubscribe(callback);
}

void EventSystem::Raise(std::string_view eventName, engine::Object* sender, const EventArgs& args) {
    auto& table = events();
    if (auto it = table.find(eventName); it != table.end() && !it->second.empty()) it->second.Raise(sender, args);
}

}  // namespace Quorvel::EventSystem::AI
