#include "app/game_app.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/game_window.h"
#include "platform/core/log.h"
#include "platform/core/scene_dump.h"
#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "platform/host/engine_host.h"
#include "platform/input/scripted_input.h"
#include "platform/store/sqlite_settings.h"
#include "platform/store/stored_settings.h"

namespace snapjaw {
namespace {

using engine::Log;
using engine::LogLevel;

constexpr double kHeadlessFrameTime = 1.0 / 30.0;

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

/// --set values: an integer literal is an int, a number with a dot a float,
/// anything else a string.
engine::StoredValue SettingValue(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    long whole = std::strtol(text.c_str(), &end, 10);
    if (!text.empty() && *end == '\0' && errno == 0 && whole >= INT_MIN && whole <= INT_MAX &&
        text.find_first_of(" \t") == std::string::npos)
        return static_cast<int>(whole);
    errno = 0;
    double number = std::strtod(text.c_str(), &end);
    if (!text.empty() && *end == '\0' && errno == 0 && text.find('.') != std::string::npos && std::isfinite(number))
        return static_cast<float>(number);
    return text;
}

/// The trace's file, or standard output for "-".
class TraceOutput {
public:
    ~TraceOutput() {
        engine::Trace::Open(nullptr);
        if (file) std::fflush(file);
        if (owned && file) std::fclose(file);
    }
    /// Starts the trace; false with `error` set when the file cannot be made.
    bool Open(const std::string& path, std::string& error) {
        name = path == "-" ? "to standard output" : "file " + path;
        if (path == "-") {
            file = stdout;
        } else {
            file = std::fopen(path.c_str(), "wb");
            owned = true;
            if (!file) {
                error = "cannot write the trace file " + path + ": " + std::strerror(errno);
                return false;
            }
        }
        engine::Trace::Open(file);
        return true;
    }
    /// False with `error` set once a line could not be written: the trace
    /// is lost. `flush` first writes out what is buffered (the run's end).
    bool Intact(bool flush, std::string& error) {
        if (!file) return true;
        errno = 0;
        if ((!flush || std::fflush(file) == 0) && !std::ferror(file)) return true;
        // Once more, for the reason.
        if (errno == 0) std::fflush(file);
        error = "cannot write the trace " + name + ": " + (errno ? std::strerror(errno) : "a write failed");
        return false;
    }

private:
    std::FILE* file = nullptr;
    bool owned = false;
    std::string name;
};

/// The stored settings the command line asks for: nullptr (in memory) for
/// --fresh or when the default file cannot be opened; false, said on
/// standard error, when a --prefs file cannot.
bool OpenSettings(const Options& options, std::unique_ptr<engine::SettingsBackend>& store) {
    if (options.fresh) return true;
    std::string path = options.prefsFile.empty() ? engine::DefaultSettingsPath() : options.prefsFile;
    std::string error;
    store = engine::SqliteSettings::Open(path, error);
    if (store) return true;
    if (!options.prefsFile.empty()) {
        std::fprintf(stderr, "snapjaw: %s\n", error.c_str());
        return false;
    }
    Log::Error(error + "; progress is kept in memory only for this run");
    return true;
}

bool WriteDump(engine::Engine& running, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << engine::DumpScenes(running).dump(1) << "\n";
    return static_cast<bool>(out);
}

/// Loads the start scene and runs frames until the command line's end, or
/// until the trace is lost; the exit status.
int PlayScenes(engine::EngineHost& host, const Options& options, GameWindow* window, engine::ScriptedInput* script,
               TraceOutput& trace) {
    engine::Engine& running = host.engine();
    std::string error;
    if (!running.scenes().LoadBuildList("scenes/build.json", error)) {
        std::fprintf(stderr, "snapjaw: %s\n", error.c_str());
        return 2;
    }
    if (running.scenes().buildList().empty()) {
        std::fprintf(stderr, "snapjaw: scenes/build.json: /scenes: the build list names no scene to start with\n");
        return 2;
    }
    int start = 0;
    if (!options.scene.empty()) {
        start = running.scenes().IndexOf(options.scene);
        if (start < 0) {
            std::fprintf(stderr, "snapjaw: no scene named \"%s\" in the build list\n", options.scene.c_str());
            return 2;
        }
    }
    if (!running.scenes().LoadNow(start)) {
        std::fprintf(stderr, "snapjaw: the scene \"%s\" has bad data (see the errors above)\n",
                     running.scenes().buildList()[start].name.c_str());
        return 2;
    }

    bool dumped = false;
    bool shot = false;
    int status = 0;
    for (long long frame = 0;;) {
        if (window) {
            bool ranFrame = false;
            if (!window->Step(host, script, ranFrame)) break;  // closed by the player
            if (!ranFrame) continue;
        } else {
            running.Frame(kHeadlessFrameTime);
        }
        ++frame;
        if (!trace.Intact(false, error)) return 2;  // said once the run is over
        double now = running.time().unscaledTime;
        bool atMoment = now + 1e-6 >= options.at;
        if (!options.dumpFile.empty() && !dumped && atMoment) {
            if (!WriteDump(running, options.dumpFile)) {
                std::fprintf(stderr, "snapjaw: cannot write the dump file %s\n", options.dumpFile.c_str());
                return 2;
            }
            dumped = true;
        }
        if (!options.screenshotFile.empty() && atMoment) {
            if (!window->SaveScreenshot(options.screenshotFile, error)) {
                std::fprintf(stderr, "snapjaw: %s\n", error.c_str());
                return 2;
            }
            shot = true;
            break;  // the screenshot is what this run was for
        }
        if (window) window->Present();
        if (script && script->failures() > 0) {
            status = 2;
            break;
        }
        if (options.frames > 0 && frame >= options.frames) break;
        if (options.seconds > 0 && now + (window ? 0.0 : kHeadlessFrameTime) > options.seconds + 1e-6) break;
    }
    if (!options.dumpFile.empty() && !dumped) {
        std::fprintf(stderr, "snapjaw: the run ended before --at %g; no dump written\n", options.at);
        status = 2;
    }
    if (!options.screenshotFile.empty() && !shot) {
        std::fprintf(stderr, "snapjaw: the run ended before --at %g; no screenshot written\n", options.at);
        status = 2;
    }
    engine::StoredSettings::Checkpoint();
    return status;
}

}  // namespace

std::string FindAssetsFolder() {
    if (const char* env = std::getenv("SNAPJAW_ASSETS"); env && *env) return env;
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path at = program.parent_path();
        for (int up = 0; up < 3 && !at.empty(); ++up, at = at.parent_path())
            if (IsDirectory(at / "assets" / "scenes")) return (at / "assets").string();
    }
#ifdef SNAPJAW_SOURCE_ASSETS
    return SNAPJAW_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

int RunGame(const Options& options) {
    int logSink = Log::AddSink([](LogLevel level, const std::string& text) {
        std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "error: " : "", text.c_str());
        if (engine::Trace::enabled())
            engine::Trace::Write("log", {{"level", level == LogLevel::Error ? "error" : "info"}, {"text", text}});
    });
    struct SinkGuard {
        int id;
        ~SinkGuard() { Log::RemoveSink(id); }
    } sinkGuard{logSink};

    TraceOutput trace;
    if (!options.traceFile.empty()) {
        std::string error;
        if (!trace.Open(options.traceFile, error)) {
            std::fprintf(stderr, "snapjaw: %s\n", error.c_str());
            return 2;
        }
    }

    const bool headless = options.headless;
    std::unique_ptr<GameWindow> window;
    if (!headless) {
        std::string error;
        // A run the command line bounds is a measurement: it must end even
        // when another window takes the focus, so it never pauses.
        GameWindow::Settings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.pauseInBackground = options.frames <= 0 && options.seconds <= 0 && options.screenshotFile.empty();
        window = GameWindow::Open(settings, error);
        if (!window) {
            std::fprintf(stderr, "snapjaw: %s (run with --headless to play without a window)\n", error.c_str());
            return 2;
        }
    }

    // A bad script is a bad argument: nothing is stored before it is read.
    engine::ScriptedInput* script = nullptr;
    std::unique_ptr<engine::ScriptedInput> scripted;
    if (!options.inputFile.empty()) {
        scripted = std::make_unique<engine::ScriptedInput>();
        std::string error;
        if (!scripted->Load(options.inputFile, error)) {
            std::fprintf(stderr, "snapjaw: %s\n", error.c_str());
            return 2;
        }
        script = scripted.get();
    }

    engine::HostSetup setup;
    setup.assetsRoot = FindAssetsFolder();
    if (!OpenSettings(options, setup.backends.settings)) return 2;
    for (auto& [key, value] : options.sets) setup.seeds.emplace_back(key, SettingValue(value));
    if (!headless || options.sizeGiven) {
        setup.screenWidth = options.width;
        setup.screenHeight = options.height;
    }
    if (window) {
        // Scripted touches go through the window's own event path.
        setup.backends.input = window->TakeInputSource();
        setup.backends.render = &window->backend();
        setup.backends.sound = engine::HostBackends::Sound::Sdl;
    } else {
        setup.backends.input = std::move(scripted);
    }
    // The SDK's log lies beside the stored settings; --fresh runs keep none.
    if (!options.fresh)
        setup.backends.sdkLog = engine::AnalyticsLogBeside(
            options.prefsFile.empty() ? engine::DefaultSettingsPath() : options.prefsFile);
    int status = 0;
    {
        // The scenes close as the host goes, which may still trace.
        engine::EngineHost host(std::move(setup));
        status = PlayScenes(host, options, window.get(), script, trace);
    }
    std::string error;
    if (!trace.Intact(true, error)) {
        std::fprintf(stderr, "snapjaw: %s\n", error.c_str());
        status = 2;
    }
    return status;
}

}  // namespace snapjaw
