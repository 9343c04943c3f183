#pragma once
// Picks one of several virtual cameras by a state name, such as the current
// state of a camera-state animator ("RunnerCam" -> the runner camera,
// "FreePlay" -> the free-play camera). It competes for the brain with its
// own priority and shows the pose of its live choice; the cameras it names
// do not compete on their own. The brain blends when the choice changes.
//
// The live choice: the camera of the first instruction for the current
// state, if it is enabled; else the first instruction whose camera is.
#include <string>
#include <string_view>
#include <vector>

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
    std::vector<CameraStateInstruction> instructions;

    void SetState(std::string_view stateName) { currentState = stateName; }
    const std::string& state() const { return currentState; }

    VirtualCamera* LiveCamera() override;
    /// The cameras it picks from move on their own update.
    void UpdateState(float) override {}
    bool Manages(const VirtualCameraBase& camera) const override;

private:
    std::string currentState;
};

}  // namespace engine
