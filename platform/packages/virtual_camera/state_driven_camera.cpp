/*
 * Maps a state name to one of the listed cameras. UpdateState refreshes currentState from the
 * animator, and LiveCamera searches the instructions by that name on each call, so a camera being
 * enabled or disabled counts at once.
 */
#include "platform/packages/virtual_camera/state_driven_camera.h"

#include "platform/core/type_registry.h"

namespace engine {
namespace {

const bool registered = [] {
    RegisterType<CameraStateInstruction>("CameraStateInstruction")
        .Field("state", &CameraStateInstruction::state)
        .Field("camera", &CameraStateInstruction::camera);
    RegisterType<StateDrivenCamera>("StateDrivenCamera")
        .Base<VirtualCameraBase>()
        .Field("animatedTarget", &StateDrivenCamera::animatedTarget)
        .Field("layerIndex", &StateDrivenCamera::layerIndex)
        .Field("instructions", &StateDrivenCamera::instructions);
    return true;
}();

bool Usable(const Ref<VirtualCamera>& camera) { return camera && camera->isActiveAndEnabled(); }

}  // namespace

void StateDrivenCamera::UpdateState(float) {
    const Animator* animator = animatedTarget.Get();
    // Leaves the name from SetState in force; with an animator, the next update replaces that
    // name.
    if (!animator) return;
    const std::string& name = animator->currentStateName(layerIndex);
    if (name != currentState) currentState = name;
}

VirtualCamera* StateDrivenCamera::LiveCamera() {
    for (const CameraStateInstruction& instruction : instructions)
        if (instruction.state == currentState && Usable(instruction.camera)) return instruction.camera.Get();
    // Reached when the state has no enabled camera: if FreePlay's is disabled, the first enabled
    // one in the list is shown.
    for (const CameraStateInstruction& instruction : instructions)
        if (Usable(instruction.camera)) return instruction.camera.Get();
    return nullptr;
}

// Holds for a listed camera whatever the current state.
bool StateDrivenCamera::Manages(const VirtualCameraBase& camera) const {
    for (const CameraStateInstruction& instruction : instructions)
        if (instruction.camera.Get() == &camera) return true;
    return false;
}

}  // namespace engine
