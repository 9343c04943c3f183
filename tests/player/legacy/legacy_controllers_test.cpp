// The legacy controllers: control follows the game states, the movement
// controller runs forward and turns toward the drag, the slide controller
// slides while a finger is held, clamps its sideways offset and limits how
// fast its sideways input changes; the ground checks and the jump.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/physics/plane_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/stored_settings.h"
#include "player/legacy/custom_data.h"
#include "player/legacy/movement_controller.h"
#include "player/legacy/slide_controller.h"
#include "tests/player/legacy/legacy_harness.h"

namespace legacytest {
namespace {

using GameDevUtils::Controller::BaseController;
using GameDevUtils::Controller::MovementController;
using GameDevUtils::Controller::SlideController;

float Yaw(const BaseController& controller) { return controller.transform().rotation().eulerAngles().y; }

/// -180..180 instead of 0..360.
float SignedYaw(const BaseController& controller) {
    // A slight left turn comes out of the Euler angles as, say, 359 and becomes -1 here, so its
    // sign can be compared with the sign of the target heading.
    const float yaw = Yaw(controller);
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

// Drops the height, so that a vertical velocity does not count toward the ground speed or tilt the
// direction.
Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

// Press, Drag and Release share the finger position `at`. Press and Release only change the finger
// and leave it to the caller to run frames; Drag runs one frame itself.
class LegacyControllersTest : public LegacyTest {
protected:
    /// A press at the screen's centre now; frames at most `frames`.
    void Press() {
        // Starting again from the centre keeps the drags of an earlier case out of this one.
        at = Vector2(540, 900);
        finger->Down(at);
    }
    /// Moves the held finger by `dx` pixels this frame and runs it.
    void Drag(float dx) {
        // The position adds up without a bound, so a long drag leaves the 1080 px screen; the
        // controllers are tested on the change per frame, not on where the finger is.
        at.x += dx;
        finger->Move(at);
        Step();
    }
    void Release() { finger->Up(at); }

    Vector2 at;
};

TEST_F(LegacyControllersTest, ControlRunsFromGameplayUntilCompleteOrFail) {
    // The states are raised in order after the Home state that the harness starts from. Free play
    // changes nothing either way: alone it does not give control, and after gameplay it does not
    // take it away.
    struct Case {
        const char* name;
        std::vector<GameState> states;
        bool moves;
    } cases[] = {
        {"home only", {}, false},
        {"gameplay", {GameState::Gameplay}, true},
        {"gameplay, then complete", {GameState::Gameplay, GameState::Complete}, false},
        {"gameplay, then fail", {GameState::Gameplay, GameState::Fail}, false},
        {"failed, then gameplay again", {GameState::Gameplay, GameState::Fail, GameState::Gameplay}, true},
        {"free play alone", {GameState::FreePlay}, false},
        {"gameplay, then free play", {GameState::Gameplay, GameState::FreePlay}, true},
    };
    using Make = std::function<BaseController&()>;
    // Factories rather than objects, because every case needs a controller that has seen no
    // earlier states.
    const std::vector<std::pair<const char*, Make>> kinds = {
        {"movement", [this]() -> BaseController& { return MakeController<MovementController>(Vector3()); }},
        {"slide",
         [this]() -> BaseController& {
             SlideController& slide = MakeController<SlideController>(Vector3());
             slide.horizontalLimit = Vector2(-2, 2);
             return slide;
         }},
    };
    // The slide advances 0.01 x moveSpeed units per second. At 100 that is 1 unit per second, or
    // 0.5 units in the 25 measured frames, well over the 0.1 threshold below; the shipped speed of
    // 2 would give only 0.01 and look like standing still.
    Behaviour<GameDevUtils::DataBaseValues>("data/legacy/controller_values.json").SetMoveSpeed(100.0f);
    for (const auto& [kind, make] : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.name);
            BaseController& controller = make();
            Step();
            RequestStates(c.states);
            Press();   // the slide moves only from a press made under control
            Step(10);  // its 0.1 s delay
            // Taken after the start delay has passed, so the distance covers 25 frames of 0.02 s,
            // half a second of motion if there is any.
            const Vector3 before = controller.transform().position();
            Step(25);
            const float moved = (controller.transform().position() - before).magnitude();
            EXPECT_EQ(controller.canControll, c.moves);
            EXPECT_EQ(moved > 0.1f, c.moves) << "moved " << moved;
            // Also done in the cases without control, so the next case's press starts from a
            // lifted finger.
            Release();
            Step(15);  // the slide's release delay runs out
            engine::Object::Destroy(&controller.gameObject());
            Step();
        }
    }
}

TEST_F(LegacyControllersTest, MovementControllerRunsForwardAndTurnsTowardTheDrag) {
    // Sideways input is the drag per frame over half the screen width, and the heading is
    // atan2(input, 1). So 108 / 540 = 0.2 gives 11.31 degrees, and 540 / 540 = 1 gives 45, which
    // is then clamped to the range.
    struct Case {
        const char* name;
        float startX;
        float dragPerFrame;   // pixels, on the 1080 px wide screen, while held
        float storedSpeed;    // "MoveSpeed" with the stored-settings variant; 0: the plain asset
        float speed;          // expected ground speed
        float rotated;        // expected target heading, degrees
    } cases[] = {
        {"no finger: straight on at moveSpeed", 0, 0, 0, 2, 0},
        {"108 px right per frame: atan2(0.2, 1)", 0, 108, 0, 2, 11.3099f},
        {"half the screen right per frame: 45 degrees, clamped at 30", 0, 540, 0, 2, 30},
        {"half the screen left per frame: clamped at -30", 0, -540, 0, 2, -30},
        {"the heading range is centred on the start x", 10, -540, 0, 2, -20},
        {"stored move speed", 0, 0, 5, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovementController& runner =
            c.storedSpeed > 0 ? MakeController<MovementController>(Vector3(c.startX, 0, 0), "data/legacy/custom_data.json")
                              : MakeController<MovementController>(Vector3(c.startX, 0, 0));
        // Setting the key after the controller exists is early enough, since the variant asks the
        // store at each access. The key stays stored afterwards, which a plain asset would not
        // notice.
        if (c.storedSpeed > 0) engine::StoredSettings::SetFloat(GameDevUtils::CustomData::kMoveSpeedKey, c.storedSpeed);
        // Both numbers are distances from the centre, not bounds. Starting at x = 0 the range is
        // -30..30; starting at x = 10 it is -20..40, so a heading of -45 is clamped to -20.
        runner.xRange.min = 30;
        runner.xRange.max = 30;
        // A vertical speed of its own shows that the controller replaces only the horizontal part
        // of the velocity; with 0 here, a controller that cleared it would pass unnoticed.
        runner.rigidBody->SetVelocity(Vector3(0, -1, 0));
        Step();  // first frame: the range's centre
        RequestStates({GameState::Gameplay});
        if (c.dragPerFrame != 0) {
            Press();
            // One frame with the finger down but still, so the first drag is measured from a known
            // position. With the 20 drags this makes 21 frames, as many as in the branch without a
            // finger.
            Step();
            for (int i = 0; i < 20; ++i) Drag(c.dragPerFrame);
        } else {
            Step(21);
        }
        EXPECT_NEAR(runner.rotated, c.rotated, 1e-3f);
        EXPECT_NEAR(Flat(runner.rigidBody->velocity()).magnitude(), c.speed, 1e-3f);
        EXPECT_NEAR(runner.rigidBody->velocity().y, -1.0f, 1e-4f) << "its own vertical velocity is kept";
        // Each step turns by rotationSpeed (0.1) x 0.02 of the way left: slowly, toward the sign of the heading.
        if (c.rotated == 0) {
            EXPECT_NEAR(SignedYaw(runner), 0.0f, 1e-3f);
        } else {
            EXPECT_GT(SignedYaw(runner) * c.rotated, 0.0f);
            // Each step covers 0.1 x 0.02 = 0.2 % of the remaining angle, so about 20 steps cover
            // some 4 %: roughly 1.2 degrees toward a target of 30, under the limit of 3.
            EXPECT_LT(std::fabs(SignedYaw(runner)), std::fabs(c.rotated) * 0.1f);
        }
        const Vector3 direction = Flat(runner.rigidBody->velocity()).normalized();
        // The dot product of two unit vectors is 1 only when they point the same way. Both are
        // flattened first because the body keeps its vertical speed of -1.
        EXPECT_NEAR(Vector3::Dot(direction, Flat(runner.transform().forward()).normalized()), 1.0f, 1e-4f)
            << "it runs along its forward axis";
        if (c.dragPerFrame != 0) Release();
        Step();
        engine::Object::Destroy(&runner.gameObject());
        Step();
    }
}

TEST_F(LegacyControllersTest, JumpsOnlyWhenGroundedAskedAndPastTheInterval) {
    // The last two rows bracket the jump interval: 0.1 s after a jump is too soon, 0.3 s is long
    // enough.
    struct Case {
        const char* name;
        bool grounded;
        bool asked;
        float sinceLastJump;  // seconds, at the watched step
        bool jumps;
    } cases[] = {
        {"never grounded, never asked", false, false, 1.0f, false},
        {"grounded, not asked", true, false, 1.0f, false},
        {"asked, not grounded", false, true, 1.0f, false},
        {"grounded and asked", true, true, 1.0f, true},
        {"grounded and asked 0.3 s after the last jump", true, true, 0.3f, true},
        {"grounded and asked 0.1 s after the last jump", true, true, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovementController& runner = MakeController<MovementController>(Vector3());
        Step();
        RequestStates({GameState::Gameplay});
        // Frames under control with the flags untouched show that a controller does not jump by
        // itself before the case sets anything.
        Step(5);
        EXPECT_NEAR(runner.rigidBody->velocity().y, 0.0f, 1e-6f) << "flags never set: no jump";
        runner.m_isGrounded = c.grounded;
        runner.m_jumpInput = c.asked;
        // Dates the last jump back from the current time, so the wait does not have to be played
        // out frame by frame.
        runner.m_jumpTimeStamp = engine::Time::time() - c.sinceLastJump;
        Step();
        // An impulse of 4 on mass 1 gives 4 units per second. The body has no gravity, so the
        // speed is neither reduced before the check nor different from 0 when no jump happens.
        EXPECT_NEAR(runner.rigidBody->velocity().y, c.jumps ? 4.0f : 0.0f, 1e-3f) << "jumpForce 4 on mass 1";
        EXPECT_FALSE(runner.m_jumpInput) << "a request lasts one step";
        if (c.jumps) {
            runner.m_jumpInput = true;  // again at once: too soon
            Step();
            EXPECT_NEAR(runner.rigidBody->velocity().y, 4.0f, 1e-3f);
        }
        engine::Object::Destroy(&runner.gameObject());
        Step();
    }
}

TEST_F(LegacyControllersTest, GroundChecksLookForTheGroundLayersBelow) {
    constexpr int kGround = 8;
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(kGround);
    ground->AddComponent<engine::PlaneCollider>();
    // The plane lies at height 0 and half the box is 0.5, so centres at 0.6, 0.9 and 3.0 leave
    // gaps of 0.1, 0.4 and 2.5 below the box. The two results are independent: at 3.0 the body is
    // not grounded, yet yOffset still measures 3.0; with a jump asked it is grounded, yet yOffset
    // stays 0.
    struct Case {
        const char* name;
        float height;  // of the body's centre; its box is 1 high
        std::uint32_t mask;
        bool jumpAsked;
        bool grounded;
        float yOffset;
    } cases[] = {
        {"standing on the ground", 0.6f, engine::Layers::Mask(kGround), false, true, 0.6f},
        {"within groundDistance above it", 0.9f, engine::Layers::Mask(kGround), false, true, 0.9f},
        {"high above it", 3.0f, engine::Layers::Mask(kGround), false, false, 3.0f},
        {"the ground's layer left out", 0.6f, engine::Layers::Mask(3), false, false, 0.0f},
        {"a jump is asked: no down force", 0.6f, engine::Layers::Mask(kGround), true, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovementController& runner = MakeController<MovementController>(Vector3(0, c.height, 0));
        // A kinematic body is not moved by forces or contacts, so it stays at the table's height
        // and yOffset can be compared to within 1e-4.
        runner.rigidBody->SetIsKinematic(true);
        runner.groundLayerMask = c.mask;
        runner.groundCheckPoint = &runner.gameObject();
        runner.m_jumpInput = c.jumpAsked;
        Step();  // into the world
        // No game state is raised in this test; the check and the down force are called by hand,
        // in this order, on a body that has had one frame.
        runner.type()->FindMethod("GroundCheck")->operator()(runner);
        runner.SetDownForce();
        EXPECT_EQ(runner.m_isGrounded, c.grounded);
        EXPECT_NEAR(runner.yOffset.y, c.yOffset, 1e-4f);
        engine::Object::Destroy(&runner.gameObject());
        Step();
    }
}

TEST_F(LegacyControllersTest, AuthoringOperationsReportWhatIsMissing) {
    // An empty `add` means the part is missing and the operation must report it. The message is
    // compared whole, so its spelling has to match the logged text letter for letter.
    struct Case {
        const char* name;
        const char* operation;
        std::function<void(GameObject&)> add;  // the part, when the object has it
        const char* error;                     // nullptr: none
    } cases[] = {
        {"rigid body found", "SelectRigidbody", [](GameObject& o) { o.AddComponent<engine::Rigidbody>(); }, nullptr},
        {"no rigid body", "SelectRigidbody", nullptr, "There seen to be No RigidBody in the Selected Object"},
        {"collider found", "SelectCollider", [](GameObject& o) { o.AddComponent<engine::BoxCollider>(); }, nullptr},
        {"no collider", "SelectCollider", nullptr, "There seen to be No Collider in the Selected Object"},
        {"animation controller found", "SelectAnimator", [](GameObject& o) { o.AddComponent<AnimationController>(); },
         nullptr},
        {"no animation controller", "SelectAnimator", nullptr, "Componont 'AnimationController' Not Attached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = GameObject::Create("Controlled");
        SlideController* controller = object->AddComponent<SlideController>();  // wakes with nothing to take
        // Added only after the controller woke, so a reference found set at the end was set by the
        // operation and not on waking.
        if (c.add) c.add(*object);
        // Opened after the object is complete, so the counts below cover just the lines logged by
        // the operation.
        engine::LogCapture log;
        controller->type()->FindMethod(c.operation)->operator()(*controller);
        if (c.error) {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
            EXPECT_EQ(log.Lines()[0].text, c.error);
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
        const std::string op = c.operation;
        // Picks the reference that belongs to the operation; the last branch stands for
        // SelectAnimator.
        const bool found = op == "SelectRigidbody"  ? bool(controller->rigidBody)
                           : op == "SelectCollider" ? bool(controller->collider)
                                                    : bool(controller->animationController);
        EXPECT_EQ(found, c.add != nullptr);
        engine::Object::Destroy(object);
        Step();
    }
}

TEST_F(LegacyControllersTest, AControllerWithoutItsPartsSaysSoOnceAndStaysPut) {
    GameObject* object = GameObject::Create("Bare");
    object->AddComponent<MovementController>();
    engine::LogCapture log;
    RequestStates({GameState::Gameplay});
    Step(10);
    // One error for each missing part and no more after ten frames, so the report is not repeated
    // frame by frame.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("Bare: MovementController has no Rigidbody on its object; it does not move"));
    EXPECT_TRUE(log.Contains("Bare: MovementController has no dataBaseValues asset; it does not move"));
    EXPECT_EQ(object->transform().position(), Vector3());
}

// The member initializers at the bottom run first, in the order of declaration: the asset, the
// slide, the legs. The constructor body then wires them together and gives control, so each test
// starts with a slide that needs only a press to move.
class SlideControllerTest : public LegacyControllersTest {
protected:
    SlideControllerTest() {
        // The slide was made with the same asset path, and the tests below count on this speed
        // reaching it.
        values.SetMoveSpeed(100.0f);  // 0.01 x 100: one unit per second
        slide.horizontalLimit = Vector2(-2, 2);
        slide.animationController = &legs;
        // The legs start switched off, so when a test finds them on, the slide has done it.
        legs.EnableControlls(false);
        Step();
        RequestStates({GameState::Gameplay});
    }
    // True only with both animators on.
    bool LegsOn() const { return legs.frontLegsControll->enabled() && legs.backLegsControll->enabled(); }

    GameDevUtils::DataBaseValues& values = Behaviour<GameDevUtils::DataBaseValues>("data/legacy/controller_values.json");
    SlideController& slide = MakeController<SlideController>(Vector3());
    AnimationController& legs = MakeLegs();
};

TEST_F(SlideControllerTest, MovesFromATenthOfASecondAfterATouchToAFifthAfterTheRelease) {
    // At 0.02 s per frame the 0.1 s start delay is 5 frames, checked at frames 4 and 7. A release
    // at frame 50 plus the 0.2 s stop delay gives frame 60, checked at 58 and 62. The tap lasts 3
    // frames, 0.06 s, so the start is cancelled and frame 7 still finds no movement.
    struct Case {
        const char* name;
        int heldFrames;                      // frames of 0.02 s between press and release
        std::vector<std::pair<int, bool>> moving;  // (frames after the press, canMove)
    } cases[] = {
        {"a long hold", 50, {{4, false}, {7, true}, {50, true}, {58, true}, {62, false}}},
        {"a tap shorter than the delay cancels the start", 3, {{4, false}, {7, false}, {20, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slide.Turn(slide.transform().position());
        int frame = 0;
        Press();
        for (const auto& [when, moving] : c.moving) {
            for (; frame < when; ++frame) {
                // The release comes before the step of that frame, after exactly heldFrames frames
                // with the finger down; the check at frame 50 still sees it held. `frame` runs on
                // across the checks.
                if (frame == c.heldFrames) Release();
                Step();
            }
            SCOPED_TRACE("frame " + std::to_string(when));
            EXPECT_EQ(slide.canMove, moving);
            EXPECT_EQ(LegsOn(), moving);
        }
        // 0.4 s, enough for both delays to run out before the next press.
        Step(20);
    }
}

TEST_F(SlideControllerTest, SlidesAlongItsStraightAndKeepsItsOffsetWithinTheLimits) {
    struct Case {
        const char* name;
        float dragPerFrame;  // pixels
        bool blocked;
        bool finalMomentum;
        float xOffset;       // at the end of a long drag
        bool advances;
    } cases[] = {
        {"a long drag right stops at the upper limit", 540, false, false, 2, true},
        {"a long drag left stops at the lower limit", -540, false, false, -2, true},
        {"blocked sideways input", 540, true, false, 0, true},
        {"at its final momentum it only shifts sideways", 540, false, true, 2, false},
    };
    // Away from the origin, so that the position check would notice offsets applied from anywhere
    // but the start of the straight.
    const Vector3 start(3, 0, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slide.Turn(start);
        // The case before ends at a limit, 2 or -2; clearing the offset makes this case reach its
        // own value by dragging.
        slide.xOffset = 0;
        slide.BlockHorizontalInput = c.blocked;
        slide.IsReachedAtFinalMomentum = c.finalMomentum;
        Press();
        Step(10);  // moving from here on
        float largestChange = 0;
        for (int i = 0; i < 60; ++i) {
            const float before = slide.inputs.horizontal;
            Drag(c.dragPerFrame);
            largestChange = std::max(largestChange, std::fabs(slide.inputs.horizontal - before));
        }
        EXPECT_LE(largestChange, 10.0f * 0.02f + 1e-5f) << "sideways input changes by at most 10 per second";
        if (!c.blocked) {
            // Shows that the limit of 10 x 0.02 = 0.2 per frame is really reached. Without it, an
            // input that hardly changed would pass the check above.
            EXPECT_GT(largestChange, 0.19f);
        }
        EXPECT_FLOAT_EQ(slide.xOffset, c.xOffset);
        // 60 frames at 1 unit per second make about 1.2 units, so 0.5 clearly separates running
        // from standing.
        EXPECT_EQ(slide.zOffset > 0.5f, c.advances) << slide.zOffset;
        // The body stands at the start plus the offsets, along its right and forward axes.
        Step();
        // The object was not turned, so its right and forward axes are x and z. The tolerance of
        // 0.03 leaves room for the body to trail the offsets by one frame, which is 0.02 units at
        // this speed.
        const Vector3 expected(start.x + slide.xOffset, 0, start.z + slide.zOffset);
        EXPECT_NEAR((slide.transform().position() - expected).magnitude(), 0.0f, 0.03f);
        Release();
        Step(20);
    }
}

TEST_F(SlideControllerTest, ATurnStartsANewStraightFromThePointGiven) {
    // The finger stays down for the whole test, so the slide keeps moving through the turn. The
    // first 40 frames are 0.8 s; less the 0.1 s delay that is about 0.7 units, past the 0.5
    // required.
    Press();
    Step(40);
    ASSERT_GT(slide.zOffset, 0.5f);
    slide.Turn(Vector3(-5, 0, 10));
    EXPECT_EQ(slide.zOffset, 0.0f);
    EXPECT_EQ(slide.initPos, Vector3(-5, 0, 10));
    Step(2);
    EXPECT_NEAR(slide.transform().position().x, -5.0f, 1e-3f);
    // Two frames carry the slide up to 0.04 units along the new straight, hence the wider
    // tolerance here than for x, where the finger gave no sideways input.
    EXPECT_NEAR(slide.transform().position().z, 10.0f, 0.05f);
}

}  // namespace
}  // namespace legacytest
