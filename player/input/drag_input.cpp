/*
 * Turns pointer positions into per-frame drag shares and sums the horizontal ones until a physics
 * step collects them.
 */
#include "player/input/drag_input.h"

#include "platform/input/input.h"

namespace KESTRAVO::CharacterController3 {

DragInput::DragInput(float sensitivity) : sensitivity(sensitivity) {
    OnPointerDown.Subscribe([this](engine::Vector3 position) { Down(position); });
    OnPointerUpdate.Subscribe([this](engine::Vector3 position) { Update(position); });
    OnPointerUp.Subscribe([this](engine::Vector3 position) { Up(position); });
}

float DragInput::ConsumeHorizontal() {
    const float travel = unconsumedHorizontal;
    unconsumedHorizontal = 0.0f;
    return travel;
}

// Starting from the touch point keeps the jump from the last finger position out of the first
// reading.
void DragInput::Down(engine::Vector3 position) { prevPosition = position; }

void DragInput::Update(engine::Vector3 position) {
    SetVertical((position.y - prevPosition.y) * sensitivity / (static_cast<float>(engine::Screen::height()) * 0.5f));
    SetHorizontal((position.x - prevPosition.x) * sensitivity / (static_cast<float>(engine::Screen::width()) * 0.5f));
    // Frames of 0.2 and 0.1 add up to 0.3. Up leaves this sum, so a drag's last travel still
    // counts.
    unconsumedHorizontal += horizontal;
    prevPosition = position;
}

void DragInput::Up(engine::Vector3) {
    SetVertical(0.0f);
    SetHorizontal(0.0f);
}

}  // namespace KESTRAVO::CharacterController3
