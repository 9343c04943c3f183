/*
 * Gives the level's phases their text names from one table, used both for reading a state by name
 * and for GameStateName.
 */
#include "game_flow/game_state.h"

#include <iterator>

#include "platform/core/type_registry.h"

namespace {
// Indexed by the enumerator's number, so the order must follow GameState, and a new state needs an
// entry here and a pair below.
constexpr const char* kNames[] = {"Home", "Gameplay", "FreePlay", "Complete", "Fail"};

// Data files may write the state by name.
const bool registered = (engine::RegisterEnum<GameState>({{kNames[0], 0},
                                                          {kNames[1], 1},
                                                          {kNames[2], 2},
                                                          {kNames[3], 3},
                                                          {kNames[4], 4}}),
                         true);
}  // namespace

const char* GameStateName(GameState state) {
    const int number = static_cast<int>(state);
    return number >= 0 && number < static_cast<int>(std::size(kNames)) ? kNames[number] : nullptr;
}
