#pragma once
// A camera position the brain can show: it follows a target at an offset and
// may aim at another target. Its own object is moved to the result, once a
// frame, by the CameraBrain (so all virtual cameras move in the late step,
// after the targets moved). Without a follow target it stays where it is put;
// without a look-at target it keeps its own rotation.
//
// Damping: seconds to close 99% of the gap to where the camera wants to be,
// per world axis (0 follows at once). The first update after the camera is
// enabled jumps straight there.
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/packages/virtual_camera/virtual_camera_base.h"

namespace engine {

class VirtualCamera : public VirtualCameraBase {
public:
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    /// From the follow target to the camera, world axes.
    Vector3 followOffset = Vector3(0.0f, 0.0f, -10.0f);
    Vector3 damping = Vector3::one();
    /// Seconds to close 99% of the turn towards the look-at target (0: at once).
    float lookAtDamping = 0.0f;
    /// Vertical field of view the brain gives the real camera, degrees.
    float fieldOfView = 60.0f;

    /// The pose of this camera's object now.
    CameraPose pose() const;

    VirtualCamera* LiveCamera() override { return this; }
    /// Moves towards the targets by `deltaTime` seconds; a second call in the
    /// same frame does nothing.
    void UpdateState(float deltaTime) override;

    void OnEnable() override;

private:
    bool hasState = false;
    std::int64_t updatedFrame = -1;
};

}  // namespace engine
