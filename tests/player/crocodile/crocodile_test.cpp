// The crocodile of the shipped game scene, driven as a player drives it:
// the start tap, a finger on the screen, the level counter, free-play damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_flow/game_controller.h"
#include "platform/core/scene_dump.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/canvas_group.h"
#include "tests/player/crocodile/crocodile_harness.h"

namespace croctest {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kTolerance = 1e-4f;
const Vector2 kPress(540.0f, 700.0f);

class CrocodileInGame : public CrocodileSceneTest {
protected:
    /// The shop's stored values as a returning player has them.
    void StoreUpgrades(int playerLevel) {
        // Settings have to be written before the game is opened, since the tests expect the level,
        // health and segments derived from them to be there once loading is done.
        engine::StoredSettings::SetInt("initialupdate", 1);
        engine::StoredSettings::SetInt("currentplayerlevel", playerLevel);
        engine::StoredSettings::SetFloat("playerwalk", 16.0f);
    }

    /// Waits out the start tap's release, after which the runner stands.
    void StartLevelAndSettle() {
        StartLevel();
        // The start tap is itself a touch, and the runner keeps moving for 0.2 s after a lift-off;
        // 0.5 s outlasts that, so positions sampled next are at rest.
        FramesFor(0.5);
    }

    // Tests stream ErrorLines().front() into the assertion message. gtest evaluates that part just
    // when the check fails, which here means the list is not empty, so front() has an element to
    // return.
    std::vector<std::string> ErrorLines() {
        std::vector<std::string> errors;
        for (const nlohmann::json& line : Trace("log"))
            if (line["level"] == "error") errors.push_back(line["text"]);
        return errors;
    }

    /// The segments as the dump shows them: paths of the body's parts, head first.
    std::vector<std::string> DumpedParts() {
        // The name before :: is looked up as a namespace or type, so it finds the namespace even
        // though the fixture's member engine, passed as the argument, has the same name.
        nlohmann::ordered_json dump = engine::DumpScenes(engine);
        for (auto& scene : dump["scenes"])
            for (auto& object : scene["objects"])
                if (object["name"] == "Crocodile")
                    for (auto& component : object["components"])
                        if (component["type"] == "SkinJointMechanic") {
                            std::vector<std::string> parts;
                            for (auto& part : component["fields"]["skinParts"]) parts.push_back(part["ref"]);
                            return parts;
                        }
        ADD_FAILURE() << "no Crocodile with a SkinJointMechanic in the dump";
        return {};
    }
};

TEST_F(CrocodileInGame, StandsOnTheHomeScreenRunsAfterTheStartTapAndADragSwervesIt) {
    OpenGame();
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
    const Vector3 home = Position();
    const Vector2 topEdge(540.0f, 1880.0f);  // above the start control
    finger->Down(topEdge);
    FramesFor(0.3);
    finger->Move(topEdge + Vector2(300.0f, 0.0f));
    FramesFor(0.3);
    finger->Up(topEdge);
    FramesFor(0.5);
    EXPECT_TRUE(Shown("Canvas/Home"));
    EXPECT_NEAR(Position().z, home.z, kTolerance) << "no running before the level starts";
    EXPECT_NEAR(Position().x, home.x, kTolerance);
    EXPECT_FALSE(Controller().isControllable);

    StartLevelAndSettle();
    EXPECT_TRUE(Controller().isControllable);
    EXPECT_EQ(Controller().currentBehaviour, 0);
    const Vector3 start = Position();
    finger->Down(kPress);
    FramesFor(1.0);
    const Vector3 ran = Position();
    EXPECT_GT(ran.z, start.z + 5.0f) << "runs forward while the finger is held";
    EXPECT_NEAR(ran.x, start.x, kTolerance);
    EXPECT_NEAR(ran.y, start.y, 0.05f) << "stays on the runway";
    finger->Move(kPress + Vector2(270.0f, 0.0f));  // a quarter screen: 0.5 units
    FramesFor(0.2);
    EXPECT_NEAR(Position().x, start.x + 0.5f, 1e-3f);
    finger->Move(kPress + Vector2(-2000.0f, 0.0f));  // far beyond the runway's left rail
    FramesFor(0.2);
    // The finger travels 2270 px left from its last place, about 4.2 units, so a swerve without a
    // limit would end well past -2.5.
    EXPECT_NEAR(Position().x, -2.5f, 1e-3f) << "held inside the swerve range";
    finger->Up(kPress);
    // Running goes on for 0.2 s after lift-off, so the resting position is sampled after a longer
    // wait; sampling at once would count that tail as movement.
    FramesFor(0.5);
    const Vector3 stopped = Position();
    FramesFor(0.5);
    EXPECT_NEAR(Position().z, stopped.z, kTolerance) << "stands once the finger is gone";
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

TEST_F(CrocodileInGame, ADragMovesTheRunnerByItsShareOfHalfTheScreenOnTheNextStep) {
    struct Case {
        float pixels;  // in one frame, on the 1080-px-wide screen
        float units;
    };
    // Expected units are pixels divided by 540: 108 / 540 = 0.2 and -216 / 540 = -0.4. The zero
    // case shows that a touch without travel leaves x alone while z still advances.
    const Case cases[] = {{108.0f, 0.2f}, {-216.0f, -0.4f}, {54.0f, 0.1f}, {0.0f, 0.0f}};
    StartLevelAndSettle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        finger->Down(kPress);
        FramesFor(0.2);  // control is on from 0.1 s after touch-down
        const Vector3 before = Position();
        finger->Move(kPress + Vector2(c.pixels, 0.0f));
        // Physics steps come before the behaviours' update within a frame, so a drag read in this
        // frame cannot act until the next frame's step.
        Frames(1);  // the frame reads the drag
        EXPECT_NEAR(Position().x, before.x, kTolerance) << "the step before the drag was read";
        Frames(1);  // the next physics step moves by it
        EXPECT_NEAR(Position().x, before.x + c.units, kTolerance);
        // Two frames have run since the sample, one step each: 2 * 16 * 0.01 = 0.32 units forward,
        // whatever the sideways drag.
        EXPECT_NEAR(Position().z, before.z + 2 * 16.0f * 0.01f, kTolerance) << "moveSpeed 16: 0.16 per step";
        const float afterDrag = Position().x;
        Frames(1);
        EXPECT_NEAR(Position().x, afterDrag, kTolerance) << "a finger that stays still swerves no more";
        // Lifting at the place the finger was moved to adds no further travel, and the 0.4 s wait
        // outlasts the 0.2 s run-on, so the next case starts from a standing runner.
        finger->Up(kPress + Vector2(c.pixels, 0.0f));
        FramesFor(0.4);
    }
}

// Steps frame by frame, notes the time of each frame in which z grew, and then checks the first
// time, the last time and that no frame between them is missing.
TEST_F(CrocodileInGame, MovesOnlyFromATenthOfASecondAfterTouchDownToAFifthAfterLiftOff) {
    struct Case {
        double hold;          // seconds between touch-down and lift-off
        bool moves;
    };
    // The 0.04 s hold ends before the 0.1 s delay is over, so a short tap must not move the runner
    // at all, not even in the 0.2 s of run-on that a longer hold gets.
    const Case cases[] = {{0.04, false}, {0.5, true}, {1.0, true}};
    StartLevelAndSettle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        std::vector<double> movedAt;  // seconds since touch-down of every frame that moved
        double now = 0.0;
        auto frame = [&] {
            const float z = Position().z;
            Frames(1);
            now += kFrame;
            if (Position().z > z + kTolerance) movedAt.push_back(now);
        };
        // The loop that follows subtracts 1e-9 because now is a sum of frame times; rounding just
        // below the hold would otherwise add a frame before the lift-off.
        finger->Down(kPress);
        while (now < c.hold - 1e-9) frame();
        finger->Up(kPress);
        while (now < c.hold + 0.6) frame();
        if (!c.moves) {
            EXPECT_TRUE(movedAt.empty()) << "first moved " << movedAt.front() << " s after touch-down";
            continue;
        }
        ASSERT_FALSE(movedAt.empty());
        EXPECT_GT(movedAt.front(), 0.1);
        EXPECT_LE(movedAt.front(), 0.1 + 3 * kFrame);
        EXPECT_GT(movedAt.back() - c.hold, 0.2);
        EXPECT_LE(movedAt.back() - c.hold, 0.2 + 3 * kFrame);
        // Counts the frames from first to last inclusive: if the first move is in frame 12 and the
        // last in frame 70, 58 frame lengths lie between and 59 entries must exist. lround absorbs
        // the rounding of the summed times.
        EXPECT_EQ(movedAt.size(), static_cast<std::size_t>(std::lround((movedAt.back() - movedAt.front()) / kFrame)) + 1)
            << "moves on every step in between";
    }
}

TEST_F(CrocodileInGame, InFreePlayTheJoystickTurnsTheCrocodileAndWalksItThatWay) {
    StartLevelAndSettle();
    GameController::changeGameState.Raise(GameState::FreePlay);
    // The switch to joystick control comes 0.5 s after the state change, so the wait has to be
    // longer than that before currentBehaviour is checked.
    FramesFor(0.6);
    ASSERT_EQ(Controller().currentBehaviour, 1);
    auto* widget = Object("Canvas/Joystick")->GetComponent<engine::CanvasGroup>();
    const Vector3 start = Position();
    finger->Down(kPress);
    FramesFor(0.2);
    EXPECT_FLOAT_EQ(widget->alpha(), 0.0f) << "hidden while the stick is not deflected";
    finger->Move(kPress + Vector2(240.0f, 0.0f));  // to the right, beyond the stick's radius
    FramesFor(0.5);  // not as far as the runway's edge, 3.5 units to the side
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
    const Vector3 forward = Crocodile().transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 0.02f) << "turned to screen right";
    EXPECT_GT(Position().x, start.x + 1.0f) << "walked that way";
    EXPECT_NEAR(Position().y, start.y, 0.05f);
    finger->Up(kPress);
    FramesFor(0.4);
    const Vector3 stopped = Position();
    FramesFor(0.3);
    EXPECT_NEAR(Position().x, stopped.x, 0.01f) << "stands once released";
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

// Each row follows from the stored level n: level n + 1, health 40 + 10n and n - 2 extra segments,
// but not below zero. For 5 that is level 6, health 90 and 3 segments on top of the placed 4, so 7
// parts in the dump.
TEST_F(CrocodileInGame, StoredUpgradeLevelAddsSegmentsSilentlyAndRaisesTheLevelAtLoad) {
    struct Case {
        int stored;
        int segmentsAdded;
        int level;
        int maxHealth;
    };
    // The prefab places head, two segments and the tail, level 1 and health 50.
    const Case cases[] = {{1, 0, 2, 50}, {2, 0, 3, 60}, {3, 1, 4, 70}, {5, 3, 6, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreUpgrades(c.stored);
        // The recorded list runs on from case to case, so its length before loading marks where
        // this case's lines begin. Taken after OpenGame, it would cut off the events of the load
        // itself.
        const std::size_t earlier = StatesAndHubEvents().size();
        OpenGame();
        EXPECT_EQ(DumpedParts().size(), static_cast<std::size_t>(4 + c.segmentsAdded));
        EXPECT_EQ(Counter().counter, c.level);
        EXPECT_EQ(Controller().Maxhealth, c.maxHealth);
        std::vector<std::string> heard = StatesAndHubEvents();
        heard.erase(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(earlier));
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "onPartAdded []"), c.segmentsAdded);
        EXPECT_NE(std::find(heard.begin(), heard.end(), "onPlayerLevelUpdate [" + std::to_string(c.level) + "]"),
                  heard.end());
    }
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

// Calls the level counter directly: 3 - 5 is -2, which must show as 0 and end the level. The exact
// list checks the order too: the state, the death, then the level display.
TEST_F(CrocodileInGame, LevelThreeLoweredByFiveFailsThenDiesThenShowsZeroAndStops) {
    StoreUpgrades(2);
    StartLevelAndSettle();
    ASSERT_EQ(Counter().counter, 3);
    const std::size_t before = StatesAndHubEvents().size();
    Body().UpdateLevelCounter(-5);
    std::vector<std::string> heard = StatesAndHubEvents();
    heard.erase(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(heard, (std::vector<std::string>{"state Fail", "onPlayerDeath []", "onPlayerLevelUpdate [0]"}));
    EXPECT_EQ(Counter().counter, 0);
    EXPECT_FALSE(Controller().isControllable);
    EXPECT_TRUE(Crocodile().GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(Controller().springBones->gameObject().activeSelf()) << "the body stops swinging";
    EXPECT_TRUE(Crocodile().activeInHierarchy()) << "the crocodile itself stays in view";
    EXPECT_TRUE(Controller().deathParticle->isPlaying());
    auto failClips = [this] {
        int count = 0;
        for (const nlohmann::json& line : Trace("sound")) count += line["clip"] == "fail" && line["op"] == "one_shot";
        return count;
    };
    // 0.26 s lies before the 0.3 s delay and 0.26 + 0.06 = 0.32 s after it, so the two counts pin
    // the clip's start from both sides.
    FramesFor(0.26);
    EXPECT_EQ(failClips(), 0) << "the fail clip waits 0.3 s";
    FramesFor(0.06);
    EXPECT_EQ(failClips(), 1);
    const Vector3 dead = Position();
    finger->Down(kPress);
    FramesFor(0.5);
    finger->Up(kPress);
    FramesFor(0.3);
    EXPECT_NEAR(Position().z, dead.z, kTolerance) << "no running after the fail";
}

// Damage gathers in damageCount; reaching 15 takes segments and resets the count to 0 with the
// excess dropped, so a hit of 40 costs one segment, not two. Four hits of 5 lose one at 15 and
// then hold 5. At health 100 the same 15 costs two segments.
TEST_F(CrocodileInGame, EveryFifteenDamageInFreePlayCostsBodySegments) {
    struct Case {
        const char* name;
        int maxHealth;
        std::vector<int> hits;
        int segmentsLost;
        int damageLeft;
    };
    const std::vector<Case> cases = {
        {"two hits of 5", 50, {5, 5}, 0, 10},
        {"three hits of 5", 50, {5, 5, 5}, 1, 0},
        {"one hit of 40", 50, {40}, 1, 0},
        {"three hits of 5 at health 100", 100, {5, 5, 5}, 2, 0},
        {"four hits of 5", 50, {5, 5, 5, 5}, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevelAndSettle();
        auto& controller = Controller();
        // Must be set before the state change, because the health system of free play starts from
        // this value, as the check below shows.
        controller.Maxhealth = c.maxHealth;
        GameController::changeGameState.Raise(GameState::FreePlay);
        ASSERT_NE(controller.healthSystem, nullptr);
        EXPECT_FLOAT_EQ(controller.healthSystem->currentHealth(), static_cast<float>(c.maxHealth));
        FramesFor(0.6);
        EXPECT_EQ(controller.currentBehaviour, 1) << "free play walks with the joystick 0.5 s later";
        const std::size_t dumpedBefore = DumpedParts().size();
        // A copy, since the body's own list shrinks when the damage lands and the old ends are
        // still needed for comparison.
        const std::vector<engine::Ref<SkinSinglePart>> partsBefore = Body().skinParts;
        const std::size_t peeks = services.haptics.pulses.size();
        int taken = 0;
        for (int hit : c.hits) {
            controller.Damage(hit, Position());
            taken += hit;
        }
        Frames(1);
        EXPECT_EQ(DumpedParts().size(), dumpedBefore - static_cast<std::size_t>(c.segmentsLost));
        const std::vector<engine::Ref<SkinSinglePart>>& partsAfter = Body().skinParts;
        ASSERT_EQ(partsAfter.size(), partsBefore.size() - static_cast<std::size_t>(c.segmentsLost));
        EXPECT_EQ(partsAfter.front(), partsBefore.front());
        EXPECT_EQ(partsAfter.back(), partsBefore.back()) << "the tail stays, the segments before it go";
        EXPECT_EQ(controller.damageCount, c.damageLeft);
        EXPECT_FLOAT_EQ(controller.healthSystem->currentHealth(), static_cast<float>(c.maxHealth - taken));
        // The two-segment case also expects a single pulse: it goes with the loss, not with the
        // number of segments lost.
        EXPECT_EQ(services.haptics.pulses.size() - peeks, c.segmentsLost > 0 ? 1u : 0u) << "one peek per loss";
    }
}

}  // namespace
}  // namespace croctest
