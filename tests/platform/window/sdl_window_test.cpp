/*
 * Checks how SdlWindow fits a 9:16 game picture into a window and turns SDL events into pointer
 * input, a paused state and the end of the game. The fixture opens a hidden window and gives its
 * input source to the UI fixture's host, so Open comes before anything else. Events enter through
 * Post or SDL's own queue, PumpEvents drains them, and the following Step lets the input system
 * show them as pointer state. Pausing and quitting are read straight from the window, without a
 * frame.
 */
#include "platform/window/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "tests/platform/ui/ui_harness.h"

namespace {

using engine::GameViewport;
using engine::InputEvent;
using engine::LetterboxViewport;
using engine::SdlWindow;
using engine::Vector2;

TEST(LetterboxViewportTest, FitsTheGameScreenInsideAnyWindowShape) {
    struct Case {
        int width, height;
        GameViewport expected;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},     // exactly portrait
        {960, 960, {210, 0, 540, 960}},   // square: bars left and right
        {1920, 1080, {656, 0, 607, 1080}},  // landscape
        {540, 1200, {0, 120, 540, 960}},  // taller than the game: bars top and bottom
        {0, 0, {0, 0, 0, 0}},             // a minimised window draws nothing
    };
    for (const Case& c : cases) {
        // The limiting side fills the window, the other is cut to whole pixels and the rest is
        // split into two bars. For 1920x1080 the width is 1080 * 9 / 16 = 607.5, cut to 607, and x
        // is (1920 - 607) / 2, cut to 656.
        GameViewport view = LetterboxViewport(c.width, c.height, 9, 16);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(view.x, c.expected.x);
        EXPECT_EQ(view.y, c.expected.y);
        EXPECT_EQ(view.width, c.expected.width);
        EXPECT_EQ(view.height, c.expected.height);
    }
}

/// A hidden window feeding the UI fixture's input system, as the game wires it.
class SdlWindowTest : public uitest::UITest {
protected:
    void Open(int width, int height) {
        std::string error;
        SdlWindow::Settings settings;
        settings.width = width;
        settings.height = height;
        settings.hidden = true;
        window = SdlWindow::Open(settings, error);
        if (!window) GTEST_SKIP() << "no display for a window: " << error;
        host.input().AddSource(window->TakeInputSource());
        // The input system gets the size of the game picture, not of the window, so pointer
        // positions count from the picture's corner: a 960x960 window gives a 540x960 screen.
        host.input().SetScreenSize(window->viewport().width, window->viewport().height);
    }
    /// Events through SDL's queue, then one frame.
    void PumpAndStep() {
        ASSERT_TRUE(window->PumpEvents());
        Step();
    }
    // SDL copies the event into its queue, so a test may change its struct and push it again. A
    // result of 0 means an event filter dropped the event, which fails the test as an error does.
    static void PushRaw(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, AScriptedTapReachesTheControlUnderItThroughSdl) {
    Open(540, 960);
    engine::GameObject* canvas = AddCanvas("Canvas");
    // At half scale each button is 150 pixels wide: Left covers x 45 to 195 and Right 345 to 495,
    // so a press at 420 can only hit Right.
    AddButton(*canvas, "Left", Vector2(-300, 0), Vector2(300, 300));
    AddButton(*canvas, "Right", Vector2(300, 0), Vector2(300, 300));
    Step();

    // The canvas is 1080 wide on a 540-pixel screen: Right's centre is at
    // x = 270 + 300 / 2, y = 480.
    InputEvent press{InputEvent::Op::Down, Vector2(420, 480)};
    window->Post(press);
    PumpAndStep();
    EXPECT_TRUE(engine::Input::PointerHeld());
    EXPECT_NEAR(engine::Input::PointerPosition().x, 420, 1.0f);
    EXPECT_NEAR(engine::Input::PointerPosition().y, 480, 1.0f);
    window->Post({InputEvent::Op::Up, Vector2(420, 480)});
    PumpAndStep();
    Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
}

TEST_F(SdlWindowTest, PressesOnTheBarsAreNoTouchAndDragsStayOnTheScreen) {
    Open(960, 960);  // bars of 210 pixels left and right
    ASSERT_EQ(window->viewport().x, 210);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = 100;  // on the left bar
    press.button.y = 480;
    PushRaw(press);
    PumpAndStep();
    EXPECT_FALSE(engine::Input::PointerHeld());

    press.button.x = 300;  // 90 pixels into the game
    PushRaw(press);
    PumpAndStep();
    ASSERT_TRUE(engine::Input::PointerHeld());
    EXPECT_NEAR(engine::Input::PointerPosition().x, 90, 1.0f);

    // The motion event carries the held left button, which makes it a drag. Its x lies 205 pixels
    // left of the picture (5 - 210), and the pointer is expected to be held at 0.
    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.state = SDL_BUTTON_LMASK;
    drag.motion.x = 5;  // past the left edge of the game
    drag.motion.y = 480;
    PushRaw(drag);
    PumpAndStep();
    EXPECT_NEAR(engine::Input::PointerPosition().x, 0, 1.0f);
}

TEST_F(SdlWindowTest, TheFirstFingerIsThePointerAndMouseCopiesOfTouchesAreSkipped) {
    Open(540, 960);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;  // a quarter down from the top
    PushRaw(finger);
    // SDL marks mouse events it makes from touches with this id. If this one counted, the pointer
    // would end near x = 10 instead of 270.
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    copy.button.x = 10;
    copy.button.y = 10;
    PushRaw(copy);
    SDL_Event second = finger;
    second.tfinger.fingerId = 8;  // a second finger does not move the pointer
    second.tfinger.x = 0.1f;
    PushRaw(second);
    PumpAndStep();
    ASSERT_TRUE(engine::Input::PointerHeld());
    EXPECT_NEAR(engine::Input::PointerPosition().x, 270, 1.0f);
    // Finger coordinates are fractions of the window with y downward, while the pointer's y grows
    // upward: (1 - 0.25) * 960 = 720.
    EXPECT_NEAR(engine::Input::PointerPosition().y, 720, 1.0f);

    // Finger 8 is still down here, so lifting finger 7 alone must end the hold.
    finger.type = SDL_FINGERUP;
    PushRaw(finger);
    PumpAndStep();
    Step();
    EXPECT_FALSE(engine::Input::PointerHeld());
}

TEST_F(SdlWindowTest, LosingFocusOrBeingMinimisedPausesUntilBack) {
    Open(540, 960);
    // Each event is pumped on its own so that paused() can be read after every change. PumpEvents
    // must still return true: a paused game has not ended.
    auto windowEvent = [&](SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        PushRaw(event);
        ASSERT_TRUE(window->PumpEvents());
    };
    EXPECT_FALSE(window->paused());
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(window->paused());
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(window->paused());
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(window->paused());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(window->paused());
}

TEST_F(SdlWindowTest, ClosingTheWindowEndsTheGame) {
    Open(540, 960);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    PushRaw(quit);
    // PumpEvents is called directly because PumpAndStep asserts that it returns true.
    EXPECT_FALSE(window->PumpEvents());
}

}  // namespace
