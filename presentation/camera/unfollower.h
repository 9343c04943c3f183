#pragma once
// Lets the crocodile leave the frame when a level ends: on Complete or Fail
// the virtual camera stops following (its follow target is cleared), at once
// or, with `delayUnfollow`, `UnfollowTime` seconds later. Without a camera
// it writes the error "Camera Not Assigned" and does nothing else.
#include "platform/core/ref.h"
#include "platform/packages/virtual_camera/virtual_camera.h"
#include "utilities/base/game_behaviour.h"

class Unfollower : public GameBehaviour {
public:
    static constexpr const char* kNoCamera = "Camera Not Assigned";

    engine::Ref<engine::VirtualCamera> cam;
    bool delayUnfollow = false;
    /// Seconds, scaled time.
    float UnfollowTime = 1.0f;

    void UnFollowCam();

    void Awake() override;

private:
    void ClearFollow();
};
