// The game's window loop: a window sent to the background stops the game
// (no frames, no sound) and it carries on where it was on return.
#include "app/game_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/host/engine_host.h"

namespace {

using snapjaw::GameWindow;

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        GameWindow::Settings settings;
        settings.hidden = true;  // a visible one would lose its focus to the other tests' windows
        window = GameWindow::Open(settings, error);
        if (!window) GTEST_SKIP() << "no display for a window: " << error;
        engine::HostSetup setup(SNAPJAW_FIXTURES, 540, 960);
        setup.backends.input = window->TakeInputSource();
        setup.backends.render = &window->backend();
        host = std::make_unique<engine::EngineHost>(std::move(setup));
        host->engine().EnsureActiveScene();
    }
    void TearDown() override { host.reset(); }
    bool Step() {
        bool ran = false;
        EXPECT_TRUE(window->Step(*host, nullptr, ran));
        if (ran) window->Present();
        return ran;
    }
    static void Window(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&event);
    }

    engine::Engine& running() { return host->engine(); }

    std::unique_ptr<GameWindow> window;
    std::unique_ptr<engine::EngineHost> host;
};

TEST_F(GameWindowTest, TheBackgroundStopsFramesAndSoundAndTheGameGoesOnFromWhereItWas) {
    ASSERT_TRUE(Step());
    ASSERT_TRUE(Step());
    const auto frames = running().time().frameCount;
    const double time = running().time().unscaledTime;

    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(Step());
    EXPECT_FALSE(Step());  // waits, runs nothing
    EXPECT_TRUE(host->audio().paused());
    EXPECT_EQ(running().time().frameCount, frames);

    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(Step());
    EXPECT_FALSE(host->audio().paused());
    EXPECT_EQ(running().time().frameCount, frames + 1);
    // The time in the background (two waits of 0.1 s) is not game time.
    EXPECT_LT(running().time().unscaledTime - time, 0.05);
}

TEST_F(GameWindowTest, TheScreenIsTheLetterboxedGameRectangle) {
    ASSERT_TRUE(Step());
    EXPECT_EQ(host->input().screenWidth(), 540);
    EXPECT_EQ(host->input().screenHeight(), 960);
    std::string error;
    std::string path = ::testing::TempDir() + "game_window_shot.png";
    EXPECT_TRUE(window->SaveScreenshot(path, error)) << error;
}

}  // namespace
