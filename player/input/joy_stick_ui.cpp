/*
 * Copies the state of the current joystick onto the widget's UI objects every frame. It polls and
 * never writes back, so the joystick needs no knowledge of the widget. Group, ring and knob are
 * each optional, and a missing one skips just its own part.
 */
#include "player/input/joy_stick_ui.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "player/input/joy_stick_input.h"

namespace KESTRAVO::CharacterController3 {

void JoyStickUI::Awake() {
    if (!m_Canvas) m_Canvas.Reset(gameObject().GetComponentInParent<engine::Canvas>());
}

void JoyStickUI::Update() {
    const JoyStickInput* joystick = JoyStickInput::instance;
    // Without a joystick the widget stays as it was last drawn.
    if (!joystick) return;
    if (engine::CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(joystick->JoystickDirection().magnitude() > 0.0f ? 1.0f : 0.0f);
    if (engine::RectTransform* ring = m_Joystick.Get()) {
        m_DummyVector2 = engine::Vector2(joystick->Radius() * 2.0f, joystick->Radius() * 2.0f);
        ring->SetSizeDelta(m_DummyVector2);
        const engine::Canvas* canvas = m_Canvas.Get();
        // The base is in screen pixels, so it is divided by the canvas scale: pixel (400, 200) at
        // factor 2 becomes (200, 100). Falling back to 1 avoids dividing by zero.
        const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
        ring->SetAnchoredPosition(joystick->JoystickPosition() / scale);
    }
    if (engine::RectTransform* knob = m_JoystickHandle.Get())
        knob->SetAnchoredPosition(joystick->JoystickHandlePosition());
}

namespace {
const bool registered = (engine::RegisterType<JoyStickUI>("JoyStickUI")
                             .Field("m_Joystick", &JoyStickUI::m_Joystick)
                             .Field("m_JoystickHandle", &JoyStickUI::m_JoystickHandle)
                             .Field("canvasGroup", &JoyStickUI::canvasGroup)
                             .Field("m_Canvas", &JoyStickUI::m_Canvas),
                         true);
}  // namespace

}  // namespace KESTRAVO::CharacterController3
