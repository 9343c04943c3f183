#pragma once
// Pointer hooks for UI components. A press lands on the topmost raycast
// target under the pointer and goes to the nearest object, from the target
// up through its parents, that carries an enabled component deriving from
// PointerHandler; every enabled handler on that object gets the events, in
// the order of its components. The object keeps the press until release:
//   OnPointerDown  - the frame the pointer went down
//   OnDrag         - each later frame the held pointer moved
//   OnPointerUp    - the frame it went up, wherever it is then
//   OnPointerClick - after OnPointerUp, when the release is over the same
//                    object the press went to
// All run at the input step of the frame (see UISystem).
#include "platform/core/vector2.h"

namespace engine {

struct PointerEventData {
    Vector2 position;       // pixels
    Vector2 pressPosition;  // where the pointer went down
    Vector2 delta;          // movement since the previous frame
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine
