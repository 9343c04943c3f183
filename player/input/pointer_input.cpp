/*
 * Samples the pointer position once and hands that same value to each event raised, so down
 * handlers have finished before the update handlers see the frame.
 */
#include "player/input/pointer_input.h"

#include "platform/input/input.h"

namespace KESTRAVO::CharacterController3 {

void PointerInput::Calculate() {
    const engine::Vector2 at = engine::Input::PointerPosition();
    const engine::Vector3 position(at.x, at.y, 0.0f);
    if (engine::Input::PointerDown()) OnPointerDown.Raise(position);
    if (engine::Input::PointerHeld()) OnPointerUpdate.Raise(position);
    if (engine::Input::PointerUp()) OnPointerUp.Raise(position);
}

}  // namespace KESTRAVO::CharacterController3
