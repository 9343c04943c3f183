/*
 * Turns pointer events into a stick direction, a base position and a handle offset. The
 * constructor hooks Down, Update and Up to the inherited events, so the state moves only when
 * those are raised. A held pointer also raises the update event on the frame it went down, so
 * Update then recomputes the direction from the base Down has just placed.
 */
#include "player/input/joy_stick_input.h"

namespace KESTRAVO::CharacterController3 {

engine::ClassWide<JoyStickInput*> JoyStickInput::instance{"JoyStickInput.instance"};

JoyStickInput::JoyStickInput(float radius, bool isStatic, bool isResetDirection)
    : isStatic(isStatic), isResetDirection(isResetDirection), radius(radius) {
    instance = this;
    OnPointerDown.Subscribe([this](engine::Vector3 position) { Down(position); });
    OnPointerUpdate.Subscribe([this](engine::Vector3 position) { Update(position); });
    OnPointerUp.Subscribe([this](engine::Vector3 position) { Up(position); });
}

JoyStickInput::~JoyStickInput() {
    // A newer joystick keeps its place; only a dangling one is let go.
    if (instance == this) instance = nullptr;
}

void JoyStickInput::Down(engine::Vector3 position) {
    const engine::Vector2 finger(position.x, position.y);
    if (!isResetDirection) {
        m_JoystickPosition = finger - m_JoystickDirection * radius;
        m_JoystickHandlePosition = finger;
        return;
    }
    // Up clears the direction, so one is left here only when the last release did not reach Up.
    if (m_JoystickDirection.sqrMagnitude() < 1e-10f) {
        m_JoystickPosition = finger;
        m_JoystickDirection = engine::Vector2::zero();
        m_JoystickHandlePosition = finger;
        return;
    }
    // Keeps the previous heading with a tiny deflection until the finger moves.
    m_JoystickDirection = m_JoystickDirection.normalized() * 0.05f;
    m_JoystickPosition = finger - m_JoystickDirection;
    m_JoystickHandlePosition = finger - m_JoystickDirection;
}

void JoyStickInput::Update(engine::Vector3 position) {
    const engine::Vector2 finger(position.x, position.y);
    m_JoystickDirection = (finger - m_JoystickPosition) / radius;
    if (m_JoystickDirection.magnitude() > 1.0f) {
        if (isStatic) {
            m_JoystickDirection = m_JoystickDirection.normalized();
        } else {
            // Measured before the base moves. With radius 100, base x 0 and finger x 150, the base
            // moves by 50 and the handle offset is 100, which puts the handle at 150, under the
            // finger.
            const float distance = engine::Vector2::Distance(m_JoystickPosition, finger);
            m_JoystickDirection = m_JoystickDirection.normalized();
            m_JoystickPosition += m_JoystickDirection * (distance - radius);
        }
    }
    m_JoystickHandlePosition = m_JoystickDirection * radius;
}

// Base and handle keep their last values; JoyStickUI hides the widget by the zero direction alone.
void JoyStickInput::Up(engine::Vector3) { m_JoystickDirection = engine::Vector2::zero(); }

}  // namespace KESTRAVO::CharacterController3
