/*
 * Turns queued events into pointer and key state for one frame and serves it through the static
 * Input and Screen calls. Each input step clears the one-frame flags, polls the sources into a
 * queue and applies events from the front until one has to wait; the rest stay queued for the next
 * step. The static calls read the system registered in a file-level pointer and fall back to idle
 * values when there is none.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/time.h"
#include "platform/core/trace.h"

namespace engine {
namespace {
InputSystem* current = nullptr;

const char* OpName(InputEvent::Op op) {
    switch (op) {
        case InputEvent::Op::Down: return "down";
        case InputEvent::Op::Move: return "move";
        case InputEvent::Op::Up: return "up";
        case InputEvent::Op::Key: return "key";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

// Four decimals for the trace: 0.123456 becomes 0.1235.
double Round4(double value) { return std::round(value * 1e4) / 1e4; }
}  // namespace

InputSystem::InputSystem(int screenWidth, int screenHeight) : width(screenWidth), height(screenHeight) {
    assert(!current && "one input system at a time");
    current = this;
}

// Clears the pointer without checking who set it, which relies on the constructor's rule of one
// system at a time.
InputSystem::~InputSystem() { current = nullptr; }

InputSystem* InputSystem::Current() { return current; }

void InputSystem::AddSource(std::unique_ptr<InputSource> source) { sources.push_back(std::move(source)); }

void InputSystem::SetScreenSize(int w, int h) {
    width = w;
    height = h;
}

void InputSystem::Input() {
    // Only the edges are reset; held and position carry over from frame to frame.
    state.down = false;
    state.up = false;
    keysDownFlags.reset();
    keysDownList.clear();
    // Sources append behind the events held over, so older ones are applied first.
    for (auto& source : sources) source->Poll(Time::unscaledTimeAsDouble(), waiting);

    // With Down, Move, Up, Down waiting, this frame takes Down and Move, the next takes Up, and
    // the one after takes the second Down.
    bool pressed = false, released = false;
    std::size_t next = 0;
    for (; next < waiting.size(); ++next) {
        const InputEvent& event = waiting[next];
        // A second edge in one frame waits for the next frame, and so does
        // everything queued behind it.
        if (event.op == InputEvent::Op::Down && (pressed || released)) break;
        if (event.op == InputEvent::Op::Up && (pressed || released)) break;
        // Sees the flags set by Apply earlier in this loop, so a repeat of the same key waits
        // while a different key passes.
        if (event.op == InputEvent::Op::Key && keyDown(event.key)) break;
        pressed = pressed || event.op == InputEvent::Op::Down;
        released = released || event.op == InputEvent::Op::Up;
        Apply(event);
    }
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(next));
}

void InputSystem::Apply(const InputEvent& event) {
    if (event.op == InputEvent::Op::Key) {
        if (event.key == KeyCode::None) return;
        keysDownFlags.set(static_cast<std::size_t>(event.key));
        keysDownList.push_back(event.key);
        if (Trace::enabled()) Trace::Write("input", {{"op", "key"}, {"key", KeyCodeName(event.key)}});
        return;
    }
    // The position is taken even when the edge below is dropped as a repeat; a dropped edge writes
    // no trace line.
    state.position = event.position;
    switch (event.op) {
        case InputEvent::Op::Down:
            if (state.held) return;
            state.down = true;
            state.held = true;
            break;
        case InputEvent::Op::Up:
            if (!state.held) return;
            state.up = true;
            state.held = false;
            break;
        case InputEvent::Op::Move:
        case InputEvent::Op::Key:
            break;
    }
    // Traced as a fraction of the screen, 540 of 1080 pixels giving 0.5; the lower bound of 1
    // avoids dividing by zero.
    if (Trace::enabled())
        Trace::Write("input", {{"op", OpName(event.op)},
                               {"x", Round4(event.position.x / std::max(1, width))},
                               {"y", Round4(event.position.y / std::max(1, height))}});
}

bool Input::PointerDown() { return current && current->pointer().down; }
bool Input::PointerHeld() { return current && current->pointer().held; }
bool Input::PointerUp() { return current && current->pointer().up; }
Vector2 Input::PointerPosition() { return current ? current->pointer().position : Vector2(); }
bool Input::GetKeyDown(KeyCode key) { return current && current->keyDown(key); }

int Screen::width() { return current ? current->screenWidth() : 1080; }
int Screen::height() { return current ? current->screenHeight() : 1920; }

}  // namespace engine
