#pragma once
// The phases of a level, owned by GameController.

enum class GameState {
    Home = 0,      // home screen; the level is loaded and waits for the first tap
    Gameplay = 1,  // runner phase
    FreePlay = 2,  // free play on the island ring
    Complete = 3,  // level completed
    Fail = 4,      // level failed
};

/// "Home" ... "Fail"; nullptr for a number outside the enumeration.
const char* GameStateName(GameState state);
