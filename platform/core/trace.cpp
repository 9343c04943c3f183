/*
 * Writes trace lines as compact JSON to a file handle it does not own, and does nothing while none
 * is set.
 */
#include "platform/core/trace.h"

#include <cmath>

#include "platform/core/time.h"

namespace engine {
namespace {
std::FILE* output = nullptr;
}

void Trace::Open(std::FILE* out) { output = out; }

bool Trace::enabled() { return output != nullptr; }

void Trace::Write(const char* kind, const nlohmann::ordered_json& fields) {
    if (!output) return;
    nlohmann::ordered_json line;
    line["f"] = Time::frameCount();
    // Microseconds are plenty and keep the text short and stable.
    line["t"] = std::round(Time::unscaledTimeAsDouble() * 1e6) / 1e6;
    line["k"] = kind;
    for (auto& [key, value] : fields.items()) line[key] = value;
    // With the replace handler, invalid UTF-8 in a name becomes a replacement character; the
    // default handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::fputs(text.c_str(), output);
    std::fputc('\n', output);
}

}  // namespace engine
