#pragma once
// The command line of snapjaw.
#include <string>
#include <utility>
#include <vector>

namespace snapjaw {

struct Options {
    bool headless = false;
    long long frames = -1;  // stop after this many frames; -1 = no limit
    double seconds = -1.0;  // stop after this much unscaled time; -1 = no limit
    std::string scene;      // start scene by name; empty = build index 0
    std::string inputFile;
    std::string traceFile;  // "-" = standard output
    std::string prefsFile;
    bool fresh = false;     // stored settings in memory only
    std::vector<std::pair<std::string, std::string>> sets;
    std::string dumpFile;
    std::string screenshotFile;  // a PNG of the frame at `at` (window only)
    double at = -1.0;            // game seconds of the dump and the screenshot
    int width = 540;
    int height = 960;
    bool sizeGiven = false;
    bool help = false;
};

/// False with `error` set for an unknown or malformed argument.
bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& error);
const char* UsageLine();

}  // namespace snapjaw
