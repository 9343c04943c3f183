#pragma once
// Scripted touches and keys from a JSON-lines file, one event per line:
//   {"t": 1.0, "op": "down", "x": 0.5, "y": 0.2}      (down | move | up | tap)
//   {"t": 6.0, "op": "tap", "at": "Canvas/Home/LevelButton"}
//   {"t": 7.0, "op": "key", "key": "Escape"}          (KeyCode names)
// t: seconds since start (unscaled); x, y: 0..1 of the screen, y up. A tap
// presses and releases on consecutive frames; "at" taps the centre of a UI
// object's rectangle through the same path as a finger. A key goes down once.
#include <functional>
#include <string>
#include <vector>

#include "platform/input/input_system.h"

namespace engine {

class ScriptedInput : public InputSource {
public:
    /// Finds the screen point (pixels) of a UI object by path.
    using TargetResolver = std::function<bool(const std::string& path, Vector2& pixels, std::string& error)>;

    struct Step {
        double t = 0.0;
        std::string op;
        Vector2 point;  // 0..1
        std::string at;
        KeyCode key = KeyCode::None;
        int line = 0;
    };

    /// Reads the whole script; false with `error` ("FILE:LINE: reason") on a bad line.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);

    static void SetTargetResolver(TargetResolver resolver);
    /// Taps whose target could not be found (each also logged).
    int failures() const { return failedTaps; }

    void Poll(double unscaledTime, std::vector<InputEvent>& out) override;

private:
    std::string file;
    std::vector<Step> steps;
    std::size_t next = 0;
    int failedTaps = 0;
};

}  // namespace engine
