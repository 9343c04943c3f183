/*
 * Checks which virtual camera a brain picks and how the real camera then takes on its view. Each
 * test builds virtual cameras around one crocodile object, changes priorities, targets or states,
 * advances frames with Step, and reads the result from the real camera's transform and field of
 * view. Choices are tested first by priority alone, then through a state-driven camera that stands
 * in for the cameras it lists, with its state set by hand or taken from an animator. A change has
 * no visible effect until the next Step, so every expectation follows one.
 */
#include "platform/packages/virtual_camera/virtual_camera.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/animator.h"
#include "platform/anim/animator_system.h"
#include "platform/core/asset.h"
#include "platform/packages/virtual_camera/camera_brain.h"
#include "platform/packages/virtual_camera/state_driven_camera.h"
#include "platform/render/camera.h"
#include "tests/platform/render/render_harness.h"

namespace rendertest {
namespace {

using engine::Camera;
using engine::CameraBrain;
using engine::StateDrivenCamera;
using engine::VirtualCamera;

class VirtualCameraTest : public RenderTest {
protected:
    void SetUp() override {
        GameObject* main = Make("Main Camera");
        main->SetTag("MainCamera");
        lens = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        // Zero blend time makes each switch a cut, so tests can compare exact positions one step
        // after a change. The blend test sets its own duration.
        brain->defaultBlend = 0.0f;
        crocodile = Make("Crocodile", {0, 0, 0});
    }

    // The camera wakes only after its fields are filled in. Activation also enables it, so the
    // order of calls matters where equal priorities are settled by who was enabled last.
    VirtualCamera* MakeVirtual(const std::string& name, int priority, const Vector3& offset, bool following = true) {
        // Height 50 matches no expected view, so a camera that failed to follow would show up at
        // once.
        GameObject* object = Make(name, {0, 50, 0});
        object->SetActive(false);  // set up before it wakes, as a scene file does
        auto* camera = object->AddComponent<VirtualCamera>();
        camera->priority = priority;
        camera->followOffset = offset;
        // Without damping the camera reaches target plus offset in a single update. With the
        // crocodile at the origin, the shown position is simply the offset.
        camera->damping = Vector3::zero();
        if (following) camera->follow = crocodile;
        object->SetActive(true);
        return camera;
    }

    // Reads the real camera rather than a virtual one, so it covers both the brain's choice and
    // the copying of the pose.
    Vector3 Shown() const { return lens->transform().position(); }

    Camera* lens = nullptr;
    CameraBrain* brain = nullptr;
    GameObject* crocodile = nullptr;
};

TEST_F(VirtualCameraTest, TheBrainShowsTheHighestPriorityEnabledCamera) {
    VirtualCamera* runner = MakeVirtual("Runner", 10, {0, 5, -10});
    VirtualCamera* freePlay = MakeVirtual("FreePlay", 5, {0, 12, -4});
    struct Step_ {
        const char* change;
        std::function<void()> apply;
        VirtualCamera* live;
        Vector3 shown;
    };
    // The rows share the same two cameras and build on each other, so their order matters: the tie
    // row can enable freePlay again only because the row before disabled it.
    const Step_ steps[] = {
        {"start", [] {}, runner, {0, 5, -10}},
        {"raise the other", [&] { freePlay->priority = 20; }, freePlay, {0, 12, -4}},
        {"disable the live one", [&] { freePlay->SetEnabled(false); }, runner, {0, 5, -10}},
        {"equal priority: the one enabled last", [&] {
             // The priority drops to runner's 10 while freePlay is still disabled, leaving the
             // later enabling as the only thing that can decide the tie.
             freePlay->priority = 10;
             freePlay->SetEnabled(true);
         }, freePlay, {0, 12, -4}},
        {"deactivate its object", [&] { freePlay->gameObject().SetActive(false); }, runner, {0, 5, -10}},
    };
    Step();  // the brain starts
    for (const Step_& s : steps) {
        s.apply();
        Step();
        EXPECT_EQ(brain->ActiveVirtualCamera(), s.live) << s.change;
        EXPECT_EQ(Shown(), s.shown) << s.change;
    }
    // The last row already deactivated freePlay's object, so this leaves no candidate at all.
    runner->SetEnabled(false);
    Step();
    EXPECT_EQ(Shown(), Vector3(0, 5, -10)) << "with no live camera the real one stays";
}

TEST_F(VirtualCameraTest, TheFollowOffsetCanBeChangedAndTheFollowTargetCleared) {
    VirtualCamera* runner = MakeVirtual("Runner", 10, {0, 5, -10});
    Step(2);
    // Target (2, 0, 30) plus offset (0, 5, -10) gives (2, 5, 20).
    crocodile->transform().SetPosition({2, 0, 30});
    Step();
    EXPECT_EQ(Shown(), Vector3(2, 5, 20));

    runner->followOffset = runner->followOffset + Vector3(0, 1, -2);  // a segment more
    Step();
    EXPECT_EQ(runner->followOffset, Vector3(0, 6, -12));
    EXPECT_EQ(Shown(), Vector3(2, 6, 18));

    runner->follow.Reset();  // the level ended: let the crocodile go
    // A camera still following would move to z = 60 - 12 = 48; staying at 18 shows that the
    // cleared target is ignored and the last pose kept.
    crocodile->transform().SetPosition({2, 0, 60});
    Step();
    EXPECT_EQ(Shown(), Vector3(2, 6, 18));
}

TEST_F(VirtualCameraTest, DampingClosesTheGapOverTimeAndLookAtAims) {
    VirtualCamera* runner = MakeVirtual("Runner", 10, {0, 5, -10});
    runner->damping = Vector3(0.5f, 0.5f, 0.5f);
    runner->lookAt = crocodile;
    Step(2);  // the first update jumps into place
    EXPECT_EQ(Shown(), Vector3(0, 5, -10));
    EXPECT_EQ(lens->transform().forward(), Vector3(0, -5, 10).normalized());

    crocodile->transform().SetPosition({0, 0, 10});
    Step();
    // The move opens a gap of 10 along z, from -10 to 0. One damped step must cover some of it,
    // but not all.
    const float firstStep = Shown().z - (-10.0f);
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 10.0f);
    Step(14);  // half a second from the move: 99% of the way
    // One percent of the gap of 10 is 0.1; the extra 1e-3 absorbs rounding.
    EXPECT_NEAR(Shown().z, 0.0f, 0.1f + 1e-3f);
    Step(30);
    EXPECT_NEAR(Shown().z, 0.0f, 1e-3f);
    EXPECT_EQ(lens->transform().forward(), Vector3(0, -5, 10).normalized());
}

TEST_F(VirtualCameraTest, ABlendEasesFromTheOldCameraToTheNewOne) {
    // At 30 steps a second this blend lasts 30 steps, so 15 steps reach its middle.
    brain->defaultBlend = 1.0f;
    MakeVirtual("Runner", 10, {0, 0, -10});
    VirtualCamera* freePlay = MakeVirtual("FreePlay", 5, {0, 10, -10});
    freePlay->fieldOfView = 40.0f;
    Step(2);
    EXPECT_EQ(Shown(), Vector3(0, 0, -10)) << "the first camera is cut to";
    EXPECT_FALSE(brain->IsBlending());

    freePlay->priority = 20;
    Step(15);  // half of the blend: the eased curve is at one half too
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(Shown().y, 5.0f, 0.05f);
    // Halfway between runner's untouched 60 and freePlay's 40 is 50, so the lens blends along with
    // the position.
    EXPECT_NEAR(lens->fieldOfView, 50.0f, 0.1f);
    // Step 31 lies just past the full second, so the end values must be reached exactly.
    Step(16);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Shown(), Vector3(0, 10, -10));
    EXPECT_EQ(lens->fieldOfView, 40.0f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), freePlay);
}

// A shake holder between the brain and the lens: the lens still gets the live camera's view.
TEST_F(VirtualCameraTest, ALensOnAChildOfTheBrainGetsTheFieldOfView) {
    GameObject* rig = Make("Rig");
    auto* rigBrain = rig->AddComponent<CameraBrain>();
    rigBrain->defaultBlend = 0.0f;
    // With the main brain off, only the rig's brain can be driving the child lens.
    brain->SetEnabled(false);
    GameObject* holder = Make("Holder");
    holder->transform().SetParent(&rig->transform(), false);
    auto* childLens = holder->AddComponent<Camera>();
    VirtualCamera* runner = MakeVirtual("Runner", 10, {0, 5, -10});
    runner->fieldOfView = 45.0f;
    Step(2);
    EXPECT_EQ(childLens->fieldOfView, 45.0f);
    EXPECT_EQ(holder->transform().position(), Vector3(0, 5, -10));
}

TEST_F(VirtualCameraTest, AStateDrivenCameraShowsTheCameraOfItsState) {
    VirtualCamera* runner = MakeVirtual("RunnerCam", 10, {0, 5, -10});
    VirtualCamera* freePlay = MakeVirtual("FreePlayCam", 50, {0, 15, -5});
    VirtualCamera* other = MakeVirtual("Other", 20, {9, 9, 9});
    GameObject* driverObject = Make("StateDrivenController");
    driverObject->SetActive(false);
    auto* driver = driverObject->AddComponent<StateDrivenCamera>();
    driver->priority = 30;
    // The first value is matched against the state name, not the object's name: "FreePlay" selects
    // the object called "FreePlayCam".
    driver->instructions = {{"RunnerCam", runner}, {"FreePlay", freePlay}};
    driverObject->SetActive(true);

    struct Case {
        const char* state;
        VirtualCamera* live;
    };
    const Case cases[] = {
        {"", runner},          // no state yet: the first instruction
        {"FreePlay", freePlay},  // its own priority of 50 does not count on its own
        {"RunnerCam", runner},
        {"Unknown", runner},
    };
    for (const Case& c : cases) {
        driver->SetState(c.state);
        Step();
        EXPECT_EQ(brain->ActiveVirtualCamera(), c.live) << c.state;
        // Every camera follows the crocodile at the origin, so its offset is also its expected
        // position.
        EXPECT_EQ(Shown(), c.live->followOffset) << c.state;
    }
    // The listed freePlay keeps its own 50 and still loses to other's 20, because listed cameras
    // compete only through the driver, now at 5.
    driver->priority = 5;  // below "Other"
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), other);
    driver->priority = 30;
    runner->SetEnabled(false);  // a disabled choice is skipped
    // The state asks for the disabled runner, so the remaining instruction goes live, and the
    // driver's 30 beats other's 20.
    driver->SetState("RunnerCam");
    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), freePlay);
}

TEST_F(VirtualCameraTest, TheCameraStateAnimatorsBoolsPickTheLiveCamera) {
    VirtualCamera* runner = MakeVirtual("RunnerCam", 10, {0, 5, -10});
    VirtualCamera* freePlay = MakeVirtual("FreePlayCam", 10, {0, 15, -5});
    GameObject* states = Make("CameraStates");
    auto* animator = states->AddComponent<engine::Animator>();
    animator->controller = engine::Resources::Load<engine::AnimatorController>("packages/camera_states");
    ASSERT_TRUE(animator->controller);
    GameObject* driverObject = Make("StateDrivenController");
    driverObject->SetActive(false);
    auto* driver = driverObject->AddComponent<StateDrivenCamera>();
    driver->animatedTarget = animator;
    driver->instructions = {{"RunnerCam", runner}, {"FreePlay", freePlay}};
    driverObject->SetActive(true);

    struct Case {
        const char* gameState;
        bool isRunner;
        bool isFreePlay;
        VirtualCamera* live;
    };
    // The third row returns to the first state, so the animator's way back is covered as well as
    // the way out.
    const Case cases[] = {
        {"Gameplay", true, false, runner},
        {"FreePlay", false, true, freePlay},
        {"next level's Gameplay", true, false, runner},
    };
    Step(2);
    for (const Case& c : cases) {
        animator->SetBool("isRunner", c.isRunner);  // as CameraSateController does: isRunner first
        animator->SetBool("isFreePlay", c.isFreePlay);
        // The change has to pass from the bools to the animator's state, then to the driver and
        // the brain, before the view is checked.
        Step(2);
        EXPECT_EQ(driver->state(), animator->currentStateName()) << c.gameState;
        EXPECT_EQ(brain->ActiveVirtualCamera(), c.live) << c.gameState;
        EXPECT_EQ(Shown(), c.live->followOffset) << c.gameState;
    }
}

}  // namespace
}  // namespace rendertest
