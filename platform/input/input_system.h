#pragma once
// Feeds pointer events into the frame at the input step and keeps the state
// that Input and Screen report. Sources (a script, a window) hand over the
// events that are due; a press and a release that arrive in the same frame
// are spread over two frames, so every press is seen as held once.
#include <deque>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace engine {

struct PointerEvent {
    enum class Op { Down, Move, Up };
    Op op = Op::Down;
    Vector2 position;  // pixels
};

class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends the events due at `unscaledTime` (seconds since start).
    virtual void Poll(double unscaledTime, std::vector<PointerEvent>& out) = 0;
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

    void Input() override;

private:
    void Apply(const PointerEvent& event);

    int width;
    int height;
    PointerState state;
    std::vector<std::unique_ptr<InputSource>> sources;
    std::deque<PointerEvent> waiting;  // held over to the next frame
};

}  // namespace engine
