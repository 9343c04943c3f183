/*
 * Remembers where a stroke began and judges it on release, raising at most one of the four swipe
 * events. Nothing is decided while the pointer moves.
 */
#include "player/input/swipe_input.h"

#include <cmath>

#include "platform/input/input.h"

namespace KESTRAVO::CharacterController3 {

SwipeInput::SwipeInput(float distance)
    : minimumDistance(distance),
      halfHeight(static_cast<float>(engine::Screen::height()) * 0.5f),
      halfWidth(static_cast<float>(engine::Screen::width()) * 0.5f) {
    OnPointerDown.Subscribe([this](engine::Vector3 position) { Down(position); });
    OnPointerUpdate.Subscribe([this](engine::Vector3 position) { Update(position); });
    OnPointerUp.Subscribe([this](engine::Vector3 position) { Up(position); });
}

void SwipeInput::Down(engine::Vector3 position) {
    currentPosition = position;
    previousPosition = position;
}

void SwipeInput::Update(engine::Vector3 position) { previousPosition = position; }

void SwipeInput::Up(engine::Vector3 position) {
    previousPosition = position;
    if (currentPosition.sqrMagnitude() < 1e-10f || previousPosition.sqrMagnitude() < 1e-10f) return;
    // On a 1000 by 2000 screen, a stroke of (250, 100) pixels becomes (0.5, 0.1), about 0.51 long,
    // so a minimum of 0.3 makes it a right swipe. The value is stored before the length test, so a
    // stroke too short to raise an event still replaces the last one.
    lastDelta = engine::Vector3((previousPosition.x - currentPosition.x) / halfWidth,
                                (previousPosition.y - currentPosition.y) / halfHeight,
                                previousPosition.z - currentPosition.z);
    if (lastDelta.magnitude() <= minimumDistance) return;
    if (std::fabs(lastDelta.y) > std::fabs(lastDelta.x)) {
        if (lastDelta.y > 0.0f)
            OnSwipeUp.Raise();
        else
            OnSwipeDown.Raise();
    } else if (lastDelta.x > 0.0f) {
        OnSwipeRight.Raise();
    } else {
        OnSwipeLeft.Raise();
    }
}

}  // namespace KESTRAVO::CharacterController3
