/*
 * Turns pointer input into a position along a straight. InputUpdate fills `inputs` from the drag
 * and lets CheckCondition schedule timers that switch canMove through SetMoving. Movement passes
 * to ApplyVelocity, which adds those inputs to xOffset and zOffset while canMove is set and
 * rebuilds the body's position from initPos. Turn starts the next straight, so it has to accompany
 * a change of heading.
 */
#include "player/legacy/slide_controller.h"

#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "utilities/updaters_and_timers/function_timer.h"

namespace GameDevUtils::Controller {

namespace {
// The comma expression yields true, so the constant exists only to make the registration run
// during static initialisation.
const bool registered = (engine::RegisterType<SlideController>("SlideController")
                             .Base<BaseController>()
                             .Field("rotated", &SlideController::rotated)
                             .State("prevPosition", &SlideController::prevPosition)
                             .Field("turnTime", &SlideController::turnTime)
                             .State("xOffset", &SlideController::xOffset)
                             .State("zOffset", &SlideController::zOffset)
                             .State("initPos", &SlideController::initPos)
                             .Field("horizontalLimit", &SlideController::horizontalLimit)
                             .Field("BlockHorizontalInput", &SlideController::BlockHorizontalInput)
                             .Field("IsReachedAtFinalMomentum", &SlideController::IsReachedAtFinalMomentum)
                             .State("canMove", &SlideController::canMove),
                         true);

constexpr float kHorizontalRate = 10.0f;  // input units per second
constexpr float kEnableDelay = 0.1f;
constexpr float kDisableDelay = 0.2f;
constexpr const char* kMoveTimer = "move";

engine::Vector3 PointerAt() {
    const engine::Vector2 at = engine::Input::PointerPosition();
    return engine::Vector3(at.x, at.y, 0.0f);
}
}  // namespace

void SlideController::InputUpdate() {
    inputs.vertical = IsReachedAtFinalMomentum ? 0.0f : 1.0f;
    CheckCondition();
    // A new touch restarts the drag here; otherwise its first reading would measure from where the
    // last finger left off.
    if (engine::Input::PointerDown()) prevPosition = PointerAt();
    if (!BlockHorizontalInput && engine::Input::PointerHeld()) {
        const engine::Vector3 at = PointerAt();
        // The drag since the last reading, in half screen widths: 54 pixels on a 1080 pixel wide
        // screen at sensitivity 1 give 0.1. A finger held still gives 0, so the input eases back.
        const float target = (at.x - prevPosition.x) * dataBaseValues->m_Sensivity /
                             (static_cast<float>(engine::Screen::width()) * 0.5f);
        inputs.horizontal =
            engine::Mathf::MoveTowards(inputs.horizontal, target, engine::Time::deltaTime() * kHorizontalRate);
        prevPosition = at;
    } else {
        inputs.horizontal = 0.0f;
    }
}

void SlideController::CheckCondition() {
    // The timers hold the controller weakly: one destroyed meanwhile is left alone.
    const engine::Ref<SlideController> self(this);
    if (engine::Input::PointerDown())
        Quorvel::Timers::FunctionTimer::Create(
            [self] {
                if (self) self->EnableControlls();
            },
            kEnableDelay, kMoveTimer);
    if (engine::Input::PointerUp()) {
        // A release within 0.1 s cancels the pending start, so a short tap does not set the body
        // moving.
        Quorvel::Timers::FunctionTimer::StopeTimer(kMoveTimer);
        Quorvel::Timers::FunctionTimer::Create(
            [self] {
                if (self) self->DisableControlls();
            },
            kDisableDelay);
    }
}

void SlideController::EnableControlls() { SetMoving(true); }

void SlideController::DisableControlls() { SetMoving(false); }

void SlideController::SetMoving(bool value) {
    canMove = value;
    if (animationController) animationController->EnableControlls(value);
}

void SlideController::Movement() { ApplyVelocity(); }

void SlideController::ApplyVelocity() {
    if (!canMove) return;
    zOffset += inputs.vertical * (m_interpolation * dataBaseValues->moveSpeed() * engine::Time::deltaTime());
    // Clamping the stored offset keeps no overshoot: 1.9 plus 0.3 with a limit of 2 stores 2, and
    // a drag back takes effect at once.
    xOffset = engine::Mathf::Clamp(xOffset + inputs.horizontal, horizontalLimit.x, horizontalLimit.y);
    const engine::Vector3 right = transform().right();
    const engine::Vector3 forward = transform().forward();
    // Sideways and forward are recomputed from initPos rather than added to the current position;
    // only the height carries on from the transform.
    rigidBody->MovePosition(engine::Vector3(initPos.x + right.x * xOffset + forward.x * zOffset,
                                            transform().position().y - yOffset.y,
                                            initPos.z + right.z * xOffset + forward.z * zOffset));
}

// Both offsets are applied along the current axes, so after a rotation an old zOffset of 50 would
// swing the body 50 units along the new heading. xOffset is kept, so the body continues that far
// to the side of `position`.
void SlideController::Turn(const engine::Vector3& position) {
    initPos = position;
    zOffset = 0.0f;
}

}  // namespace GameDevUtils::Controller
