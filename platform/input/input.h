#pragma once
// The primary pointer (one finger or the mouse), the keys and the screen, as
// the game reads them: positions in pixels, x to the right, y up, (0, 0) at
// the bottom left. Values change once per frame, at the input step.
#include "platform/core/vector2.h"
#include "platform/input/key_code.h"

namespace engine {

struct PointerState {
    bool down = false;  // went down this frame
    bool held = false;  // is down
    bool up = false;    // went up this frame
    Vector2 position;
};

class Input {
public:
    static bool PointerDown();
    static bool PointerHeld();
    static bool PointerUp();
    static Vector2 PointerPosition();
    /// The key went down this frame.
    static bool GetKeyDown(KeyCode key);
};

class Screen {
public:
    static int width();
    static int height();
};

}  // namespace engine
