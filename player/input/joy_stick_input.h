#pragma once
// A floating virtual joystick: its base appears under the finger and, unless
// static, is dragged along when the finger goes beyond the radius, so the
// finger stays on the stick's rim. Positions are screen pixels.
#include "platform/core/class_wide.h"
#include "platform/core/vector2.h"
#include "player/input/pointer_input.h"

namespace KESTRAVO::CharacterController3 {

class JoyStickInput : public PointerInput {
public:
    /// `radius` in pixels. `isStatic`: the base stays put. `isResetDirection`:
    /// a new touch places the base under the finger (keeping a tiny share of
    /// the previous direction) instead of behind it at the old deflection.
    JoyStickInput(float radius, bool isStatic, bool isResetDirection);
    ~JoyStickInput() override;

    /// The most recently constructed joystick still alive; nullptr when none
    /// and once the scene that made it has closed (the joystick belongs to a
    /// behaviour asset that outlives the scene).
    static engine::ClassWide<JoyStickInput*> instance;

    /// Length at most 1; zero while released.
    engine::Vector2 JoystickDirection() const { return m_JoystickDirection; }
    /// The base's screen position.
    engine::Vector2 JoystickPosition() const { return m_JoystickPosition; }
    void SetJoystickPosition(const engine::Vector2& value) { m_JoystickPosition = value; }
    /// The handle's offset from the base.
    engine::Vector2 JoystickHandlePosition() const { return m_JoystickHandlePosition; }
    void SetJoystickHandlePosition(const engine::Vector2& value) { m_JoystickHandlePosition = value; }
    float Radius() const { return radius; }

private:
    void Down(engine::Vector3 position);
    void Update(engine::Vector3 position);
    void Up(engine::Vector3 position);

    engine::Vector2 m_JoystickDirection;
    engine::Vector2 m_JoystickPosition;
    engine::Vector2 m_JoystickHandlePosition;
    bool isStatic;
    bool isResetDirection;
    float radius;
};

}  // namespace KESTRAVO::CharacterController3
