// The crocodile of the shipped game scene at length: bodies of 2, 22 and 60
// mid segments (4, 24 and 62 parts, reached through the stored upgrade level
// as a player reaches them) swerved by a finger at the game's 30 frames a
// second, in the runner and in free play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game_flow/game_controller.h"
#include "platform/store/stored_settings.h"
#include "tests/player/crocodile/crocodile_harness.h"

namespace croctest {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr double kGameFrame = 1.0 / 30.0;
constexpr float kRunwayHalfWidth = 3.0f;  // the deck between the rails
constexpr float kPi = 3.14159265f;
const Vector2 kPress(540.0f, 700.0f);

class LongCrocodile : public CrocodileSceneTest {
protected:
    /// Starts a level with `mids` mid segments and the finger held down.
    void StartWith(int mids) {
        // The prefab places two segments; the stored level adds level - 2.
        engine::StoredSettings::SetInt("initialupdate", 1);
        engine::StoredSettings::SetInt("currentplayerlevel", mids);
        engine::StoredSettings::SetFloat("playerwalk", 16.0f);
        StartLevel();
        ClearTheRunway();
        FramesFor(0.5);
        ASSERT_EQ(static_cast<int>(Body().skinParts.size()), std::max(mids, 2) + 2);
        finger->Down(kPress);
        GameFrames(0.3);
    }
    /// Only the runway and the finish of the level stay: its gates would change the body.
    void ClearTheRunway() {
        engine::GameObject* level = Object("Levels/Level01");
        ASSERT_NE(level, nullptr);
        for (const auto& piece : level->children())
            if (piece->name() != "Track" && piece->name() != "Banks" && piece->name() != "Finish") piece->SetActive(false);
    }
    void GameFrames(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kGameFrame)); ++i) engine.Frame(kGameFrame);
    }
    /// Screen pixels that move the runner by `units` sideways with the shipped swerve tuning.
    float PixelsFor(float units) const {
        return units * 540.0f / Controller().behaviours[0]->DragSensitivity();
    }
    Vector3 Tip() const { return Body().skinParts.back()->TailBone()->transform().position(); }
    /// The body's joints, the head's tail bone first, one per bone length.
    std::vector<Vector3> Joints() const {
        std::vector<Vector3> joints{Body().skinParts.front()->TailBone()->transform().position()};
        for (std::size_t p = 1; p < Body().skinParts.size(); ++p)
            for (std::size_t b = 1; b < Body().skinParts[p]->meshBones.size(); ++b) {
                const Vector3 at = Body().skinParts[p]->meshBones[b]->transform().position();
                if (Vector3::Distance(at, joints.back()) > 1e-3f) joints.push_back(at);
            }
        return joints;
    }
    void Release() {
        finger->Up(kPress);
        FramesFor(0.5);
    }
};

TEST_F(LongCrocodile, AtAnyLengthTheTailStaysOnTheRunwayAndTheBodyNeverFolds) {
    struct Swerve {
        const char* name;
        std::function<float(double)> headX;  // where the finger asks the head to be, units, by seconds
        bool followable;                     // gentle enough for the body to lie on the head's path
    };
    const Swerve swerves[] = {
        {"gentle swerve: two units right over a second, then four left over two",
         [](double t) { return static_cast<float>(t < 1.0 ? 2.0 * t : t < 3.0 ? 2.0 : std::max(-2.0, 2.0 - 2.0 * (t - 3.0))); },
         true},
        {"1 Hz wiggle", [](double t) { return 0.4f * std::sin(2.0f * kPi * static_cast<float>(t)); }, true},
        {"from one side of the range to the other every fifth of a second",
         [](double t) { return static_cast<int>(t / 0.2) % 2 == 0 ? 2.6f : -2.6f; }, false},
    };
    for (int mids : {2, 22, 60}) {
        for (const Swerve& swerve : swerves) {
            SCOPED_TRACE(std::to_string(mids) + " mid segments, " + swerve.name);
            StartWith(mids);
            const float rest = Vector3::Distance(Tip(), Position());
            float widest = 0.0f, shortest = rest;
            std::vector<Vector3> ran{Position()};
            // Long enough for the whole body to run through the swerve.
            for (double t = 0.0; t < 9.0; t += kGameFrame) {
                finger->Move(kPress + Vector2(PixelsFor(swerve.headX(t)), 0.0f));
                engine.Frame(kGameFrame);
                widest = std::max(widest, std::fabs(Tip().x));
                shortest = std::min(shortest, Vector3::Distance(Tip(), Position()));
                ran.push_back(Position());
            }
            EXPECT_LE(widest, kRunwayHalfWidth) << "the tail's tip left the runway";
            EXPECT_GE(shortest, 0.9f * rest) << "head to tip, of " << rest;
            if (swerve.followable) {
                // Every joint is where the head was when it was that far along the runway.
                for (const Vector3& joint : Joints()) {
                    auto after = std::find_if(ran.begin(), ran.end(), [&](const Vector3& at) { return at.z >= joint.z; });
                    ASSERT_TRUE(after != ran.begin() && after != ran.end());
                    const Vector3& before = *(after - 1);
                    const float x = before.x + (after->x - before.x) * (joint.z - before.z) / (after->z - before.z);
                    EXPECT_NEAR(joint.x, x, 0.1f) << "joint at z " << joint.z;
                }
            }
            Release();
        }
    }
}

TEST_F(LongCrocodile, InFreePlayTurningRoundLaysTheBodyAlongTheWayTheHeadWent) {
    StartWith(22);
    GameFrames(3.0);  // a run straight ahead first
    Release();
    GameController::changeGameState.Raise(GameState::FreePlay);
    FramesFor(0.6);
    ASSERT_EQ(Controller().currentBehaviour, 1);
    const float tipX = Tip().x;
    const float tipZ = Tip().z;
    finger->Down(kPress);
    GameFrames(0.2);
    finger->Move(kPress + Vector2(20.0f, -300.0f));  // the joystick back towards the body, a little right
    float closest = 1e9f;
    bool turned = false;
    for (int frame = 0; frame < 150; ++frame) {
        engine.Frame(kGameFrame);
        const std::vector<Vector3> joints = Joints();
        for (std::size_t i = 0; i < joints.size(); ++i)
            for (std::size_t j = i + 2; j < joints.size(); ++j) closest = std::min(closest, Vector3::Distance(joints[i], joints[j]));
        if (!turned && Crocodile().transform().forward().z < -0.99f) {
            turned = true;
            EXPECT_NEAR(Tip().x, tipX, 0.05f) << "turned round, the tail has not swung about";
            EXPECT_GT(Tip().z, tipZ - 2.0f);
        }
    }
    ASSERT_TRUE(turned);
    EXPECT_GT(closest, 1.0f) << "the body never comes closer to itself than its width";
    const std::vector<Vector3> joints = Joints();
    for (std::size_t i = 1; i < joints.size(); ++i)
        EXPECT_GT(joints[i].z, joints[i - 1].z - 0.05f) << "walked back, the body follows in line, joint " << i;
    Release();
}

}  // namespace
}  // namespace croctest
