#pragma once
// The hop key (space) with a cool-down: a press is taken only when no hop
// of the last `jumpInputDelay` seconds is still cooling down.
namespace KESTRAVO::CharacterController3 {

class JumpInput {
public:
    explicit JumpInput(float jumpInputDelay) : jumpInputDelay(jumpInputDelay) {}

    /// Once per frame: true on the frame a press is taken. While cooling
    /// down it counts the frame time off and answers false.
    bool CanJmp();

    bool isPerformingJump() const { return performing; }

private:
    bool performing = false;
    float jumpInputDelay;
    float currentTime = 0.0f;  // cool-down left
};

}  // namespace KESTRAVO::CharacterController3
