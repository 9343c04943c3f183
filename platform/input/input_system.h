#pragma once
// Feeds pointer and key events into the frame at the input step and keeps
// the state that Input and Screen report. Sources (a script, a window) hand
// over the events that are due, in order; a press and a release that arrive
// in the same frame are spread over two frames, so every press is seen as
// held once, and so are two presses of the same key.
#include <bitset>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace engine {

struct InputEvent {
    /// Down, Move and Up are the primary pointer; Key is a key going down.
    enum class Op { Down, Move, Up, Key };
    Op op = Op::Down;
    Vector2 position;  // pixels; pointer events only
    KeyCode key = KeyCode::None;  // Key events only
};

class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends the events due at `unscaledTime` (seconds since start).
    virtual void Poll(double unscaledTime, std::vector<InputEvent>& out) = 0;
};

class InputSystem : public FrameSystem {
public:
    InputSystem(int screenWidth, int screenHeight);
    ~InputSystem() override;

    /// The running input system, nullptr when none.
    static InputSystem* Current();

    void AddSource(std::unique_ptr<InputSource> source);
    void SetScreenSize(int width, int height);
    int screenWidth() const { return width; }
    int screenHeight() const { return height; }
    const PointerState& pointer() const { return state; }
    bool keyDown(KeyCode key) const { return keysDownFlags.test(static_cast<std::size_t>(key)); }
    /// Keys that went down this frame, in the order they arrived.
    const std::vector<KeyCode>& keysDown() const { return keysDownList; }

    void Input() override;

private:
    void Apply(const InputEvent& event);

    int width;
    int height;
    PointerState state;
    std::vector<std::unique_ptr<InputSource>> sources;
    std::bitset<kKeyCodeCount> keysDownFlags;
    std::vector<KeyCode> keysDownList;
    std::vector<InputEvent> waiting;  // due events, some held over to the next frame
};

}  // namespace engine
