// The finger as the movement behaviours read it: the three pointer events,
// the drag per frame, the floating joystick and the swipe classes, on a
// 1080 x 1920 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/input/drag_input.h"
#include "player/input/joy_stick_input.h"
#include "player/input/pointer_input.h"
#include "player/input/swipe_input.h"
#include "tests/player/behaviours/movement_harness.h"

namespace movetest {
namespace {

using namespace KESTRAVO::CharacterController3;

class PointerInputTest : public MovementTest {
protected:
    /// A frame, then one reading of `reader`.
    void Read(PointerInput& reader) {
        // The frame must come first: it takes in the finger's new state, which Calculate then
        // reads.
        Step();
        reader.Calculate();
    }
};

TEST_F(PointerInputTest, EventsFollowTheFingerDownHeldUp) {
    PointerInput pointer;
    std::vector<std::string> heard;
    auto hear = [&heard](const char* what) {
        return [&heard, what](Vector3 at) {
            heard.push_back(std::string(what) + " " + std::to_string(static_cast<int>(at.x)) + "," +
                            std::to_string(static_cast<int>(at.y)) + "," + std::to_string(static_cast<int>(at.z)));
        };
    };
    pointer.OnPointerDown.Subscribe(hear("down"));
    pointer.OnPointerUpdate.Subscribe(hear("update"));
    pointer.OnPointerUp.Subscribe(hear("up"));

    Read(pointer);  // nothing touches
    finger->Down(Vector2(100, 200));
    Read(pointer);
    finger->Move(Vector2(150, 250));
    Read(pointer);
    finger->Up(Vector2(160, 260));
    Read(pointer);
    Read(pointer);
    // The touch frame sends both down and update, and the lift frame sends up at the lift position
    // without an update. The first and last readings, with nothing touching, add no lines.
    EXPECT_EQ(heard, (std::vector<std::string>{"down 100,200,0", "update 100,200,0", "update 150,250,0",
                                               "up 160,260,0"}));
}

// Expected shares are travel times sensitivity over half the screen, 540 px across and 960 px up:
// 192 / 960 = 0.2, and with sensitivity 2, 108 * 2 / 540 = 0.4 and -96 * 2 / 960 = -0.2.
TEST_F(PointerInputTest, DragReadsTheLastFramesTravelAsAShareOfHalfTheScreen) {
    struct Case {
        const char* name;
        float sensitivity;
        Vector2 move;  // finger travel in the frame after the touch
        float horizontal, vertical;
    } cases[] = {
        {"108 px right", 1.0f, Vector2(108, 0), 0.2f, 0.0f},
        {"108 px left", 1.0f, Vector2(-108, 0), -0.2f, 0.0f},
        {"192 px up", 1.0f, Vector2(0, 192), 0.0f, 0.2f},
        {"doubled sensitivity", 2.0f, Vector2(108, -96), 0.4f, -0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reader per case starts with nothing accumulated, which the total at the end relies
        // on.
        DragInput drag(c.sensitivity);
        finger->Down(Vector2(400, 600));
        Read(drag);
        EXPECT_FLOAT_EQ(drag.Horizontal(), 0.0f);  // the touch frame
        EXPECT_FLOAT_EQ(drag.Vertical(), 0.0f);
        finger->Move(Vector2(400, 600) + c.move);
        Read(drag);
        EXPECT_NEAR(drag.Horizontal(), c.horizontal, 1e-6f);
        EXPECT_NEAR(drag.Vertical(), c.vertical, 1e-6f);
        Read(drag);  // held still
        EXPECT_FLOAT_EQ(drag.Horizontal(), 0.0f);
        EXPECT_FLOAT_EQ(drag.Vertical(), 0.0f);
        // Ending at x = 700 makes the total travel 700 - 400 = 300 px whatever the case moved
        // before: 300 / 540, about 0.56, or twice that with doubled sensitivity.
        finger->Move(Vector2(700, 900));
        Read(drag);
        finger->Up(Vector2(700, 900));
        Read(drag);
        EXPECT_FLOAT_EQ(drag.Horizontal(), 0.0f);  // lifted
        // Everything read since the touch, handed over once.
        EXPECT_NEAR(drag.ConsumeHorizontal(), 300.0f * c.sensitivity / 540.0f, 1e-5f);
        EXPECT_FLOAT_EQ(drag.ConsumeHorizontal(), 0.0f);
    }
}

// The radius is 120 px and the direction is the handle's offset divided by it: (60, 80) gives
// (0.5, 0.667). A finger 300 px away leaves the handle at 120 and the direction at length 1; a
// moving base is pulled to 800 - 120 = 680, a static one stays at 500.
TEST_F(PointerInputTest, JoystickDirectionBaseAndHandle) {
    struct Case {
        const char* name;
        bool isStatic;
        Vector2 to;  // where the finger goes after touching at (500, 500)
        Vector2 direction, base, handle;
    } cases[] = {
        {"beyond the rim drags the base", false, Vector2(800, 500), Vector2(1, 0), Vector2(680, 500), Vector2(120, 0)},
        {"a static base stays", true, Vector2(800, 500), Vector2(1, 0), Vector2(500, 500), Vector2(120, 0)},
        {"inside the rim", false, Vector2(560, 580), Vector2(0.5f, 80.0f / 120.0f), Vector2(500, 500),
         Vector2(60, 80)},
        {"held still on the touch point", false, Vector2(500, 500), Vector2(), Vector2(500, 500), Vector2()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop so that the stick is destroyed at the end of each case, which is
        // what leaves instance null after the loop.
        JoyStickInput stick(120.0f, c.isStatic, true);
        EXPECT_EQ(JoyStickInput::instance, &stick);
        finger->Down(Vector2(500, 500));
        Read(stick);
        EXPECT_EQ(stick.JoystickDirection(), Vector2());
        EXPECT_EQ(stick.JoystickPosition(), Vector2(500, 500));
        finger->Move(c.to);
        Read(stick);
        EXPECT_EQ(stick.JoystickDirection(), c.direction);
        EXPECT_EQ(stick.JoystickPosition(), c.base);
        EXPECT_EQ(stick.JoystickHandlePosition(), c.handle);

        finger->Up(c.to);
        Read(stick);
        EXPECT_EQ(stick.JoystickDirection(), Vector2());  // released
        EXPECT_EQ(stick.JoystickPosition(), c.base);       // base and handle stay
        EXPECT_EQ(stick.JoystickHandlePosition(), c.handle);

        // A new touch starts from zero under the finger until the finger moves.
        finger->Down(Vector2(300, 900));
        Read(stick);
        EXPECT_EQ(stick.JoystickPosition(), Vector2(300, 900));
        Read(stick);
        EXPECT_EQ(stick.JoystickDirection(), Vector2());
        finger->Up(Vector2(300, 900));
        // The frame in this reading takes in the lift-off before the next case puts the finger
        // down again.
        Read(stick);
    }
    EXPECT_EQ(JoyStickInput::instance, nullptr);  // the last one is gone
}

TEST_F(PointerInputTest, TheNewestJoystickIsTheInstance) {
    JoyStickInput first(120.0f, false, true);
    {
        JoyStickInput second(80.0f, false, true);
        EXPECT_EQ(JoyStickInput::instance, &second);
        // Locals are destroyed in reverse order: the third goes while it is the instance and
        // clears it, then the second goes without being it. The first is still alive at the last
        // check.
        JoyStickInput third(60.0f, true, true);
        EXPECT_EQ(JoyStickInput::instance, &third);
    }
    EXPECT_EQ(JoyStickInput::instance, nullptr);  // the newest went; an older one is not brought back
}

// Travel is measured per axis as a share of half the screen: 600 px up is 600 / 960 = 0.625, while
// 200 px across is 200 / 540, about 0.37, and counts as no swipe. With 270 and 480 px both shares
// are 0.5 and the horizontal direction wins. The strokes that begin or end at (0, 0) give nothing,
// although they are long.
TEST_F(PointerInputTest, SwipesAreClassifiedByTheirMainDirection) {
    struct Case {
        const char* name;
        Vector2 from, to;
        const char* expected;  // "" for none
    } cases[] = {
        {"up: 600 px of a 1920 px screen", Vector2(100, 100), Vector2(100, 700), "up"},
        {"down", Vector2(100, 700), Vector2(100, 100), "down"},
        {"right", Vector2(100, 100), Vector2(700, 100), "right"},
        {"left", Vector2(700, 100), Vector2(100, 100), "left"},
        {"too short", Vector2(100, 100), Vector2(300, 100), ""},
        {"equal shares count as horizontal", Vector2(100, 100), Vector2(370, 580), "right"},
        {"from the screen's origin", Vector2(0, 0), Vector2(0, 900), ""},
        {"to the screen's origin", Vector2(900, 900), Vector2(0, 0), ""},
    };
    // One reader serves all the cases, so a stroke must leave nothing behind that changes how the
    // next is classified; its deltaChange is read after the loop.
    SwipeInput swipe(0.5f);
    EXPECT_FLOAT_EQ(swipe.halfScreenWidth(), 540.0f);
    EXPECT_FLOAT_EQ(swipe.halfScreenHeight(), 960.0f);
    std::vector<std::string> heard;
    swipe.OnSwipeUp.Subscribe([&heard] { heard.push_back("up"); });
    swipe.OnSwipeDown.Subscribe([&heard] { heard.push_back("down"); });
    swipe.OnSwipeLeft.Subscribe([&heard] { heard.push_back("left"); });
    swipe.OnSwipeRight.Subscribe([&heard] { heard.push_back("right"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        finger->Down(c.from);
        Read(swipe);
        finger->Move((c.from + c.to) * 0.5f);
        Read(swipe);
        EXPECT_TRUE(heard.empty());  // nothing before the lift
        finger->Up(c.to);
        Read(swipe);
        EXPECT_EQ(heard, *c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{});
    }
    // The last stroke classified; strokes at the origin are not.
    EXPECT_FLOAT_EQ(swipe.deltaChange().x, 0.5f);
    // Both halves come from the sixth case, 270 / 540 and 480 / 960; the two strokes that follow
    // it touch the origin and leave the value as it was.
    EXPECT_FLOAT_EQ(swipe.deltaChange().y, 0.5f);
}

}  // namespace
}  // namespace movetest
