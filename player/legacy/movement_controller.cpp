/*
 * Reads the drag once per frame into `inputs` and turns it into velocity and heading on the
 * physics steps. Forward input is constantly 1, so the body keeps running without a touch, and the
 * drag only sets the heading. InputUpdate and Movement rely on the base class having checked the
 * body and the settings before calling them.
 */
#include "player/legacy/movement_controller.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"

namespace GameDevUtils::Controller {

namespace {
const bool registered = (engine::RegisterType<MovementController>("MovementController")
                             .Base<BaseController>()
                             .State("rotated", &MovementController::rotated)
                             .Field("xRange", &MovementController::xRange)
                             .State("prevPosition", &MovementController::prevPosition),
                         true);

constexpr float kDeadZone = 0.1f;
constexpr float kRadiansToDegrees = 57.29578f;

engine::Vector3 PointerAt() {
    const engine::Vector2 at = engine::Input::PointerPosition();
    return engine::Vector3(at.x, at.y, 0.0f);
}
}  // namespace

void MovementController::Start() { xRange.from = transform().position().x; }

void MovementController::InputUpdate() {
    inputs.vertical = 1.0f;
    // Restarting from the touch point makes the first held frame a travel of zero instead of a
    // leap from the last touch.
    if (engine::Input::PointerDown()) prevPosition = PointerAt();
    if (engine::Input::PointerHeld()) {
        const engine::Vector3 at = PointerAt();
        // On a screen 1000 wide with sensitivity 1, a travel of 50 pixels gives 50 / 500 = 0.1.
        inputs.horizontal = (at.x - prevPosition.x) * dataBaseValues->m_Sensivity /
                            (static_cast<float>(engine::Screen::width()) * 0.5f);
        prevPosition = at;
    } else {
        inputs.horizontal = 0.0f;
    }
}

void MovementController::Movement() {
    // Velocity uses the forward axis as it was before this step's turn, so a turn shows in the
    // motion one step later.
    ApplyVelocity();
    Rotation();
    JumpingAndLanding();
}

bool MovementController::HasInput() const {
    return engine::Mathf::Abs(inputs.vertical) > kDeadZone || engine::Mathf::Abs(inputs.horizontal) > kDeadZone;
}

void MovementController::ApplyVelocity() {
    const float speed = HasInput() ? dataBaseValues->moveSpeed() : 0.0f;
    const engine::Vector3 forward = transform().forward();
    // The body's own y velocity is passed through, or each step would cancel falling and jumping.
    const engine::Vector3 velocity(forward.x * speed, rigidBody->velocity().y, forward.z * speed);
    rigidBody->SetVelocity(velocity);
    UpdateAnimator(velocity);
}

void MovementController::Rotation() {
    if (!HasInput()) return;
    // Horizontal 0.5 with vertical 1 gives about 26.6 degrees; zero drag gives 0, straight along
    // world z, before clamping.
    rotated = std::atan2(inputs.horizontal, inputs.vertical) * kRadiansToDegrees;
    rotated = xRange.Clamp(rotated);
    const engine::Quaternion target = engine::Quaternion::Euler(0.0f, rotated, 0.0f);
    // Each step covers a fraction of the remaining angle: a rotation speed of 0.1 and a step of
    // 0.02 s give 0.002 of it.
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), target,
                                                      dataBaseValues->rotationSpeed() * engine::Time::deltaTime()));
}

}  // namespace GameDevUtils::Controller
