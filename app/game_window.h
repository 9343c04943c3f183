#pragma once
// The game in a window: the SDL window, the OpenGL backend with the UI drawn
// on top, real frame times paced to the game's frame-rate cap, scripted
// touches posted through the window's own event path, the pause while the
// window is in the background, and screenshots.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/render/render_backend.h"

namespace engine {
class EngineHost;
class GlRenderBackend;
class GlUiLayer;
class ScriptedInput;
class SdlWindow;
}  // namespace engine

namespace snapjaw {

class GameWindow {
public:
    struct Settings {
        int width = 540;
        int height = 960;
        /// Off: the game runs on while the window is in the background (runs
        /// the command line bounds must finish).
        bool pauseInBackground = true;
        /// A real window nobody sees (tests: no other window takes its focus).
        bool hidden = false;
    };
    /// nullptr with `error` set when there is no display or no GL 3.3.
    static std::unique_ptr<GameWindow> Open(const Settings& settings, std::string& error);
    ~GameWindow();

    engine::RenderBackend& backend();
    /// The window's pointer and keys, for the input system.
    std::unique_ptr<engine::InputSource> TakeInputSource();

    /// Runs one frame of the host's engine if the game is not paused: handles the
    /// window's events (posting the script's due touches first, so they
    /// take the same path as the mouse), sizes the screen and steps the
    /// engine by the real time since the last frame; Present shows it.
    /// While the window is in the background (and the game pauses there) it
    /// waits for it to return instead, with the sound paused, and reports
    /// `ranFrame` false.
    /// False once the player closed the window.
    bool Step(engine::EngineHost& host, engine::ScriptedInput* script, bool& ranFrame);
    /// Shows the frame Step drew and waits out the rest of the frame-rate cap.
    void Present();

    /// Writes the frame Step drew (before Present) as a PNG; false with
    /// `error` set.
    bool SaveScreenshot(const std::string& path, std::string& error);
    int drawCalls() const;

private:
    GameWindow();

    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::GlRenderBackend> gl;
    std::unique_ptr<engine::GlUiLayer> uiLayer;
    std::uint64_t lastFrameTicks = 0;
    bool pauseInBackground = true;
    bool wasPaused = false;
    std::vector<engine::InputEvent> scripted;
    std::vector<std::uint8_t> pixels;
};

}  // namespace snapjaw
