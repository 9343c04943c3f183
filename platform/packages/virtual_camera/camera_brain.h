#pragma once
// Sits on the real camera (usually the main camera) and, in its late hook,
// which runs after the game's late hooks, moves every enabled virtual camera
// towards its targets, picks the live one (highest priority, see
// virtual_camera_base.h) and puts its own object, and the field of view of
// its Camera, where the live one is. The Camera may sit on a child instead
// (a holder that shakes about the brain's place), which then gets the field
// of view. When the live camera changes it blends over defaultBlend seconds
// (eased in and out) from the camera it showed before, or, when that one is
// gone or a blend was under way, from where the real camera stood. The first
// live camera is cut to. With no live camera the real camera stays where it
// is.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/packages/virtual_camera/virtual_camera.h"

namespace engine {

class Camera;

class CameraBrain : public Component {
public:
    /// Seconds; 0 cuts.
    float defaultBlend = 1.0f;
    /// Blends and damping in unscaled time.
    bool ignoreTimeScale = false;

    /// The camera shown (or blended towards) now; nullptr when none.
    VirtualCamera* ActiveVirtualCamera() const { return live.Get(); }
    bool IsBlending() const { return blending; }

    void LateUpdate() override;
    /// The late step's work, for `deltaTime` seconds.
    void UpdateCameras(float deltaTime);

private:
    VirtualCameraBase* PickTop() const;
    /// The Camera on its object, else the first one below it; nullptr when none.
    Camera* Lens() const;
    void Apply(const CameraPose& pose);

    Ref<VirtualCamera> live;
    bool hasShown = false;
    bool blending = false;
    float blendElapsed = 0.0f;
    float blendDuration = 0.0f;
    Ref<VirtualCamera> blendSource;  // unset: blend from blendFrom
    CameraPose blendFrom;
};

}  // namespace engine
