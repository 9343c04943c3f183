#pragma once
// Draws the newest joystick (JoyStickInput::instance) on a screen canvas:
// the widget shows only while the stick is deflected, the base ring sits
// under the joystick's base and the knob at the handle's offset. Put it on
// the widget's root object, under the canvas; a missing canvas reference is
// found above the object on creation.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace KESTRAVO::CharacterController3 {

class JoyStickUI : public engine::Component {
public:
    /// The base ring: sized to the stick's diameter, placed at its base.
    engine::Ref<engine::RectTransform> m_Joystick;
    /// The knob, a child of the ring, placed at the handle's offset.
    engine::Ref<engine::RectTransform> m_JoystickHandle;
    /// Alpha 1 while deflected, else 0.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Canvas> m_Canvas;

    void Awake() override;
    void Update() override;

private:
    engine::Vector2 m_DummyVector2;  // the ring's size, kept between frames
};

}  // namespace KESTRAVO::CharacterController3
