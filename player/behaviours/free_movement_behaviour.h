#pragma once
// The free-play behaviour: a floating joystick turns the host toward the
// finger's direction (screen up is heading 0°, screen right +90°) at the
// turning rate and drives it forward by rigid-body velocity, keeping the
// body's own vertical velocity. The speed power-up boosts it for a while.
#include <memory>

#include "platform/core/vector3.h"
#include "player/behaviours/character_behaviour.h"
#include "player/input/joy_stick_input.h"

namespace KESTRAVO::CharacterController3 {

class FreeMovementBehaviour : public CharacterBehaviour {
public:
    using CharacterBehaviour::Init;

    /// The joystick of every set-up: radius in pixels, floating, resetting.
    static constexpr float kJoystickRadius = 120.0f;

    /// Current forward speed, units per second.
    float forwardSpeed = 0.0f;
    /// Base speed: forwardSpeed returns to it at set-up and when a boost ends.
    float defaultSpeed = 0.0f;
    /// Turning rate: each physics step turns by this × the step time of the
    /// way left to the target heading.
    float rotationSpeed = 0.0f;
    /// Kept for data files; nothing reads it.
    float animatorSpeedFactor = 0.0f;
    /// The last target heading, degrees.
    float currentRotation = 0.0f;
    /// The velocity of the last step; zero while not moving.
    engine::Vector3 currentVelocity;
    /// Boost seconds left.
    float boostTime = 0.0f;
    bool isBoosting = false;

    float walkSpeed() const override { return forwardSpeed; }
    void SetWalkSpeed(float value) override { forwardSpeed = value; }
    float RotationSpeed() const override { return rotationSpeed; }
    void SetRotationSpeed(float value) override { rotationSpeed = value; }

    void EnableControlls() override { SetControlWithLegs(true); }
    void DisableControlls() override { SetControlWithLegs(false); }
    /// forwardSpeed = defaultSpeed + speed for `time` seconds; a new boost
    /// replaces a running one.
    void Boost(float time, float speed) override;

    /// Nullptr before the first set-up.
    const JoyStickInput* joyStickInput() const { return joystick.get(); }

protected:
    void Init() override;
    void DoUpdate() override;
    void DoPhysicsUpdate() override;

private:
    static const bool registered;
    void MovementStep(const engine::Vector2& direction);
    void RotationStep(const engine::Vector2& direction);

    std::unique_ptr<JoyStickInput> joystick;
};

}  // namespace KESTRAVO::CharacterController3
