/*
 * Hands each line to the registered sinks, held in one list shared by the whole program, or to
 * stderr while that list is empty. LogCapture is itself such a sink, registered for as long as the
 * object lives.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

// Built on first use, so logging from another file's static initialisers finds a ready list.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int nextSinkId = 1;

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    std::string line(text);
    if (Sinks().empty()) {
        std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "error: " : "", line.c_str());
        return;
    }
    // A sink may add or remove sinks; work on a copy.
    auto sinks = Sinks();
    // A sink removed by an earlier one during this loop still gets this line, from the copy.
    for (auto& entry : sinks) entry.sink(level, line);
}

int Log::AddSink(Sink sink) {
    int id = nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

// The sink holds `this`, so the destructor has to unregister it.
LogCapture::LogCapture()
    : sinkId(Log::AddSink([this](LogLevel level, const std::string& text) { lines.push_back({level, text}); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

bool LogCapture::Contains(std::string_view text) const {
    for (auto& line : lines)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& line : lines) n += line.level == level;
    return n;
}

}  // namespace engine
