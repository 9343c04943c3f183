/*
 * Takes a press of space and then ignores further presses until the cool-down has run below zero.
 */
#include "player/input/jump_input.h"

#include "platform/core/time.h"
#include "platform/input/input.h"

namespace KESTRAVO::CharacterController3 {

bool JumpInput::CanJmp() {
    if (performing) {
        currentTime -= engine::Time::deltaTime();
        // This frame still answers false; a press counts from the next one.
        if (currentTime < 0.0f) performing = false;
        return false;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
        performing = true;
        currentTime = jumpInputDelay;
        return true;
    }
    return false;
}

}  // namespace KESTRAVO::CharacterController3
