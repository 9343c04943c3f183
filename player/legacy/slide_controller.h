#pragma once
// A legacy controller that slides along a straight from `initPos`: while a
// finger is held it advances along its forward axis (zOffset) and shifts
// sideways by the drag (xOffset, clamped to horizontalLimit), placing the
// body by position every physics step. The finger gates the motion with a
// delay: moving starts 0.1 s after a touch (timers named "move") and stops
// 0.2 s after the release; the legs animate while it moves.
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "player/legacy/base_controller.h"

namespace GameDevUtils::Controller {

class SlideController : public BaseController {
public:
    /// Kept for data files; nothing reads it.
    float rotated = 0.0f;
    /// Pointer position at the previous reading (pixels).
    engine::Vector3 prevPosition;
    /// Kept for data files; nothing reads it.
    float turnTime = 0.0f;
    /// Sideways offset from the straight, within horizontalLimit.
    float xOffset = 0.0f;
    /// Distance slid along the straight.
    float zOffset = 0.0f;
    /// Start of the current straight.
    engine::Vector3 initPos;
    /// x: lowest, y: highest xOffset.
    engine::Vector2 horizontalLimit;
    bool BlockHorizontalInput = false;
    /// Set: the slide stops advancing (sideways input still counts).
    bool IsReachedAtFinalMomentum = false;
    /// Follows the finger; nothing moves while it is false.
    bool canMove = false;

    void InputUpdate() override;
    void Movement() override;
    virtual void ApplyVelocity();

    /// Starts a new straight at `position`.
    void Turn(const engine::Vector3& position);
    /// Schedules the touch gate: enable 0.1 s after a touch, disable 0.2 s after a release.
    void CheckCondition();
    // The touch gate (the game-state gate is the base's canControll).
    void EnableControlls();
    void DisableControlls();

private:
    void SetMoving(bool value);
};

}  // namespace GameDevUtils::Controller
