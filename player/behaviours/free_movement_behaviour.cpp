/*
 * Moves the host by joystick in two rhythms: the frame update reads the joystick, gates control by
 * touch and counts down a boost, and the physics step drives the body. A step moves the host only
 * when both CanControl and RunBehaviour are set. It sets the velocity along the present facing
 * before turning, so a new heading affects the velocity from the next step on.
 */
#include "player/behaviours/free_movement_behaviour.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/physics/rigidbody.h"

namespace KESTRAVO::CharacterController3 {

void FreeMovementBehaviour::Init() {
    SetCanControl(false);
    forwardSpeed = defaultSpeed;
    joystick = std::make_unique<JoyStickInput>(kJoystickRadius, false, true);
}

void FreeMovementBehaviour::DoUpdate() {
    if (RunBehaviour() && joystick) joystick->Calculate();
    // The gate runs even when this behaviour is not the chosen one, so CanControl keeps following
    // the touches.
    GateByTouch();
    if (isBoosting) {
        boostTime -= engine::Time::deltaTime();
        if (boostTime <= 0.0f) {
            isBoosting = false;
            forwardSpeed = defaultSpeed;
        }
    }
}

void FreeMovementBehaviour::DoPhysicsUpdate() {
    if (!CanControl() || !RunBehaviour()) {
        currentVelocity = engine::Vector3::zero();
        return;
    }
    const engine::Vector2 direction = joystick ? joystick->JoystickDirection() : engine::Vector2::zero();
    MovementStep(direction);
    RotationStep(direction);
}

void FreeMovementBehaviour::MovementStep(const engine::Vector2& direction) {
    GameDevUtils::GameDevBehaviour* host = behaviour.Get();
    engine::Rigidbody* body = host ? host->Rigidbody() : nullptr;
    if (!body) return;
    // The joystick's deflection does not scale the speed: any non-zero direction gives the full
    // forwardSpeed.
    engine::Vector3 velocity =
        direction.magnitude() > 0.0f ? host->transform().forward() * forwardSpeed : engine::Vector3::zero();
    velocity.y = body->velocity().y;
    currentVelocity = velocity;
    body->SetVelocity(velocity);
}

void FreeMovementBehaviour::RotationStep(const engine::Vector2& direction) {
    GameDevUtils::GameDevBehaviour* host = behaviour.Get();
    if (!host || !(direction.magnitude() > 0.0f)) return;
    // With x as the first argument the angle is measured from screen up: (1, 1) gives 45 and (-1,
    // 0) gives -90.
    const float heading = std::atan2(direction.x, direction.y) * 57.29578f;
    currentRotation = heading;
    engine::Transform& place = host->transform();
    // The turn slows as it nears the heading: at rotationSpeed 5 and a 0.02 s step a tenth of the
    // gap closes, so 90 degrees left become 81, then 72.9.
    place.SetRotation(engine::Quaternion::Slerp(place.rotation(), engine::Quaternion::AngleAxis(heading, engine::Vector3::up()),
                                                rotationSpeed * engine::Time::deltaTime()));
}

void FreeMovementBehaviour::Boost(float time, float speed) {
    boostTime = time;
    isBoosting = true;
    // Adding to defaultSpeed keeps boosts from stacking: with a base of 5, two boosts of 3 in a
    // row give 8, not 11.
    forwardSpeed = defaultSpeed + speed;
}

const bool FreeMovementBehaviour::registered =
    (engine::RegisterType<FreeMovementBehaviour>("FreeMovementBehaviour")
         .Base<CharacterBehaviour>()
         .State("forwardSpeed", &FreeMovementBehaviour::forwardSpeed)
         .Field("defaultSpeed", &FreeMovementBehaviour::defaultSpeed)
         .Field("rotationSpeed", &FreeMovementBehaviour::rotationSpeed)
         .Field("animatorSpeedFactor", &FreeMovementBehaviour::animatorSpeedFactor)
         .State("currentRotation", &FreeMovementBehaviour::currentRotation)
         .State("currentVelocity", &FreeMovementBehaviour::currentVelocity)
         .State("boostTime", &FreeMovementBehaviour::boostTime)
         .State("isBoosting", &FreeMovementBehaviour::isBoosting),
     true);

}  // namespace KESTRAVO::CharacterController3
