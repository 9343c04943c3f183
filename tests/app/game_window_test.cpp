// The game's window loop: a window sent to the background stops the game
// (no frames, no sound) and it carries on where it was on return.
#include "app/game_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/render/render_system.h"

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
        render = std::make_unique<engine::RenderSystem>(window->backend());
        input.AddSource(window->TakeInputSource());
        running.AddSystem(&input);
        running.AddSystem(render.get());
        running.AddSystem(&audio);
        running.EnsureActiveScene();
    }
    void TearDown() override {
        while (!running.openScenes().empty()) running.CloseScene(*running.openScenes().back());
    }
    bool Step() {
        bool ran = false;
        EXPECT_TRUE(window->Step(running, input, audio, nullptr, ran));
        if (ran) window->Present();
        return ran;
    }
    static void Window(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&event);
    }

    std::unique_ptr<GameWindow> window;
    engine::Engine running{engine::EngineConfig{SNAPJAW_FIXTURES}};
    engine::InputSystem input{540, 960};
    std::unique_ptr<engine::RenderSystem> render;
    engine::AudioSystem audio{std::make_unique<engine::RecordingAudioBackend>()};
};

TEST_F(GameWindowTest, TheBackgroundStopsFramesAndSoundAndTheGameGoesOnFromWhereItWas) {
    ASSERT_TRUE(Step());
    ASSERT_TRUE(Step());
    const auto frames = running.time().frameCount;
    const double time = running.time().unscaledTime;

    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(Step());
    EXPECT_FALSE(Step());  // waits, runs nothing
    EXPECT_TRUE(audio.paused());
    EXPECT_EQ(running.time().frameCount, frames);

    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(Step());
    EXPECT_FALSE(audio.paused());
    EXPECT_EQ(running.time().frameCount, frames + 1);
    // The time in the background (two waits of 0.1 s) is not game time.
    EXPECT_LT(running.time().unscaledTime - time, 0.05);
}

TEST_F(GameWindowTest, TheScreenIsTheLetterboxedGameRectangle) {
    ASSERT_TRUE(Step());
    EXPECT_EQ(input.screenWidth(), 540);
    EXPECT_EQ(input.screenHeight(), 960);
    std::string error;
    std::string path = ::testing::TempDir() + "game_window_shot.png";
    EXPECT_TRUE(window->SaveScreenshot(path, error)) << error;
}

}  // namespace
