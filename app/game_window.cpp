/*
 * Ties an SDL window, an OpenGL backend and a UI layer to the engine's frame loop. For each frame
 * the caller runs Step, which feeds input and draws, then SaveScreenshot if wanted, then Present,
 * which swaps and sleeps. Step and Present share lastFrameTicks, the start time of the latest
 * frame: Step measures elapsed time from it and Present counts the frame-rate cap from it.
 */
#include "app/game_window.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/time.h"
#include "platform/host/engine_host.h"
#include "platform/input/scripted_input.h"
#include "platform/render/gl/gl_render_backend.h"
#include "platform/render/gl/gl_ui_layer.h"
#include "platform/window/sdl_window.h"

namespace snapjaw {
namespace {

// Uses the steady clock, so a change of the system time cannot make a frame's length negative.
std::uint64_t NowMicroseconds() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// A frame longer than this (a debugger stop, a dragged window) counts as
// this long, so the game never jumps.
constexpr double kLongestFrame = 0.1;

}  // namespace

GameWindow::GameWindow() = default;
// Defined here, where the types behind the unique_ptr members are complete. Members go in reverse
// order: the UI layer, the GL backend, then the window.
GameWindow::~GameWindow() = default;

std::unique_ptr<GameWindow> GameWindow::Open(const Settings& settings, std::string& error) {
    engine::SdlWindow::Settings windowSettings;
    windowSettings.width = settings.width;
    windowSettings.height = settings.height;
    windowSettings.hidden = settings.hidden;
    // The constructor is private, so make_unique cannot reach it. Each early return below destroys
    // whatever was opened so far.
    std::unique_ptr<GameWindow> opened(new GameWindow());
    opened->pauseInBackground = settings.pauseInBackground;
    opened->window = engine::SdlWindow::Open(windowSettings, error);
    if (!opened->window) return nullptr;
    opened->gl = std::make_unique<engine::GlRenderBackend>();
    if (!opened->gl->Init(error)) return nullptr;
    opened->uiLayer = std::make_unique<engine::GlUiLayer>();
    if (!opened->uiLayer->Init(error)) return nullptr;
    opened->gl->AddLayer(opened->uiLayer.get());
    const engine::GameViewport& view = opened->window->viewport();
    opened->gl->SetViewport(view.x, view.y, view.width, view.height);
    return opened;
}

// The reference is good only while this GameWindow lives, so whatever draws through it must go
// first.
engine::RenderBackend& GameWindow::backend() { return *gl; }

std::unique_ptr<engine::InputSource> GameWindow::TakeInputSource() { return window->TakeInputSource(); }

bool GameWindow::Step(engine::EngineHost& host, engine::ScriptedInput* script, bool& ranFrame) {
    ranFrame = false;
    engine::Engine& running = host.engine();
    engine::InputSystem& input = host.input();
    engine::AudioSystem& audio = host.audio();
    std::uint64_t now = NowMicroseconds();
    // The first call has no earlier frame to measure from, so its elapsed time is 0.
    if (lastFrameTicks == 0) lastFrameTicks = now;
    double elapsed = std::min(kLongestFrame, static_cast<double>(now - lastFrameTicks) / 1e6);

    if (script) {
        // Due at the input step of the coming frame, which sees this time.
        scripted.clear();
        script->Poll(running.time().unscaledTime + elapsed, scripted);
        for (const engine::InputEvent& event : scripted) window->Post(event);
    }
    // Runs after the script's events are posted, so they are handled in this same step.
    if (!window->PumpEvents()) return false;

    if (pauseInBackground && window->paused()) {
        // Only the first step of a pause silences the sound; later ones just wait.
        if (!wasPaused) audio.SetPaused(true);
        wasPaused = true;
        window->WaitForEvent(100);
        return true;
    }
    if (wasPaused) {
        audio.SetPaused(false);
        wasPaused = false;
        // The time in the background is not game time.
        lastFrameTicks = now;
        elapsed = 0.0;
    }

    const engine::GameViewport& view = window->viewport();
    // There is nothing to draw into. lastFrameTicks stays put, so the next frame covers the gap,
    // cut to kLongestFrame.
    if (view.width <= 0 || view.height <= 0) {
        window->WaitForEvent(100);
        return true;
    }
    if (input.screenWidth() != view.width || input.screenHeight() != view.height)
        input.SetScreenSize(view.width, view.height);
    gl->SetViewport(view.x, view.y, view.width, view.height);

    // Holds the time taken at the top of Step, so the work of this frame counts towards the next
    // elapsed time and towards the cap.
    lastFrameTicks = now;
    running.Frame(elapsed);
    ranFrame = true;
    return true;
}

void GameWindow::Present() {
    window->SwapBuffers();
    int cap = engine::Time::targetFrameRate();
    if (cap <= 0) return;
    // Sleep out the rest of the frame the cap allows.
    std::uint64_t frameEnd = lastFrameTicks + static_cast<std::uint64_t>(1e6 / cap);
    // At a cap of 60 a frame lasts 16666 microseconds; if 10000 have passed since Step began, 6666
    // are slept. The comparison also keeps the unsigned subtraction from wrapping when the frame
    // ran late.
    std::uint64_t now = NowMicroseconds();
    if (frameEnd > now) std::this_thread::sleep_for(std::chrono::microseconds(frameEnd - now));
}

bool GameWindow::SaveScreenshot(const std::string& path, std::string& error) {
    int width = 0, height = 0;
    // Has to run before Present, as a buffer swap may leave the drawn frame undefined.
    if (!gl->ReadPixels(pixels, width, height) || width <= 0 || height <= 0) {
        error = "no frame has been drawn yet";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        error = "cannot write the screenshot file " + path;
        return false;
    }
    return true;
}

int GameWindow::drawCalls() const { return gl->drawCalls(); }

}  // namespace snapjaw
