#pragma once
// The water's surface: solid while the level runs, a trigger once the level
// has failed, so the crocodile sinks through it. It works on the collider of
// its own object; without one it says so when it wakes.
#include "utilities/base/game_behaviour.h"

class WaterTrigger : public GameBehaviour {
public:
    void Awake() override;

private:
    static const bool registered;
    void OnLevelFail();
};
