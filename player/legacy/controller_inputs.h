#pragma once
// One frame's input of a legacy controller: what the controller read from
// the pointer, for its physics steps to act on.
namespace GameDevUtils {

struct ControllerInputs {
    bool walk = false;
    bool jump = false;
    float vertical = 0.0f;
    float horizontal = 0.0f;
};

}  // namespace GameDevUtils
