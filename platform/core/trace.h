#pragma once
// The trace: one JSON object per line for black-box checks of a run. Every
// line has "f" (frame), "t" (unscaled seconds since start) and "k" (kind),
// then the fields of its kind. Writing a line never changes what the game
// does.
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Trace {
public:
    /// Starts writing to `out` (not owned; nullptr stops).
    static void Open(std::FILE* out);
    static bool enabled();
    /// `fields` is an object; its keys follow "f", "t" and "k" in order.
    static void Write(const char* kind, const nlohmann::ordered_json& fields);
};

}  // namespace engine
