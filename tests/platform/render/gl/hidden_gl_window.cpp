/*
 * Opens an invisible SDL window with a current GL 3.3 core context and, on destruction, undoes
 * just the steps that succeeded, so callers need no clean-up after a failed Open.
 */
#include "tests/platform/render/gl/hidden_gl_window.h"

#include <SDL.h>

namespace gltest {

// The context goes before the window it was made for, and the video subsystem last.
HiddenGlWindow::~HiddenGlWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool HiddenGlWindow::Open(int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    videoStarted = true;
    // SDL applies these attributes at creation, so they must come before the window and the
    // context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("gl test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no GL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    // Interval 0 asks for buffer swaps that do not wait for the display's refresh.
    SDL_GL_SetSwapInterval(0);
    return true;
}

}  // namespace gltest
