#include "platform/anim/state_machine_behaviour.h"

#include <map>

namespace engine {
namespace {

// Filled from static initialisers, so made on first use.
std::map<std::string, StateMachineBehaviours::Kind, std::less<>>& Kinds() {
    static std::map<std::string, StateMachineBehaviours::Kind, std::less<>> kinds;
    return kinds;
}

}  // namespace

void StateMachineBehaviours::Add(const std::string& name, Kind kind) {
    Kinds()[name] = std::move(kind);
}

const StateMachineBehaviours::Kind* StateMachineBehaviours::Find(std::string_view name) {
    auto it = Kinds().find(name);
    return it == Kinds().end() ? nullptr : &it->second;
}

}  // namespace engine
