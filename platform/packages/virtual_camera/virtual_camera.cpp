/*
 * Moves the camera's own object towards its follow and look-at targets, so the transform itself
 * holds the damped state between frames. OnEnable clears hasState, which makes the next
 * UpdateState jump, and pose() reads back the result.
 */
#include "platform/packages/virtual_camera/virtual_camera.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

const bool registered = (RegisterType<VirtualCamera>("VirtualCamera")
                             .Base<VirtualCameraBase>()
                             .Field("follow", &VirtualCamera::follow)
                             .Field("lookAt", &VirtualCamera::lookAt)
                             .Field("followOffset", &VirtualCamera::followOffset)
                             .Field("damping", &VirtualCamera::damping)
                             .Field("lookAtDamping", &VirtualCamera::lookAtDamping)
                             .Field("fieldOfView", &VirtualCamera::fieldOfView),
                         true);

/// Share of the remaining gap to close in `deltaTime` when 99% of it closes in `seconds`.
float DampShare(float seconds, float deltaTime) {
    // Written negated so that NaN, like 0 and negative values, closes the whole gap instead of
    // reaching the division.
    if (!(seconds > 0.0f)) return 1.0f;
    // Independent of frame rate: with 1 second, two steps of 0.5 each leave 0.1 of the gap,
    // together 0.01, as one full step does.
    return 1.0f - std::pow(0.01f, deltaTime / seconds);
}

}  // namespace

void VirtualCamera::OnEnable() {
    VirtualCameraBase::OnEnable();
    hasState = false;
}

CameraPose VirtualCamera::pose() const { return {transform().position(), transform().rotation(), fieldOfView}; }

void VirtualCamera::UpdateState(float deltaTime) {
    const std::int64_t frame = Time::frameCount();
    if (frame == updatedFrame) return;
    updatedFrame = frame;
    const bool jump = !hasState;
    // Set even without targets, so a target assigned later is approached with damping.
    hasState = true;

    Vector3 position = transform().position();
    if (GameObject* target = follow.Get()) {
        const Vector3 wanted = target->transform().position() + followOffset;
        if (jump) {
            position = wanted;
        } else {
            for (int axis = 0; axis < 3; ++axis)
                position[axis] += (wanted[axis] - position[axis]) * DampShare(damping[axis], deltaTime);
        }
    }
    Quaternion rotation = transform().rotation();
    if (GameObject* target = lookAt.Get()) {
        // Measured from the new position, so the aim fits where the camera ends up this frame.
        const Vector3 towards = target->transform().position() - position;
        // Within about 0.00001 units there is no usable direction, so the rotation is kept.
        if (towards.sqrMagnitude() > 1e-10f) {
            const Quaternion aim = Quaternion::LookRotation(towards);
            rotation = jump ? aim : Quaternion::Slerp(rotation, aim, DampShare(lookAtDamping, deltaTime));
        }
    }
    transform().SetPositionAndRotation(position, rotation);
}

}  // namespace engine
