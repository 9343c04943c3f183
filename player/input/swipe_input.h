#pragma once
// Classifies a finished stroke as left, right, up or down: a stroke longer
// than `distance` (in half-screens, each axis measured against its own half
// of the screen) raises the event of its main direction; equal magnitudes
// count as horizontal. A stroke starting or ending at the screen's origin
// is taken as no stroke.
#include "platform/core/vector3.h"
#include "player/input/pointer_input.h"

namespace KESTRAVO::CharacterController3 {

class SwipeInput : public PointerInput {
public:
    /// Takes the screen's size now.
    explicit SwipeInput(float distance);

    Multicast<> OnSwipeLeft;
    Multicast<> OnSwipeRight;
    Multicast<> OnSwipeUp;
    Multicast<> OnSwipeDown;

    float distance() const { return minimumDistance; }
    float halfScreenHeight() const { return halfHeight; }
    float halfScreenWidth() const { return halfWidth; }
    /// The last classified stroke, in half-screens.
    engine::Vector3 deltaChange() const { return lastDelta; }

private:
    void Down(engine::Vector3 position);
    void Update(engine::Vector3 position);
    void Up(engine::Vector3 position);

    engine::Vector3 currentPosition;   // where the stroke started
    engine::Vector3 previousPosition;  // where it is, or ended
    engine::Vector3 lastDelta;
    float minimumDistance;
    float halfHeight;
    float halfWidth;
};

}  // namespace KESTRAVO::CharacterController3
