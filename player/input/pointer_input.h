#pragma once
// The primary pointer (the first finger, or the mouse) as three events, each
// with the pointer's screen position in pixels (x right, y up, z 0). The
// owner calls Calculate() once per frame while it wants input; the input
// kinds below derive from this and subscribe their own steps.
#include "platform/core/vector3.h"
#include "utilities/base/multicast.h"

namespace KESTRAVO::CharacterController3 {

class PointerInput {
public:
    PointerInput() = default;
    virtual ~PointerInput() = default;
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    Multicast<engine::Vector3> OnPointerDown;
    /// Every frame the pointer is held, the frame it went down included.
    Multicast<engine::Vector3> OnPointerUpdate;
    Multicast<engine::Vector3> OnPointerUp;

    /// Raises down, then held, then up, as far as they happened this frame.
    virtual void Calculate();
};

}  // namespace KESTRAVO::CharacterController3
