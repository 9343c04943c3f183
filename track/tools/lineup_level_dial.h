#pragma once
// Developer tool of the AnimalLineup scene (snapjaw --scene AnimalLineup):
// plays the crocodile's level announcement without a crocodile, so every
// sign of the lineup shows green (eatable) or red (too strong) against
// `level`. It announces on its first frame; the up and down arrow keys
// raise and lower the level by one.
#include <cstdint>

#include "utilities/base/game_behaviour.h"

class LineupLevelDial : public GameBehaviour {
public:
    std::int32_t level = 1;

    void Awake() override {}
    void Start() override;
    void Update() override;

private:
    void Announce();
};
