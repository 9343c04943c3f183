/*
 * Opens the SDL window with its GL context and translates between SDL's events and the engine's.
 * PumpEvents drains SDL's queue into Handle, which updates the size, focus and close state and
 * appends pointer and key events to a queue shared with WindowInputSource, whose Poll empties it.
 * Post goes the other way and pushes made-up mouse and key events into SDL's queue, so they come
 * back through Handle. Positions pass through three spaces: window units, drawable pixels and game
 * pixels inside the letterboxed viewport, so UpdateViewport must have run before any are
 * converted.
 */
#include "platform/window/sdl_window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"

namespace engine {
namespace {

SDL_Window* AsWindow(void* window) { return static_cast<SDL_Window*>(window); }

/// Hands the window's queued events to the input system.
class WindowInputSource : public InputSource {
public:
    // Shares ownership of the queue, so Poll still has a valid vector to read after the window is
    // destroyed.
    explicit WindowInputSource(std::shared_ptr<std::vector<InputEvent>> events) : queue(std::move(events)) {}
    void Poll(double, std::vector<InputEvent>& out) override {
        // Appends, so events already in `out` stay ahead of these; clearing the queue afterwards
        // hands each event over once.
        out.insert(out.end(), queue->begin(), queue->end());
        queue->clear();
    }

private:
    std::shared_ptr<std::vector<InputEvent>> queue;
};

// The named keys; letters and digits map by range.
struct NamedKey {
    SDL_Keycode sdl;
    KeyCode key;
};
// Read in both directions, by KeyFromSdl and SdlFromKey, so one row here adds a key to both. Keep
// each SDL code and each KeyCode to a single row, as the first match wins.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_SPACE, KeyCode::Space},      {SDLK_RETURN, KeyCode::Return},   {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_UP, KeyCode::UpArrow},       {SDLK_DOWN, KeyCode::DownArrow},
};

KeyCode KeyFromSdl(SDL_Keycode sdl) {
    // Relies on KeyCode::A to Z being consecutive, as SDL's letter codes are: SDLK_c is 2 past
    // SDLK_a and becomes KeyCode::A + 2. The digits below work the same way.
    if (sdl >= SDLK_a && sdl <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(sdl - SDLK_a));
    if (sdl >= SDLK_0 && sdl <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + static_cast<int>(sdl - SDLK_0));
    for (const NamedKey& named : kNamedKeys)
        if (named.sdl == sdl) return named.key;
    return KeyCode::None;
}

// Inverse of KeyFromSdl. A key without a mapping becomes SDLK_UNKNOWN, which KeyFromSdl turns into
// None and Handle then drops.
SDL_Keycode SdlFromKey(KeyCode key) {
    int index = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z) return SDLK_a + (index - static_cast<int>(KeyCode::A));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return SDLK_0 + (index - static_cast<int>(KeyCode::Alpha0));
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key) return named.sdl;
    return SDLK_UNKNOWN;
}

}  // namespace

GameViewport LetterboxViewport(int width, int height, int aspectWidth, int aspectHeight) {
    GameViewport view;
    // A drawable without area, or a senseless aspect, gives the all-zero viewport, and the
    // divisions below never see a zero.
    if (width <= 0 || height <= 0 || aspectWidth <= 0 || aspectHeight <= 0) return view;
    // Widest rectangle of the aspect that fits; long long keeps big sizes exact.
    long long fitWidth = static_cast<long long>(height) * aspectWidth / aspectHeight;
    // With 9:16 in 1920 x 1080, fitWidth is 1080 * 9 / 16 = 607, which fits, so the bars stand
    // left and right. In 540 x 1200 it is 675, too wide, so the width stays 540, the height
    // becomes 960 and the bars lie above and below.
    if (fitWidth <= width) {
        view.width = static_cast<int>(std::max(1LL, fitWidth));
        view.height = height;
    } else {
        view.width = width;
        view.height = static_cast<int>(std::max(1LL, static_cast<long long>(width) * aspectHeight / aspectWidth));
    }
    // Integer halves: for 1920 and 607 the left bar is 656 pixels and the right one takes the odd
    // pixel, 657.
    view.x = (width - view.width) / 2;
    view.y = (height - view.height) / 2;
    return view;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const Settings& settings, std::string& error) {
    // Touches arrive as finger events; the mouse copies SDL makes of them
    // are skipped below, so one finger is never seen twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // Keeps SDL from making finger events out of the mouse, so a click reaches Handle as a button
    // event alone.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL's video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // With high-DPI allowed, the drawable can have more pixels than the window has units, which is
    // why both sizes are tracked and converted between.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* made = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
    if (!made) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        // Each failure path undoes what succeeded before it, in reverse order. No SdlWindow exists
        // yet, so its destructor cannot do this.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext gl = SDL_GL_CreateContext(made);
    if (!gl) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(made);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The game paces itself to its target frame rate; no wait on the display.
    SDL_GL_SetSwapInterval(0);

    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<SdlWindow> opened(new SdlWindow());
    opened->window = made;
    opened->context = gl;
    // Fills in the sizes at once, so viewport() and the coordinate conversions work before the
    // first resize event.
    opened->UpdateViewport();
    return opened;
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was made for, and the video subsystem last.
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(AsWindow(window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Each source made here shares the same queue, and whichever polls first empties it; hence the
// single call asked for in the header.
std::unique_ptr<InputSource> SdlWindow::TakeInputSource() { return std::make_unique<WindowInputSource>(queued); }

void SdlWindow::UpdateViewport() {
    SDL_GetWindowSize(AsWindow(window), &windowW, &windowH);
    SDL_GL_GetDrawableSize(AsWindow(window), &drawableW, &drawableH);
    gameViewport = LetterboxViewport(drawableW, drawableH, 9, 16);
}

// With a 960 x 540 window, a 1920 x 1080 drawable and the viewport at x = 656, y = 0, the window
// point (400, 100) scales to (800, 200) and becomes (144, 880). The result may lie outside the
// game's rectangle; callers either test it with Inside or clamp it.
Vector2 SdlWindow::ToGamePixels(float windowX, float windowY) const {
    float scaleX = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1.0f;
    float scaleY = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1.0f;
    float x = windowX * scaleX - static_cast<float>(gameViewport.x);
    // Window y runs down from the top; the game's runs up from its bottom.
    float y = static_cast<float>(drawableH) - windowY * scaleY - static_cast<float>(gameViewport.y);
    return {x, y};
}

void SdlWindow::Queue(const InputEvent& event) { queued->push_back(event); }

bool SdlWindow::Inside(const Vector2& point) const {
    return point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(gameViewport.width) &&
           point.y < static_cast<float>(gameViewport.height);
}

Vector2 SdlWindow::ClampToScreen(Vector2 point) const {
    // The inner max keeps the upper bound from falling below 0 for an empty viewport, since
    // std::clamp needs ordered bounds. A width of 607 allows x from 0 to 606.
    point.x = std::clamp(point.x, 0.0f, static_cast<float>(std::max(0, gameViewport.width - 1)));
    point.y = std::clamp(point.y, 0.0f, static_cast<float>(std::max(0, gameViewport.height - 1)));
    return point;
}

bool SdlWindow::PumpEvents() {
    // Every waiting event: a poll would stop at the marker a wait leaves in
    // the queue and hand what came after it over a pump late.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) Handle(event);
    return !closed;
}

void SdlWindow::WaitForEvent(int milliseconds) {
    SDL_Event event;
    // The wait takes the event off SDL's queue, so it is handled here or it would be lost.
    // Anything behind it stays for the next PumpEvents.
    if (SDL_WaitEventTimeout(&event, milliseconds)) Handle(event);
}

// Keeps one pointer at a time: pointerDown says a press is held and activeFinger says by whom.
// Whichever of the mouse or a finger presses first owns the pointer until its own release, and the
// others are ignored meanwhile.
void SdlWindow::Handle(const SDL_Event& event) {
    auto pointer = [this](InputEvent::Op op, const Vector2& at) {
        InputEvent made;
        made.op = op;
        made.position = at;
        Queue(made);
    };
    switch (event.type) {
        case SDL_QUIT:
            closed = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateViewport();
                    break;
                // Focus and minimising are tracked apart because either one pauses; a restored
                // window stays paused until it has focus too.
                case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised = false;
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            Vector2 at = ToGamePixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (pointerDown || !Inside(at)) break;  // a press on the bars is no touch
            pointerDown = true;
            activeFinger = -1;
            pointer(InputEvent::Op::Down, at);
            break;
        }
        case SDL_MOUSEMOTION:
            // Mouse moves count only while the mouse itself holds the press, so plain hovering
            // sends nothing to the input system.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !pointerDown || activeFinger != -1) break;
            pointer(InputEvent::Op::Move,
                    ClampToScreen(ToGamePixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // A release with no accepted press, such as one that began on the bars, has nothing to
            // end.
            if (!pointerDown || activeFinger != -1) break;
            pointerDown = false;
            // Clamped rather than tested with Inside, so letting go over the bars or past the
            // game's edge still ends the press.
            pointer(InputEvent::Op::Up,
                    ClampToScreen(ToGamePixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
            break;
        case SDL_FINGERDOWN: {
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // units first, the form ToGamePixels takes. In a 540-unit window 0.5 becomes 270.
            Vector2 at = ToGamePixels(event.tfinger.x * static_cast<float>(windowW),
                                      event.tfinger.y * static_cast<float>(windowH));
            if (pointerDown || !Inside(at)) break;  // the first finger is the pointer
            pointerDown = true;
            activeFinger = static_cast<long long>(event.tfinger.fingerId);
            pointer(InputEvent::Op::Down, at);
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Events from a second finger, or from one whose press was refused, end here; the
            // comparison also fails while the mouse holds the pointer.
            if (!pointerDown || activeFinger != static_cast<long long>(event.tfinger.fingerId)) break;
            Vector2 at = ClampToScreen(ToGamePixels(event.tfinger.x * static_cast<float>(windowW),
                                            event.tfinger.y * static_cast<float>(windowH)));
            if (event.type == SDL_FINGERUP) {
                pointerDown = false;
                activeFinger = -1;
                pointer(InputEvent::Op::Up, at);
            } else {
                pointer(InputEvent::Op::Move, at);
            }
            break;
        }
        case SDL_KEYDOWN: {
            // Holding a key down gives one Key event, not a stream of them.
            if (event.key.repeat) break;
            KeyCode key = KeyFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None) break;
            InputEvent pressed;
            pressed.op = InputEvent::Op::Key;
            pressed.key = key;
            Queue(pressed);
            break;
        }
        default:
            break;
    }
}


void SdlWindow::Post(const InputEvent& posted) {
    if (posted.op == InputEvent::Op::Key) {
        // Zeroed, so `repeat` is 0 and Handle does not take the event for an auto-repeat.
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(AsWindow(window));
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = SdlFromKey(posted.key);
        SDL_PushEvent(&event);
        return;
    }
    float scaleX = drawableW > 0 ? static_cast<float>(windowW) / static_cast<float>(drawableW) : 1.0f;
    float scaleY = drawableH > 0 ? static_cast<float>(windowH) / static_cast<float>(drawableH) : 1.0f;
    // Undoes ToGamePixels: add the viewport offset, flip y, then scale to window units. With a 540
    // x 960 window, a 1080 x 1920 drawable and no bars, (100, 200) becomes (50, 860), which Handle
    // turns back into (100, 200). Window units are whole here, so 101 also becomes 50 and returns
    // as 100.
    int x = static_cast<int>((posted.position.x + static_cast<float>(gameViewport.x)) * scaleX);
    int y = static_cast<int>((static_cast<float>(drawableH) - posted.position.y - static_cast<float>(gameViewport.y)) *
                             scaleY);
    // Zeroing leaves `which` at 0 rather than SDL_TOUCH_MOUSEID, so Handle treats the event as the
    // real mouse and not as a copy of a touch.
    SDL_Event event{};
    Uint32 id = SDL_GetWindowID(AsWindow(window));
    if (posted.op == InputEvent::Op::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = id;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.type = posted.op == InputEvent::Op::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = id;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = posted.op == InputEvent::Op::Down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    // Only queued here; it reaches the input queue once PumpEvents or WaitForEvent takes it out,
    // behind events already waiting.
    SDL_PushEvent(&event);
}

void SdlWindow::SwapBuffers() { SDL_GL_SwapWindow(AsWindow(window)); }

}  // namespace engine
