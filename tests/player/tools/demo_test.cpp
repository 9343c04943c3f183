// The physics demo of the SegmentTest scene (forwardForce 48, backForce 96,
// returnBackDelay 0.5 s): a press while it rests lunges it forward for half
// a second, then it is pulled back and put down at its start point, still
// and kinematic; a press while it is away changes nothing.
#include "player/tools/demo.h"

#include <algorithm>

#include "platform/physics/rigidbody.h"
#include "tests/player/tools/segment_scene_harness.h"

namespace toolstest {
namespace {

class DemoTest : public SegmentSceneTest {
protected:
    Demo& TheDemo() { return The<Demo>("Demo"); }
    engine::Vector3 Offset() { return TheDemo().transform().position() - TheDemo().initialPos; }
    /// At its start point, still, neither lunging nor pulled back.
    bool AtRest() {
        Demo& demo = TheDemo();
        return Offset().sqrMagnitude() < 1e-10f && !demo.attack && !demo.returnBack &&
               demo.Rb->velocity().sqrMagnitude() == 0.0f;
    }
    /// Frames until the demo rests again (at most `limit`); the farthest it went forward.
    float RunToRest(int limit = 200) {
        float farthest = 0;
        for (int i = 0; i < limit && !AtRest(); ++i) {
            Step();
            farthest = std::max(farthest, Offset().z);
        }
        return farthest;
    }
};

TEST_F(DemoTest, APressLungesItForwardThenItIsPulledBackToItsStart) {
    ASSERT_TRUE(AtRest());
    EXPECT_EQ(TheDemo().initialPos, engine::Vector3(2.4f, 0.6f, 1.0f));
    for (int round = 0; round < 2; ++round) {  // and again once it is back
        SCOPED_TRACE(round);
        TapAt(0.5f, 0.5f);
        EXPECT_TRUE(TheDemo().attack);
        EXPECT_FALSE(TheDemo().Rb->isKinematic());
        EXPECT_GT(Offset().z, 0.0f) << "along its forward axis (+z)";
        const float farthest = RunToRest();
        EXPECT_TRUE(AtRest());
        EXPECT_TRUE(TheDemo().Rb->isKinematic()) << "held until the next press";
        EXPECT_GT(farthest, 5.0f) << "beyond the 5 units where the pull-back catches it";
        EXPECT_LT(farthest, 12.0f);
        EXPECT_NEAR(Offset().x, 0.0f, 1e-6f);
    }
}

TEST_F(DemoTest, APressWhileItIsAwayChangesNothing) {
    struct Case {
        const char* name;
        int framesBeforeSecondPress;  // after the first press's frames
        bool lunging;                 // at the second press
    } cases[] = {
        {"while it lunges", 5, true},
        {"while it is pulled back", 18, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapAt(0.5f, 0.5f);
        Step(c.framesBeforeSecondPress);
        ASSERT_GT(Offset().sqrMagnitude(), 1.0f) << "away from its start";
        ASSERT_EQ(TheDemo().attack, c.lunging);
        ASSERT_EQ(TheDemo().returnBack, !c.lunging);
        const float timer = TheDemo().timer;
        TapAt(0.5f, 0.5f);  // three frames of 1/30 s
        EXPECT_EQ(TheDemo().attack, c.lunging) << "a press does not start a lunge";
        if (c.lunging) {
            EXPECT_NEAR(TheDemo().timer, timer + 0.1f, 1e-4f) << "the lunge's clock runs on";
        } else {
            EXPECT_TRUE(TheDemo().returnBack);
            EXPECT_EQ(TheDemo().timer, 0.0f);
        }
        RunToRest();
        ASSERT_TRUE(AtRest());
    }
}

}  // namespace
}  // namespace toolstest
