#pragma once
// A hidden SDL window with a current GL 3.3 core context, for the GL
// backend's tests and benchmark (run them under Xvfb when there is no
// display).
#include <string>

struct SDL_Window;

namespace gltest {

class HiddenGlWindow {
public:
    HiddenGlWindow() = default;
    ~HiddenGlWindow();
    HiddenGlWindow(const HiddenGlWindow&) = delete;
    HiddenGlWindow& operator=(const HiddenGlWindow&) = delete;

    /// False with the reason in `error` when there is no display or no context.
    bool Open(int width, int height, std::string& error);
    bool isOpen() const { return context != nullptr; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool videoStarted = false;
};

}  // namespace gltest
