#pragma once
// A plain smoothed follower, without the virtual camera: every physics step
// its object moves toward Target's position + Offset on a critically damped
// spring (each world axis on its own, no speed limit). Without a Target it
// stays where it is.
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "utilities/base/game_behaviour.h"

class FollowCamera : public GameBehaviour {
public:
    engine::Ref<engine::GameObject> Target;
    /// Seconds the spring takes to about close the gap.
    float SmoothTime = 0.3f;
    engine::Vector3 Offset;
    /// The spring's state, carried from step to step.
    engine::Vector3 velocity;
    /// The last point followed.
    engine::Vector3 targetPosition;

    void Awake() override {}
    void FixedUpdate() override;
};
