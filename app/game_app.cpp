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
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_dump.h"
#include "platform/core/scene_manager.h"
#include "platform/core/trace.h"
#include "platform/input/input_system.h"
#include "platform/anim/animator_system.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/input/scripted_input.h"
#include "platform/packages/publisher_sdk.h"
#include "platform/physics/physics_world.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/store/memory_settings.h"
#include "platform/store/sqlite_settings.h"
#include "platform/store/stored_settings.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

namespace snapjaw {
namespace {

using engine::Log;
using engine::LogLevel;

constexpr double kHeadlessFrameTime = 1.0 / 30.0;
// Headless runs see the reference canvas as their screen.
constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 1920;

bool IsDirectory(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

/// --set values: an integer literal is an int, a number with a dot a float,
/// anything else a string.
void SeedSetting(const std::string& key, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    long whole = std::strtol(text.c_str(), &end, 10);
    if (!text.empty() && *end == '\0' && errno == 0 && whole >= INT_MIN && whole <= INT_MAX &&
        text.find_first_of(" \t") == std::string::npos) {
        engine::StoredSettings::SetInt(key, static_cast<int>(whole));
        return;
    }
    errno = 0;
    double number = std::strtod(text.c_str(), &end);
    if (!text.empty() && *end == '\0' && errno == 0 && text.find('.') != std::string::npos && std::isfinite(number)) {
        engine::StoredSettings::SetFloat(key, static_cast<float>(number));
        return;
    }
    engine::StoredSettings::SetString(key, text);
}

void TraceSettingChange(const engine::SettingsChange& change) {
    if (!engine::Trace::enabled()) return;
    nlohmann::ordered_json fields;
    if (change.op == engine::SettingsChange::Op::Set) {
        fields["op"] = "set";
        fields["key"] = change.key;
        if (auto* i = std::get_if<int>(&change.value)) {
            fields["type"] = "int";
            fields["value"] = *i;
        } else if (auto* f = std::get_if<float>(&change.value)) {
            fields["type"] = "float";
            fields["value"] = *f;
        } else {
            fields["type"] = "string";
            fields["value"] = std::get<std::string>(change.value);
        }
    } else {
        fields["op"] = "delete";
        // null: every key went
        fields["key"] = change.op == engine::SettingsChange::Op::Delete ? nlohmann::ordered_json(change.key) : nullptr;
    }
    engine::Trace::Write("pref", fields);
}

/// Folds the settings log into the file when a scene goes: a quiet moment.
class SettingsCheckpoint : public engine::FrameSystem {
public:
    void SceneUnloading(engine::Scene&) override { engine::StoredSettings::Checkpoint(); }
};

struct TraceFile {
    std::FILE* file = nullptr;
    bool owned = false;
    ~TraceFile() {
        engine::Trace::Open(nullptr);
        if (file) std::fflush(file);
        if (owned && file) std::fclose(file);
    }
};

bool WriteDump(engine::Engine& running, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << engine::DumpScenes(running).dump(1) << "\n";
    return static_cast<bool>(out);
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

    TraceFile trace;
    if (!options.traceFile.empty()) {
        if (options.traceFile == "-") {
            trace.file = stdout;
        } else {
            trace.file = std::fopen(options.traceFile.c_str(), "wb");
            trace.owned = true;
            if (!trace.file) {
                std::fprintf(stderr, "snapjaw: cannot write the trace file %s: %s\n", options.traceFile.c_str(),
                             std::strerror(errno));
                return 2;
            }
        }
        engine::Trace::Open(trace.file);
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

    // Stored settings.
    engine::MemorySettings memory;
    std::unique_ptr<engine::SqliteSettings> database;
    if (options.fresh) {
        engine::StoredSettings::Use(&memory);
    } else {
        std::string path = options.prefsFile.empty() ? engine::DefaultSettingsPath() : options.prefsFile;
        std::string error;
        database = engine::SqliteSettings::Open(path, error);
        if (database) {
            engine::StoredSettings::Use(database.get());
        } else if (!options.prefsFile.empty()) {
            std::fprintf(stderr, "snapjaw: %s\n", error.c_str());
            return 2;
        } else {
            Log::Error(error + "; progress is kept in memory only for this run");
            engine::StoredSettings::Use(&memory);
        }
    }
    struct SettingsGuard {
        ~SettingsGuard() {
            engine::StoredSettings::SetObserver(nullptr);
            engine::StoredSettings::Use(nullptr);
        }
    } settingsGuard;
    engine::StoredSettings::SetObserver(TraceSettingChange);
    for (auto& [key, value] : options.sets) SeedSetting(key, value);

    // Input.
    int width = headless ? (options.sizeGiven ? options.width : kHeadlessWidth) : options.width;
    int height = headless ? (options.sizeGiven ? options.height : kHeadlessHeight) : options.height;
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

    engine::Engine running(engine::EngineConfig{FindAssetsFolder()});
    // Systems run their hooks in the order they were added: the UI reads
    // the pointer of the same frame, so it comes after the input.
    engine::InputSystem input(width, height);
    // In a window, scripted touches go through the window's own event path.
    if (window) input.AddSource(window->TakeInputSource());
    else if (scripted) input.AddSource(std::move(scripted));
    running.AddSystem(&input);
    engine::UISystem ui;
    running.AddSystem(&ui);
    engine::PhysicsWorld physics;
    running.AddSystem(&physics);
    // Animate step: tweens, then animators, then particles (render system).
    engine::TweenSystem tweens;
    running.AddSystem(&tweens);
    engine::AnimatorSystem animators;
    running.AddSystem(&animators);
    engine::NullRenderBackend nullRenderer;
    engine::RenderSystem render(window ? window->backend() : static_cast<engine::RenderBackend&>(nullRenderer));
    running.AddSystem(&render);
    std::unique_ptr<engine::AudioBackend> soundDevice;
    if (headless)
        soundDevice = std::make_unique<engine::RecordingAudioBackend>();
    else
        soundDevice = std::make_unique<engine::SdlAudioBackend>();  // silent after one error line without a device
    engine::AudioSystem audio(std::move(soundDevice));
    running.AddSystem(&audio);
    // The SDK's log lies beside the stored settings; --fresh runs keep none.
    engine::PublisherSdk sdk(options.fresh ? std::string()
                                           : engine::AnalyticsLogBeside(options.prefsFile.empty()
                                                                            ? engine::DefaultSettingsPath()
                                                                            : options.prefsFile));
    running.AddSystem(&sdk);
    SettingsCheckpoint checkpoint;
    running.AddSystem(&checkpoint);

    // The scenes close while the systems still live (destruction hooks may
    // reach them); this guard goes first, before any system.
    struct CloseScenesFirst {
        engine::Engine& engine;
        ~CloseScenesFirst() {
            while (!engine.openScenes().empty()) engine.CloseScene(*engine.openScenes().back());
        }
    } closeScenesFirst{running};

    std::string error;
    if (!running.scenes().LoadBuildList("scenes/build.json", error)) {
        std::fprintf(stderr, "snapjaw: %s\n", error.c_str());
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
            if (!window->Step(running, input, audio, script, ranFrame)) break;  // closed by the player
            if (!ranFrame) continue;
        } else {
            running.Frame(kHeadlessFrameTime);
        }
        ++frame;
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
            std::string error;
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

}  // namespace snapjaw
