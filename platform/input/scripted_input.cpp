/*
 * Reads a script into a list of checked steps sorted by time and plays them back as input events.
 * Load fetches the text, and Parse validates it line by line and stops at the first bad one. Poll
 * walks the list with a cursor that moves only forward until the next Parse, so a step is played
 * once. Taps on named UI objects go through a resolver shared by all instances, which has to be
 * set before such a tap falls due.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace engine {
namespace {
// A local static is built on first use, so the resolver can be set even during static
// initialisation. It starts empty, which Poll tests for.
ScriptedInput::TargetResolver& Resolver() {
    static ScriptedInput::TargetResolver resolver;
    return resolver;
}

// A step is due when its time is reached, give or take float rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void ScriptedInput::SetTargetResolver(TargetResolver resolver) { Resolver() = std::move(resolver); }

bool ScriptedInput::Load(const std::string& path, std::string& error) {
    // A folder opens like a file here and reads as nothing: a script
    // silently lost.
    std::error_code ignored;
    // This overload does not throw; a missing path gives false here and is reported by the failed
    // open below.
    if (std::filesystem::is_directory(path, ignored)) {
        error = path + ": a folder, not an input file";
        return false;
    }
    // Binary mode keeps any "\r" before a newline; Parse counts it as blank and JSON takes it as
    // whitespace.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

// After a false return, steps holds the lines before the bad one, still unsorted; the list is
// ready for Poll only after true.
bool ScriptedInput::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    file = fileName;
    steps.clear();
    next = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank lines are skipped, so that errors and failed taps give the line
        // number of the file.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto fail = [&](const std::string& reason) {
            error = fileName + ":" + std::to_string(number) + ": " + reason;
            return false;
        };
        // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next
        // line.
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded() || !event.is_object()) return fail("not a JSON object");
        Step step;
        step.line = number;
        if (!event.contains("t") || !event["t"].is_number() || event["t"].get<double>() < 0)
            return fail("\"t\" must be a number of seconds >= 0");
        step.t = event["t"].get<double>();
        if (!event.contains("op") || !event["op"].is_string())
            return fail("\"op\" must be down, move, up, tap or key");
        step.op = event["op"].get<std::string>();
        if (step.op != "down" && step.op != "move" && step.op != "up" && step.op != "tap" && step.op != "key")
            return fail("unknown op \"" + step.op + "\" (down, move, up, tap or key)");
        const bool isKey = step.op == "key";
        // Unknown names are refused, so a slip such as "yy" stops the load instead of being
        // ignored.
        for (auto& [name, value] : event.items()) {
            if (name != "t" && name != "op" && name != "x" && name != "y" && name != "at" && name != "key")
                return fail("unknown key \"" + name + "\"");
            if (isKey && (name == "x" || name == "y" || name == "at"))
                return fail("\"" + name + "\" belongs to pointer events, not to a key");
            if (!isKey && name == "key") return fail("\"key\" names the key of a key event only");
        }
        if (isKey) {
            if (!event.contains("key") || !event["key"].is_string())
                return fail("\"key\" must be the name of a key (A, Alpha0, Space, Escape, ...)");
            std::string name = event["key"].get<std::string>();
            // "None" is refused as well, so a key step always carries a real key; Poll tells key
            // steps from pointer steps by that.
            if (!KeyCodeFromName(name, step.key)) return fail("unknown key name \"" + name + "\"");
        } else if (event.contains("at")) {
            if (step.op != "tap") return fail("\"at\" names the target of a tap only");
            if (!event["at"].is_string() || event["at"].get<std::string>().empty())
                return fail("\"at\" must be the path of a UI object");
            step.at = event["at"].get<std::string>();
        } else {
            for (const char* axis : {"x", "y"}) {
                if (!event.contains(axis) || !event[axis].is_number())
                    return fail(std::string("\"") + axis + "\" must be a number 0..1");
                double v = event[axis].get<double>();
                if (v < 0.0 || v > 1.0) return fail(std::string("\"") + axis + "\" must be within 0..1");
            }
            step.point = Vector2(event["x"].get<float>(), event["y"].get<float>());
        }
        steps.push_back(step);
    }
    // Events in time order; equal times keep their file order.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.t < b.t; });
    return true;
}

// A late call emits all overdue steps at once, in time order; spreading presses and releases over
// frames is left to InputSystem.
void ScriptedInput::Poll(double unscaledTime, std::vector<InputEvent>& out) {
    InputSystem* system = InputSystem::Current();
    // The size is read at each poll, so a changed screen size applies to the steps still to come.
    float width = system ? static_cast<float>(system->screenWidth()) : 1.0f;
    float height = system ? static_cast<float>(system->screenHeight()) : 1.0f;
    // A step at 1.0 is already due at 0.9999995.
    while (next < steps.size() && steps[next].t <= unscaledTime + kTimeSlack) {
        // The cursor moves on before the step is handled, so a failed tap is not tried again.
        const Step& step = steps[next++];
        if (step.key != KeyCode::None) {
            out.push_back({InputEvent::Op::Key, Vector2(), step.key});
            continue;
        }
        Vector2 pixels(step.point.x * width, step.point.y * height);
        if (!step.at.empty()) {
            // This text stands when no resolver is set: the test below stops at the empty
            // function, and calling one would throw.
            std::string reason = "no UI to find it in";
            if (!Resolver() || !Resolver()(step.at, pixels, reason)) {
                Log::Error(file + ":" + std::to_string(step.line) + ": cannot tap \"" + step.at + "\": " + reason);
                ++failedTaps;
                continue;
            }
        }
        if (step.op == "down") {
            out.push_back({InputEvent::Op::Down, pixels});
        } else if (step.op == "move") {
            out.push_back({InputEvent::Op::Move, pixels});
        } else if (step.op == "up") {
            out.push_back({InputEvent::Op::Up, pixels});
        } else {
            // Only a tap gets here. Both events are queued together, and InputSystem holds the Up
            // back until the frame after the Down.
            out.push_back({InputEvent::Op::Down, pixels});
            out.push_back({InputEvent::Op::Up, pixels});
        }
    }
}

}  // namespace engine
