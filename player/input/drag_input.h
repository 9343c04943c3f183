#pragma once
// The finger's travel since the previous frame, as a share of half the
// screen, times a sensitivity: dragging 108 px right on a 1080 px wide
// screen with sensitivity 1 reads Horizontal 0.2 for that frame. Holding
// the finger still reads 0; the frame of the touch reads 0 too.
#include "platform/core/vector3.h"
#include "player/input/pointer_input.h"

namespace KESTRAVO::CharacterController3 {

class DragInput : public PointerInput {
public:
    explicit DragInput(float sensitivity);

    /// Vertical travel of the last frame.
    float Vertical() const { return vertical; }
    /// Horizontal travel of the last frame.
    float Horizontal() const { return horizontal; }

    /// The horizontal travel of every reading since the last call, and
    /// forgets it. Physics steps use it so that one frame's drag moves once,
    /// however many steps (none, one, two) the frames hold.
    float ConsumeHorizontal();

protected:
    void SetVertical(float value) { vertical = value; }
    void SetHorizontal(float value) { horizontal = value; }

private:
    void Down(engine::Vector3 position);
    void Update(engine::Vector3 position);
    void Up(engine::Vector3 position);

    float vertical = 0.0f;
    float horizontal = 0.0f;
    float unconsumedHorizontal = 0.0f;
    engine::Vector3 prevPosition;
    float sensitivity;
};

}  // namespace KESTRAVO::CharacterController3
