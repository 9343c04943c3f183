/*
 * Turns the object steadily, scaling the speed by frame time so the rate does not depend on the
 * frame rate.
 */
#include "presentation/camera/cam_rotation.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace {

const bool registered = (engine::RegisterType<CamRotation>("CamRotation")
                             .Base<GameBehaviour>()
                             .Field("rotationSpeed", &CamRotation::rotationSpeed),
                         true);

}  // namespace

void CamRotation::Update() {
    // Self space means a tilted object spins about its own tilted up axis.
    transform().Rotate(engine::Vector3::up(), rotationSpeed * engine::Time::deltaTime(), engine::Space::Self);
}
