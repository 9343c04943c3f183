#pragma once
// Picks one of several virtual cameras by a state name: the current state of
// its camera-state animator ("RunnerCam" -> the runner camera, "FreePlay" ->
// the free-play camera; the game drives that animator with its bools), or,
// without an animator, the name given to SetState. It competes for the brain
// with its own priority and shows the pose of its live choice; the cameras it
// names do not compete on their own. The brain blends when the choice changes.
//
// The live choice: the camera of the first instruction for the current
// state, if it is enabled; else the first instruction whose camera is.
//   {"type": "StateDrivenCamera", "animatedTarget": {"ref": "CameraStates#Animator"},
//    "instructions": [{"state": "RunnerCam", "camera": {"ref": "RunnerCam#VirtualCamera"}},
//                     {"state": "FreePlay", "camera": {"ref": "FreePlayCam#VirtualCamera"}}]}
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/ref.h"
#include "platform/packages/virtual_camera/virtual_camera.h"
#include "platform/packages/virtual_camera/virtual_camera_base.h"

namespace engine {

struct CameraStateInstruction {
    std::string state;
    Ref<VirtualCamera> camera;
};

class StateDrivenCamera : public VirtualCameraBase {
public:
    /// Read once a frame, in the brain's late step (after the animators stepped).
    Ref<Animator> animatedTarget;
    int layerIndex = 0;
    std::vector<CameraStateInstruction> instructions;

    /// The state to use while there is no animatedTarget.
    void SetState(std::string_view stateName) { currentState = stateName; }
    const std::string& state() const { return currentState; }

    VirtualCamera* LiveCamera() override;
    /// Takes up the animator's current state; the cameras it picks from move
    /// on their own update.
    void UpdateState(float deltaTime) override;
    bool Manages(const VirtualCameraBase& camera) const override;

private:
    std::string currentState;
};

}  // namespace engine
