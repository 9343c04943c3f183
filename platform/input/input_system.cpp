#include "platform/input/input_system.h"

#include <cassert>
#include <cmath>

#include "platform/core/time.h"
#include "platform/core/trace.h"

namespace engine {
namespace {
InputSystem* current = nullptr;

const char* OpName(PointerEvent::Op op) {
    switch (op) {
        case PointerEvent::Op::Down: return "down";
        case PointerEvent::Op::Move: return "move";
        case PointerEvent::Op::Up: return "up";
    }
    return "";
}

double Round4(double value) { return std::round(value * 1e4) / 1e4; }
}  // namespace

InputSystem::InputSystem(int screenWidth, int screenHeight) : width(screenWidth), height(screenHeight) {
    assert(!current && "one input system at a time");
    current = this;
}

InputSystem::~InputSystem() { current = nullptr; }

InputSystem* InputSystem::Current() { return current; }

void InputSystem::AddSource(std::unique_ptr<InputSource> source) { sources.push_back(std::move(source)); }

void InputSystem::SetScreenSize(int w, int h) {
    width = w;
    height = h;
}

void InputSystem::Input() {
    state.down = false;
    state.up = false;
    std::vector<PointerEvent> due;
    for (auto& source : sources) source->Poll(Time::unscaledTimeAsDouble(), due);
    for (auto& event : due) waiting.push_back(event);

    bool pressed = false, released = false;
    while (!waiting.empty()) {
        const PointerEvent& event = waiting.front();
        // A second edge in one frame waits for the next frame.
        if (event.op == PointerEvent::Op::Down && (pressed || released)) break;
        if (event.op == PointerEvent::Op::Up && (pressed || released)) break;
        pressed = pressed || event.op == PointerEvent::Op::Down;
        released = released || event.op == PointerEvent::Op::Up;
        Apply(event);
        waiting.pop_front();
    }
}

void InputSystem::Apply(const PointerEvent& event) {
    state.position = event.position;
    switch (event.op) {
        case PointerEvent::Op::Down:
            if (state.held) return;
            state.down = true;
            state.held = true;
            break;
        case PointerEvent::Op::Up:
            if (!state.held) return;
            state.up = true;
            state.held = false;
            break;
        case PointerEvent::Op::Move:
            break;
    }
    if (Trace::enabled())
        Trace::Write("input", {{"op", OpName(event.op)},
                               {"x", Round4(event.position.x / std::max(1, width))},
                               {"y", Round4(event.position.y / std::max(1, height))}});
}

bool Input::PointerDown() { return current && current->pointer().down; }
bool Input::PointerHeld() { return current && current->pointer().held; }
bool Input::PointerUp() { return current && current->pointer().up; }
Vector2 Input::PointerPosition() { return current ? current->pointer().position : Vector2(); }

int Screen::width() { return current ? current->screenWidth() : 1080; }
int Screen::height() { return current ? current->screenHeight() : 1920; }

}  // namespace engine
