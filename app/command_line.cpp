/*
 * Turns argv into an Options: one pass over the arguments stores and checks each value, then a few
 * tests after the loop reject combinations that do not go together. Those tests wait for the end
 * so that the order of the arguments does not matter. The first problem stops the parse with a
 * message in `error`; Options may be partly filled by then, so use it only after a true result.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace snapjaw {
namespace {

// Accepts the text only if the number reaches its end, so "12x" fails. strtoll reports overflow
// through errno, which is why errno is cleared first; `out` keeps its old value on failure.
bool ParseWhole(const std::string& text, long long& out) {
    // Without this, strtoll would stop at once on the terminator and empty text would pass as 0.
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod reads "inf" and "nan" without an error, so they need a test of their own.
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

const char* UsageLine() {
    return "usage: snapjaw [--headless] [--frames N | --seconds S] [--scene NAME] [--input FILE] "
           "[--trace FILE|-] [--prefs FILE | --fresh] [--set KEY=VALUE]... [--dump FILE --at SECONDS] "
           "[--screenshot FILE --at SECONDS] [--size WxH]";
}

bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& error) {
    bool atGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as it stands, so "-" works for --trace, and moves the loop's own
        // `i` past it.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fresh") {
            options.fresh = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            if (!ParseWhole(text, options.frames) || options.frames < 1) {
                error = "--frames needs a whole number of at least 1, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--seconds") {
            if (!value(text)) return false;
            if (!ParseNumber(text, options.seconds) || options.seconds <= 0) {
                error = "--seconds needs a number above 0, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--at") {
            if (!value(text)) return false;
            if (!ParseNumber(text, options.at) || options.at < 0) {
                error = "--at needs a number of seconds of at least 0, not \"" + text + "\"";
                return false;
            }
            atGiven = true;
        } else if (arg == "--scene") {
            if (!value(options.scene)) return false;
        } else if (arg == "--input") {
            if (!value(options.inputFile)) return false;
        } else if (arg == "--trace") {
            if (!value(options.traceFile)) return false;
        } else if (arg == "--prefs") {
            if (!value(options.prefsFile)) return false;
        } else if (arg == "--dump") {
            if (!value(options.dumpFile)) return false;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshotFile)) return false;
        } else if (arg == "--set") {
            if (!value(text)) return false;
            // Splits at the first '=' only: "a=b=c" gives key "a" and value "b=c", and "a=" gives
            // an empty value.
            std::size_t equals = text.find('=');
            if (equals == std::string::npos || equals == 0) {
                error = "--set needs KEY=VALUE, not \"" + text + "\"";
                return false;
            }
            options.sets.emplace_back(text.substr(0, equals), text.substr(equals + 1));
        } else if (arg == "--size") {
            if (!value(text)) return false;
            std::size_t x = text.find('x');
            long long w = 0, h = 0;
            // The npos test must come first, since npos + 1 wraps to 0. In "540x960x2" the second
            // part is "960x2", which ParseWhole refuses. The range check also keeps the casts to
            // int below from losing digits.
            if (x == std::string::npos || !ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1), h) ||
                w < 90 || h < 160 || w > 8192 || h > 8192) {
                error = "--size needs WxH within 90x160 and 8192x8192, not \"" + text + "\"";
                return false;
            }
            options.width = static_cast<int>(w);
            options.height = static_cast<int>(h);
            options.sizeGiven = true;
        } else {
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
    }
    // Both start at -1 and accepted values are above 0, so above 0 means given.
    if (options.frames > 0 && options.seconds > 0) {
        error = "give --frames or --seconds, not both";
        return false;
    }
    if (options.fresh && !options.prefsFile.empty()) {
        error = "give --prefs or --fresh, not both";
        return false;
    }
    bool wantsMoment = !options.dumpFile.empty() || !options.screenshotFile.empty();
    // Refuses either half alone; one --at serves both files.
    if (wantsMoment != atGiven) {
        error = "--dump FILE or --screenshot FILE and --at SECONDS go together";
        return false;
    }
    if (!options.screenshotFile.empty() && options.headless) {
        error = "--screenshot needs the window; it cannot be given with --headless";
        return false;
    }
    return true;
}

}  // namespace snapjaw
