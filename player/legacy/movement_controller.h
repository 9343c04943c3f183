#pragma once
// A legacy controller that runs forward on its own and steers by horizontal
// drag: the body goes along its forward axis at moveSpeed (keeping its own
// vertical velocity) and slowly turns toward the heading atan2(horizontal,
// vertical), clamped by xRange. Drag is read as the pointer's travel per
// frame over half the screen width, times the settings' m_Sensivity.
#include "platform/core/vector3.h"
#include "player/legacy/base_controller.h"
#include "utilities/math/range.h"

namespace GameDevUtils::Controller {

class MovementController : public BaseController {
public:
    /// Target heading of the last turn, degrees.
    float rotated = 0.0f;
    /// Clamps the heading; its centre is set to the object's world x on the first frame.
    GameDevUtils::RangeBy xRange;
    /// Pointer position at the previous reading (pixels).
    engine::Vector3 prevPosition;

    void Start() override;
    void InputUpdate() override;
    /// ApplyVelocity, Rotation, then the jump.
    void Movement() override;

    virtual void ApplyVelocity();
    /// A hook for animated variants; the plain controller shows nothing.
    virtual void UpdateAnimator(const engine::Vector3& desiredVelocity) { (void)desiredVelocity; }
    virtual void Rotation();

private:
    /// Either input axis is past the dead zone.
    bool HasInput() const;
};

}  // namespace GameDevUtils::Controller
