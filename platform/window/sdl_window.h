#pragma once
// The desktop window: an SDL window with a GL 3.3 core context, the game's
// 9:16 screen letterboxed inside whatever shape the window has, and the
// window's events turned into the engine's input (the mouse is the one
// finger; touch screens send fingers).
//
// Focus: the window losing focus or being minimised pauses the game, as a
// phone game sent to the background does; paused() says so and the app
// stops running frames until it clears.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_system.h"

union SDL_Event;

namespace engine {

/// The game's rectangle inside the window's drawable area, in pixels from
/// the bottom-left corner (GL viewport convention).
struct GameViewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// The largest rectangle of aspect `aspectWidth`:`aspectHeight` centred in a
/// drawable of `width` x `height` (bars left and right or top and bottom).
GameViewport LetterboxViewport(int width, int height, int aspectWidth, int aspectHeight);

class SdlWindow {
public:
    struct Settings {
        std::string title = "Snapjaw";
        int width = 540;
        int height = 960;
        bool hidden = false;  // tests: a real window nobody sees
    };

    /// nullptr with `error` set when SDL has no display or no GL 3.3 context.
    static std::unique_ptr<SdlWindow> Open(const Settings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Handles every waiting window event: input goes to the source made by
    /// TakeInputSource, size and focus changes update viewport() and paused().
    /// False once the player closed the window.
    bool PumpEvents();
    /// Blocks until an event arrives or `milliseconds` pass (while paused).
    void WaitForEvent(int milliseconds);

    /// The source that hands the window's pointer and key events to the
    /// input system; call once and add it there.
    std::unique_ptr<InputSource> TakeInputSource();
    /// Posts an event into SDL's queue as if the mouse (or keyboard) made it;
    /// pointer positions are game screen pixels (y up). Scripted touches take
    /// the window's own path this way.
    void Post(const InputEvent& event);

    const GameViewport& viewport() const { return gameViewport; }
    int drawableWidth() const { return drawableW; }
    int drawableHeight() const { return drawableH; }
    bool paused() const { return minimised || !focused; }

    void SwapBuffers();

private:
    SdlWindow() = default;
    void UpdateViewport();
    void Handle(const SDL_Event& event);
    bool Inside(const Vector2& gamePoint) const;
    /// A drag that leaves the game's rectangle stays on its edge.
    Vector2 ClampToScreen(Vector2 gamePoint) const;
    /// Window coordinates (y down, window units) to game screen pixels (y up).
    Vector2 ToGamePixels(float windowX, float windowY) const;
    void Queue(const InputEvent& event);

    void* window = nullptr;   // SDL_Window
    void* context = nullptr;  // SDL_GLContext
    GameViewport gameViewport;
    int drawableW = 0;
    int drawableH = 0;
    int windowW = 0;
    int windowH = 0;
    bool closed = false;
    bool focused = true;
    bool minimised = false;
    bool pointerDown = false;
    long long activeFinger = -1;  // the finger that is the pointer; -1 the mouse
    // Shared with the input source, which the input system owns and which
    // may outlive the window.
    std::shared_ptr<std::vector<InputEvent>> queued = std::make_shared<std::vector<InputEvent>>();
};

}  // namespace engine
