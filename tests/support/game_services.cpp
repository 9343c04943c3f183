#include "tests/support/game_services.h"

#include "platform/core/trace.h"
#include "platform/store/stored_settings.h"

namespace testsupport {

GameServices::GameServices() {
    engine::StoredSettings::Use(&settings);
    engine::Haptics::Use(&haptics);
    traceFile = std::tmpfile();
    engine::Trace::Open(traceFile);
}

GameServices::~GameServices() {
    engine::Trace::Open(nullptr);
    if (traceFile) std::fclose(traceFile);
    engine::Haptics::Use(nullptr);
    engine::StoredSettings::Use(nullptr);
}

std::vector<nlohmann::json> GameServices::Trace(const std::string& kind, bool withStamps) {
    std::vector<nlohmann::json> lines;
    if (!traceFile) return lines;
    std::fflush(traceFile);
    std::rewind(traceFile);
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, traceFile)) {
        nlohmann::json line = nlohmann::json::parse(buffer);
        if (line["k"] != kind) continue;
        if (!withStamps)
            for (const char* key : {"f", "t", "k"}) line.erase(key);
        lines.push_back(line);
    }
    std::fseek(traceFile, 0, SEEK_END);
    return lines;
}

}  // namespace testsupport
