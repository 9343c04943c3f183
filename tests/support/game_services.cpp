/*
 * Installs the recording haptics and the trace file around a test's engine host, and reads the
 * trace back as JSON while it is still being written.
 */
#include "tests/support/game_services.h"

#include "platform/core/trace.h"

namespace testsupport {

GameServices::GameServices() {
    engine::Haptics::Use(&haptics);
    traceFile = std::tmpfile();
    engine::Trace::Open(traceFile);
}

GameServices::~GameServices() {
    // The trace lets go of the file before it is closed, so nothing can write to a closed stream.
    engine::Trace::Open(nullptr);
    if (traceFile) std::fclose(traceFile);
    engine::Haptics::Use(nullptr);
}

std::vector<nlohmann::json> ReadTrace(std::FILE* file, const std::string& kind) {
    std::vector<nlohmann::json> lines;
    if (!file) return lines;
    // One stream is both written and read, and C requires a flush or a reposition between the two.
    std::fflush(file);
    std::rewind(file);
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, file)) {
        nlohmann::json line = nlohmann::json::parse(buffer);
        if (kind.empty() || line["k"] == kind) lines.push_back(std::move(line));
    }
    std::fseek(file, 0, SEEK_END);
    return lines;
}

std::vector<nlohmann::json> GameServices::Trace(const std::string& kind, bool withStamps) {
    std::vector<nlohmann::json> lines = ReadTrace(traceFile, kind);
    if (!withStamps)
        for (nlohmann::json& line : lines)
            for (const char* key : {"f", "t", "k"}) line.erase(key);
    return lines;
}

}  // namespace testsupport
