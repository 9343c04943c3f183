#include "player/segments/body_trail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "tests/player/segments/body_harness.h"

namespace croctest {
namespace {

using engine::Vector3;

constexpr float kBone = 0.8f;  // the segment template's bone length
constexpr float kMaxBend = 20.0f;

/// The body of the game's templates laid by a BodyTrail, its spring bones
/// off so that the pose is the trail's alone. The crocodile is driven by
/// hand: `Run` places it each frame and records where the anchor went.
class BodyTrailTest : public BodyTest {
protected:
    void Make(int mids) {
        Build({.mids = mids});
        springs->SetEnabled(false);
        trail = crocodile->AddComponent<BodyTrail>();
        trail->skinJointMechanic = body;
        Step();
    }
    /// `frames` frames; `place(frame)` gives the crocodile's position and heading (degrees about y).
    void Run(int frames, const std::function<std::pair<Vector3, float>(int)>& place) {
        for (int i = 0; i < frames; ++i) {
            const auto [at, heading] = place(i);
            crocodile->transform().SetPosition(at);
            crocodile->transform().SetEulerAngles({0.0f, heading, 0.0f});
            Step();
            ran.push_back(Anchor());
        }
    }
    Vector3 Anchor() const { return body->skinParts.front()->TailBone()->transform().position(); }
    /// The body's joints from the anchor to the tail's tip, one per bone length.
    std::vector<Vector3> Joints() const {
        std::vector<Vector3> joints{Anchor()};
        for (std::size_t p = 1; p < body->skinParts.size(); ++p)
            for (std::size_t b = 1; b < body->skinParts[p]->meshBones.size(); ++b) {
                const Vector3 at = body->skinParts[p]->meshBones[b]->transform().position();
                if (Vector3::Distance(at, joints.back()) > 1e-3f) joints.push_back(at);
            }
        return joints;
    }
    /// The recorded anchor's x where its z was `z` (the anchor ran along +z).
    float RanXAt(float z) const {
        for (std::size_t i = 1; i < ran.size(); ++i)
            if (ran[i].z >= z && ran[i - 1].z <= z) {
                const float span = ran[i].z - ran[i - 1].z;
                return span > 0.0f ? ran[i - 1].x + (ran[i].x - ran[i - 1].x) * (z - ran[i - 1].z) / span : ran[i].x;
            }
        ADD_FAILURE() << "the anchor never was at z " << z;
        return 0.0f;
    }
    /// Least distance between joints that are not neighbours.
    static float Closest(const std::vector<Vector3>& joints) {
        float closest = 1e9f;
        for (std::size_t i = 0; i < joints.size(); ++i)
            for (std::size_t j = i + 2; j < joints.size(); ++j) closest = std::min(closest, Vector3::Distance(joints[i], joints[j]));
        return closest;
    }

    BodyTrail* trail = nullptr;
    std::vector<Vector3> ran;
};

TEST_F(BodyTrailTest, EveryJointLiesOnThePathTheAnchorRan) {
    Make(10);
    const float rest = Vector3::Distance(Joints().front(), Joints().back());
    // Forward with a swerve gentler than the bend limit (slope 1/3).
    Run(240, [](int i) {
        const float z = 0.25f * static_cast<float>(i);
        return std::pair{Vector3(std::sin(z / 3.0f), 0.0f, z), 0.0f};
    });
    const std::vector<Vector3> joints = Joints();
    ASSERT_GT(joints.back().z, ran.front().z) << "the path reaches past the tail";
    for (std::size_t i = 0; i < joints.size(); ++i)
        EXPECT_NEAR(joints[i].x, RanXAt(joints[i].z), 0.03f) << "joint " << i;
    float along = 0.0f;
    for (std::size_t i = 1; i < joints.size(); ++i) along += Vector3::Distance(joints[i], joints[i - 1]);
    EXPECT_NEAR(along, rest, 1e-3f) << "laid out at its own length";
}

TEST_F(BodyTrailTest, ASwerveSharperThanTheLimitIsRoundedOffAndTheBodyStillReachesBack) {
    Make(10);
    const float rest = Vector3::Distance(Joints().front(), Joints().back());
    float shortest = rest;
    // Forward at a quarter unit a frame, thrown from one side of the range to the other every third frame.
    for (int i = 0; i < 240; ++i) {
        Run(1, [i](int) {
            const float side = (i / 3) % 2 == 0 ? -2.5f : 2.5f;
            return std::pair{Vector3(side, 0.0f, 0.25f * static_cast<float>(i)), 0.0f};
        });
        const std::vector<Vector3> joints = Joints();
        Vector3 previous(0.0f, 0.0f, -1.0f);
        for (std::size_t j = 1; j < joints.size(); ++j) {
            const Vector3 bone = (joints[j] - joints[j - 1]).normalized();
            ASSERT_LE(Vector3::Angle(bone, {0.0f, 0.0f, -1.0f}), kMaxBend + 0.1f) << "bone " << j << ", frame " << i;
            ASSERT_LE(Vector3::Angle(bone, previous), 2.0f * kMaxBend + 0.1f) << "bone " << j << ", frame " << i;
            ASSERT_LE(std::fabs(joints[j].x), 2.5f + 1e-3f) << "inside the ground the head covered, joint " << j;
            previous = bone;
        }
        shortest = std::min(shortest, Vector3::Distance(joints.front(), joints.back()));
    }
    EXPECT_GE(shortest, std::cos(kMaxBend * 3.14159265f / 180.0f) * rest - 1e-3f);
}

TEST_F(BodyTrailTest, AGrownBodyLaysItsNewLengthOnThePathAndStraightOnPastIt) {
    Make(2);
    auto swerving = [](int i) {
        const float z = 0.25f * static_cast<float>(i);
        return std::pair{Vector3(std::sin(z / 3.0f), 0.0f, z), 0.0f};
    };
    Run(120, swerving);
    for (int i = 0; i < 3; ++i) body->AddPart();  // 2.4 units, inside the path kept behind the body
    Run(1, [&](int) { return swerving(120); });
    std::vector<Vector3> joints = Joints();
    for (std::size_t i = 0; i < joints.size(); ++i)
        EXPECT_NEAR(joints[i].x, RanXAt(joints[i].z), 0.03f) << "joint " << i;

    for (int i = 0; i < 20; ++i) body->AddPart();  // 16 units: far past the path kept
    Run(1, [&](int) { return swerving(121); });
    joints = Joints();
    const Vector3 straight = (joints.back() - joints[joints.size() - 2]).normalized();
    for (std::size_t i = joints.size() - 10; i + 1 < joints.size(); ++i)
        EXPECT_LT(Vector3::Angle(joints[i + 1] - joints[i], straight), 0.5f) << "joint " << i;
}

TEST_F(BodyTrailTest, MovingBackAlongTheBodyTakesThePathBack) {
    Make(6);
    // A lane change of the crocodile from x = 0 to x = 1 between z = 6 and z = 10, then on to z = 20.
    auto lane = [](float z) { return std::clamp((z - 6.0f) / 4.0f, 0.0f, 1.0f); };
    Run(80, [&](int i) {
        const float z = 0.25f * static_cast<float>(i);
        return std::pair{Vector3(lane(z), 0.0f, z), 0.0f};
    });
    // Pushed back by four units, as a fence does.
    Run(8, [&](int i) {
        const float z = 19.75f - 0.5f * static_cast<float>(i + 1);
        return std::pair{Vector3(lane(z), 0.0f, z), 0.0f};
    });
    const std::vector<Vector3> joints = Joints();
    ASSERT_LT(joints.back().z, 10.0f) << "the tail is back in the lane change";
    for (std::size_t i = 0; i < joints.size(); ++i) EXPECT_NEAR(joints[i].x, RanXAt(joints[i].z), 0.03f) << "joint " << i;
    for (std::size_t i = 1; i < joints.size(); ++i)
        EXPECT_LT(joints[i].z, joints[i - 1].z) << "not bunched up: joint " << i << " lies behind the one before";
}

TEST_F(BodyTrailTest, ATurnAroundIsLaidAlongTheBodyWithoutItCrossingItself) {
    Make(12);
    constexpr float kSpeed = 0.2f;   // units a frame
    constexpr float kRadius = 0.6f;  // tighter than the body can bend
    float closest = 1e9f;
    Vector3 at = Vector3::zero();
    float heading = 0.0f;
    // Ten units ahead, half a circle, then twenty units back.
    for (int i = 0; i < 220; ++i) {
        const float turning = at.z >= 10.0f && heading < 180.0f ? kSpeed / kRadius * 57.29578f : 0.0f;
        heading = std::min(180.0f, heading + turning);
        at = at + engine::Quaternion::Euler({0.0f, heading, 0.0f}) * Vector3(0.0f, 0.0f, kSpeed);
        Run(1, [&](int) { return std::pair{at, heading}; });
        closest = std::min(closest, Closest(Joints()));
        if (turning > 0.0f && heading == 180.0f) {
            const Vector3 tail = Joints().back();
            EXPECT_NEAR(tail.x, 0.0f, 0.01f) << "turned round: the tail is still on the way out, not swung about";
            EXPECT_LT(tail.z, 10.0f);
        }
    }
    // The head's way back runs a turn's width beside its way out: the body lies
    // no closer to itself than that, and further than its own width.
    EXPECT_GT(closest, 2.0f * kRadius - 0.01f);
    // By now the whole body is on the way back, in line behind the head.
    const std::vector<Vector3> joints = Joints();
    for (std::size_t i = 0; i < joints.size(); ++i) EXPECT_NEAR(joints[i].x, joints.front().x, 0.05f) << "joint " << i;
    for (std::size_t i = 1; i < joints.size(); ++i) EXPECT_GT(joints[i].z, joints[i - 1].z) << "joint " << i;
}

}  // namespace
}  // namespace croctest
