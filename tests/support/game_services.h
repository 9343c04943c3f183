#pragma once
// What a game scene needs around its engine host in a test, in place for
// the host's whole life and taken away after it: a recording haptics
// backend (as on a phone) and the trace written to a temporary file. The
// stored settings are the host's (in memory). Declare it before the host.
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/packages/haptics.h"

namespace testsupport {

/// The lines of a trace file written so far, whole, of `kind` (every line
/// when empty); the file is left at its end for further writing.
std::vector<nlohmann::json> ReadTrace(std::FILE* file, const std::string& kind = {});

struct GameServices {
    GameServices();
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    /// The trace lines of `kind` written so far; without frame, time and
    /// kind unless `withStamps`.
    std::vector<nlohmann::json> Trace(const std::string& kind, bool withStamps = false);

    engine::RecordingHaptics haptics{true};
    std::FILE* traceFile = nullptr;
};

}  // namespace testsupport
