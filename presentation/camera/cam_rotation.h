#pragma once
// Turns its scene object steadily about its own up axis, every frame.
#include "utilities/base/game_behaviour.h"

class CamRotation : public GameBehaviour {
public:
    /// Degrees per second of scaled time (1 to 20 make sense).
    float rotationSpeed = 5.0f;

    void Awake() override {}
    void Update() override;
};
