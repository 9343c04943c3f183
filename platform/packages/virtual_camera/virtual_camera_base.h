#pragma once
// What a CameraBrain can make live: a VirtualCamera, or a camera that picks
// one of several (StateDrivenCamera). Enabled ones compete by priority;
// the highest wins, and on a tie the one enabled last.
#include "platform/core/component.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"

namespace engine {

class VirtualCamera;

/// Where a camera is and how wide it sees.
struct CameraPose {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60.0f;
};

class VirtualCameraBase : public Component {
public:
    int priority = 10;

    /// The virtual camera whose pose this one shows now; nullptr when none.
    virtual VirtualCamera* LiveCamera() = 0;
    /// Called by the brain once a frame, before it picks the live camera.
    virtual void UpdateState(float deltaTime) = 0;
    /// True when `camera` is one of this camera's choices, so it does not
    /// compete on its own.
    virtual bool Manages(const VirtualCameraBase& camera) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
