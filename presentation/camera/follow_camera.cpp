/*
 * Moves the object toward its target in the physics step, one damped spring per axis, with the
 * spring's speed kept in `velocity` between steps.
 */
#include "presentation/camera/follow_camera.h"

#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace {

const bool registered = (engine::RegisterType<FollowCamera>("FollowCamera")
                             .Base<GameBehaviour>()
                             .Field("Target", &FollowCamera::Target)
                             .Field("SmoothTime", &FollowCamera::SmoothTime)
                             .Field("Offset", &FollowCamera::Offset)
                             .State("velocity", &FollowCamera::velocity)
                             .State("targetPosition", &FollowCamera::targetPosition),
                         true);

}  // namespace

void FollowCamera::FixedUpdate() {
    engine::GameObject* target = Target.Get();
    if (!target) return;
    // A target at (0, 0, 10) with an Offset of (0, 5, -8) gives the point (0, 5, 2).
    targetPosition = target->transform().position() + Offset;
    const float step = engine::Time::deltaTime();
    engine::Vector3 position = transform().position();
    // SmoothDamp both reads and updates velocity[axis], so each axis needs its own slot, kept from
    // step to step; clearing it would start the spring from rest each time.
    for (int axis = 0; axis < 3; ++axis)
        position[axis] = engine::Mathf::SmoothDamp(position[axis], targetPosition[axis], velocity[axis], SmoothTime,
                                                   engine::Mathf::Infinity, step);
    transform().SetPosition(position);
}
