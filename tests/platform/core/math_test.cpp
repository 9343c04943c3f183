/*
 * Checks the maths types against values worked out by hand and against one another: rotations
 * against axis turns, matrices against quaternions, parsed colours against their printed form.
 * Most tests walk a local table of cases and report the failing input, so a new case is usually
 * one more row. Three helpers compare rotations, angles and matrices where plain equality is too
 * loose or too strict. EXPECT_EQ on vectors goes through their own operator==, which tolerates
 * small rounding errors. The tests share nothing but constant direction vectors, so they can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/mathf.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"

namespace engine {
// Readable failure messages; internal so other test files may print their own way.
static void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads have to sit in the
// namespace of the types they print. Moved into the anonymous namespace below, they would no
// longer be found.
static void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
static void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
static void PrintTo(const Color& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
}  // namespace engine

namespace {

using engine::Color;
using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// The expected values below rely on right being +x, up +y and forward +z.
const Vector3 kRight = Vector3::right(), kLeft = Vector3::left(), kUp = Vector3::up(), kDown = Vector3::down(),
              kForward = Vector3::forward(), kBack = Vector3::back();

// Quaternion == lets through about 0.16 degrees; these tests want much less.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float maxDegrees = 1e-3f) {
    // Angle ignores the sign of a quaternion, so q and -q, which turn vectors the same way, count
    // as the same rotation here.
    const float angle = Quaternion::Angle(a, b);
    // Success is the tested condition, so a NaN angle fails the comparison and is reported as a
    // failure.
    if (angle <= maxDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " and " << ::testing::PrintToString(b)
                                         << " differ by " << angle << " degrees";
}

// Angles equal modulo 360.
::testing::AssertionResult SameAngle(float a, float b, float tolerance = 1e-3f) {
    // DeltaAngle is signed and wraps, so 359.9995 and 0 are 0.0005 apart and pass, where a plain
    // subtraction would give almost 360.
    const float d = std::fabs(Mathf::DeltaAngle(a, b));
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ by " << d << " degrees";
}

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    // The walk follows storage order, so the reported index i means row i % 4 and column i / 4;
    // element 12 is the x translation.
    for (int i = 0; i < 16; ++i) {
        // A tolerance of 0 demands equal elements, though 0 and -0 still compare equal.
        if (std::fabs(a.m[i] - b.m[i]) > tolerance)
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    }
    return ::testing::AssertionSuccess();
}

// ---- Mathf ----------------------------------------------------------------

TEST(Mathf, RoundGoesHalfToEven) {
    struct Case {
        float in;
        int want;
    };
    // Exact halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. The value 8388609 is
    // 2^23 + 1, where floats are a whole unit apart. Rounding by adding 0.5 and taking the floor
    // would turn it into 8388610.
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},     {3.5f, 4},     {-0.5f, 0},    {-1.5f, -2},
                          {-2.5f, -2}, {2.499f, 2}, {2.501f, 3},   {-2.501f, -3}, {-2.499f, -2}, {7.0f, 7},
                          {0.0f, 0},   {1e7f, 10000000}, {8388609.0f, 8388609}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.want) << c.in;
        // For -0.5 the float result may be -0, which compares equal to the expected 0.
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.want)) << c.in;
    }
}

TEST(Mathf, FloorAndCeilToIntRoundTowardInfinities) {
    struct Case {
        float in;
        int floor, ceil;
    };
    // The negative rows tell these functions from a plain cast to int, which cuts towards zero:
    // -1.5 would become -1 for both, but its floor is -2. Whole numbers must come back unchanged.
    const Case cases[] = {{1.5f, 1, 2}, {-1.5f, -2, -1}, {-0.1f, -1, 0}, {3.0f, 3, 3}, {-3.0f, -3, -3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    }
}

TEST(Mathf, RepeatAndPingPongWrap) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat has period length, while PingPong climbs to length and comes back, so its period is
    // twice that. For t = 4 and length 3, Repeat gives 4 - 3 = 1 and PingPong gives 6 - 4 = 2.
    // Negative t continues the same pattern: -10 with length 360 repeats to 350 but bounces to 10.
    const Case cases[] = {
        {370.0f, 360.0f, 10.0f, 350.0f}, {-10.0f, 360.0f, 350.0f, 10.0f}, {720.0f, 360.0f, 0.0f, 0.0f},
        {-720.0f, 360.0f, 0.0f, 0.0f},   {5.5f, 2.0f, 1.5f, 1.5f},         {-0.5f, 2.0f, 1.5f, 0.5f},
        {4.0f, 3.0f, 1.0f, 2.0f},        {6.0f, 3.0f, 0.0f, 0.0f},          {2.0f, 3.0f, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-4f) << c.t << " % " << c.length;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-4f) << c.t << " ping-pong " << c.length;
    }
    // Rounding must not produce the length itself.
    for (float t : {-1e-7f, -1e-30f, -360.00002f}) {
        // Floats near 360 are about 3e-5 apart, so adding 360 to -1e-7 rounds to exactly 360. The
        // result must still stay in the half-open range from 0 up to, but not including, length.
        const float r = Mathf::Repeat(t, 360.0f);
        EXPECT_GE(r, 0.0f) << t;
        EXPECT_LT(r, 360.0f) << t;
    }
}

TEST(Mathf, AngleHelpersTakeTheShortWay) {
    struct Case {
        float current, target, delta;
    };
    // The result lies above -180 and at most at 180, so a half turn reads +180 whether the target
    // is 180 or -180. From 10 to 350 the raw difference is 340, which becomes -20; from 1080 to 90
    // whole turns drop out and leave 90.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20},  {0, 180, 180}, {0, -180, 180},
                          {1080, 90, 90}, {-90, 270, 0}, {0, 190, -170}, {-170, 170, -20}};
    for (const Case& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;

    // The way from 350 to 10 is +20, so the middle may come out as 360 rather than 0. SameAngle
    // accepts both.
    EXPECT_TRUE(SameAngle(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 0.0f));
    EXPECT_TRUE(SameAngle(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 10.0f));
    EXPECT_TRUE(SameAngle(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f));
    // Once the step covers the remaining 20 degrees, the target itself is returned, so exact
    // equality holds; 350 + 20 = 370 would fail.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);  // arrives exactly
    EXPECT_TRUE(SameAngle(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f));
}

TEST(Mathf, ScalarHelpers) {
    struct Case {
        const char* what;
        float got, want;
    };
    // The calls run while the table is built, so the text in what is the only hint to a failing
    // row. SmoothStep at 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the range, hence
    // 1.5625. InverseLerp with equal ends must give 0 instead of dividing zero by zero.
    const Case cases[] = {
        {"Lerp clamps above", Mathf::Lerp(2, 4, 1.5f), 4},
        {"Lerp clamps below", Mathf::Lerp(2, 4, -1), 2},
        {"LerpUnclamped", Mathf::LerpUnclamped(2, 4, 1.5f), 5},
        {"InverseLerp", Mathf::InverseLerp(2, 4, 3), 0.5f},
        {"InverseLerp reversed", Mathf::InverseLerp(4, 2, 3.5f), 0.25f},
        {"InverseLerp clamps", Mathf::InverseLerp(2, 4, 5), 1},
        {"InverseLerp equal ends", Mathf::InverseLerp(3, 3, 3), 0},
        {"MoveTowards steps", Mathf::MoveTowards(0, 10, 3), 3},
        {"MoveTowards down", Mathf::MoveTowards(0, -10, 3), -3},
        {"MoveTowards no overshoot", Mathf::MoveTowards(0, 10, 30), 10},
        {"SmoothStep middle", Mathf::SmoothStep(0, 10, 0.5f), 5},
        {"SmoothStep eases", Mathf::SmoothStep(0, 10, 0.25f), 1.5625f},
        {"SmoothStep clamps", Mathf::SmoothStep(0, 10, 3), 10},
        {"Sign of zero", Mathf::Sign(0), 1},
        {"Sign of negative", Mathf::Sign(-0.5f), -1},
        {"Clamp", Mathf::Clamp(5.0f, 0.0f, 3.0f), 3},
        {"Clamp01", Mathf::Clamp01(-2), 0},
        {"Log base", Mathf::Log(8, 2), 3},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
    // These calls take integers and are compared exactly, apart from the float table above.
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Abs(-4), 4);
    EXPECT_EQ(Mathf::Max(-4, 2), 2);
}

TEST(Mathf, ApproximatelyIsRelativeWithAFloorNearZero) {
    struct Case {
        float a, b;
        bool want;
    };
    // The allowed gap grows with the values: 0.5 passes at a million, while 0.0001 already fails
    // at 1. Near zero a purely relative gap would shrink to nothing, so a small absolute one takes
    // over and lets 1e-6 match 0.
    const Case cases[] = {{1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.0001f, false},      {0.0f, 1e-6f, true},
                          {0.0f, 1e-4f, false},       {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false}};
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.want) << c.a << " ~ " << c.b;
}

TEST(Mathf, SmoothDampFollowsACriticallyDampedSpring) {
    const float dt = 1.0f / 60.0f;
    float x = 0.0f, velocity = 0.0f, previous = 0.0f;
    for (int frame = 1; frame <= 120; ++frame) {
        // SmoothDamp reads velocity and writes it back, so the same variable must be passed on
        // each frame for the motion to stay continuous.
        x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, Mathf::Infinity, dt);
        // The position may only rise and may not pass 10. ASSERT ends the test at the first bad
        // frame instead of repeating the failure for the frames after it.
        ASSERT_GE(x, previous) << "frame " << frame;
        ASSERT_LE(x, 10.0f) << "overshoot at frame " << frame;
        previous = x;
        // A critically damped spring with omega = 2 / smoothTime has covered
        // 1 - 3 / e^2 of the way after smoothTime.
        if (frame == 18) {
            // Frame 18 at 60 frames a second is 0.3 s, exactly smoothTime. The formula gives 10 *
            // (1 - 0.406) = 5.94, and the margin leaves room for an approximated exponential and
            // for stepping.
            EXPECT_NEAR(x, 10.0f * (1.0f - 3.0f * std::exp(-2.0f)), 0.15f);
        }
    }
    EXPECT_NEAR(x, 10.0f, 0.05f);

    // The speed cap holds on every frame.
    x = 0.0f;
    // The first run leaves its last speed behind, so velocity must be cleared before a new motion
    // starts.
    velocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        const float next = Mathf::SmoothDamp(x, 100.0f, velocity, 0.3f, 2.0f, dt);
        // At 2 units a second one frame may move at most 2 / 60 = 0.033; the factor 1.001 absorbs
        // float rounding.
        ASSERT_LE(next - x, 2.0f * dt * 1.001f) << "frame " << frame;
        x = next;
    }

    // Arriving too fast stops on the target instead of passing it.
    velocity = 50.0f;
    // At 50 units a second an undamped frame covers about 0.83, but just 0.1 is left. The position
    // must land on the target and the velocity must drop to zero, or the next frame would start
    // off past it again.
    EXPECT_EQ(Mathf::SmoothDamp(9.9f, 10.0f, velocity, 0.3f, Mathf::Infinity, dt), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = -50.0f;
    // The mirrored case guards the overshoot test for motion in the negative direction.
    EXPECT_EQ(Mathf::SmoothDamp(-9.9f, -10.0f, velocity, 0.3f, Mathf::Infinity, dt), -10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // No time passing changes nothing.
    velocity = 3.0f;
    // The velocity must survive a zero-length step as well, so that motion resumes as it was when
    // time runs again.
    EXPECT_EQ(Mathf::SmoothDamp(4.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 3.0f);
}

// ---- Vectors --------------------------------------------------------------

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    struct Case {
        Vector3 a, b, want;
    };
    // Up cross forward gives right, the two cyclic shifts follow, and swapping the operands flips
    // the sign. The last row checks length too: perpendicular vectors of length 2 and 3 give 6.
    const Case cases[] = {{kUp, kForward, kRight}, {kForward, kRight, kUp}, {kRight, kUp, kForward},
                          {kForward, kUp, kLeft},   {Vector3(2, 0, 0), Vector3(0, 3, 0), Vector3(0, 0, 6)}};
    for (const Case& c : cases) EXPECT_EQ(Vector3::Cross(c.a, c.b), c.want);
}

TEST(Vector3, EqualityIsApproximateAtOneHundredThousandth) {
    const Vector3 v(1, 2, 3);
    // A difference of 0.000005 still counts as equal and 0.00002 does not. The EXPECT_EQ checks on
    // vectors in the other tests inherit this tolerance.
    EXPECT_TRUE(v == Vector3(1, 2, 3.000005f));
    EXPECT_FALSE(v == Vector3(1, 2, 3.00002f));
    EXPECT_TRUE(v != Vector3(1.00002f, 2, 3));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000005f, 2));
    EXPECT_FALSE(Vector2(1, 2) == Vector2(1.00002f, 2));
}

TEST(Vector3, AngleIsUnsignedDegreesAndAccurateWhenSmall) {
    struct Case {
        Vector3 from, to;
        float want;
    };
    // A zero vector has no direction and must give 0, not NaN. In the last row the angle is 0.0001
    // radians, whose cosine differs from 1 by 5e-9. That is less than a float can hold, so an arc
    // cosine of the dot product would return 0.
    const Case cases[] = {
        {kRight, kUp, 90},
        {kRight, kLeft, 180},
        {Vector3(1, 1, 0), Vector3(3, 0, 0), 45},
        {Vector3(1, 2, 3), Vector3(2, 4, 6), 0},
        {Vector3::zero(), kUp, 0},
        {kRight, Vector3(1, 1e-4f, 0), 1e-4f * Mathf::Rad2Deg},
    };
    for (const Case& c : cases) {
        const float got = Vector3::Angle(c.from, c.to);
        // The tolerance has a fixed part and a part that scales with the angle: about 0.018
        // degrees at 180, but 0.0001 at the smallest angle. That keeps the 0.0057 degree row
        // meaningful.
        EXPECT_NEAR(got, c.want, 1e-4f + c.want * 1e-4f);
        EXPECT_NEAR(Vector3::Angle(c.to, c.from), got, 1e-5f);
    }
    EXPECT_NEAR(Vector2::Angle(Vector2(1, 0), Vector2(-1, 1)), 135.0f, 1e-4f);
}

TEST(Vector3, SignedAngleMatchesTheWayRotationsTurn) {
    // Positive around an axis is the way AngleAxis turns about it.
    struct Case {
        Vector3 from, to, axis;
        float want;
    };
    // The first and last rows differ only in the axis: turning the axis round flips the sign of
    // the same turn.
    const Case cases[] = {{kForward, kRight, kUp, 90},
                          {kRight, kForward, kUp, -90},
                          {kUp, kForward, kRight, 90},
                          {kRight, kUp, kForward, 90},
                          {kForward, kRight, kDown, -90}};
    for (const Case& c : cases) {
        const float got = Vector3::SignedAngle(c.from, c.to, c.axis);
        EXPECT_NEAR(got, c.want, 1e-4f);
        // Feeding the angle back into AngleAxis must carry from onto to. This works because the
        // vectors in the table have unit length and are perpendicular to their axis.
        EXPECT_EQ(Quaternion::AngleAxis(got, c.axis) * c.from, c.to);
    }
    // In two dimensions counter-clockwise is positive, with x to the right and y up, and
    // Perpendicular turns the same way by 90 degrees.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
}

TEST(Vector3, ProjectionsAndReflection) {
    struct Case {
        const char* what;
        Vector3 got, want;
    };
    // The direction or normal need not have unit length: projecting (3, 4, 5) on (0, 2, 0) scales
    // it by 8 / 4 = 2 and gives (0, 4, 0). A zero direction, or a vector too short to normalise,
    // yields zero instead of a division by almost nothing. ClampMagnitude halves (3, 4, 0), from
    // length 5 to 2.5, and leaves shorter vectors alone.
    const Case cases[] = {
        {"Project", Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0)},
        {"Project on zero", Vector3::Project(Vector3(3, 4, 5), Vector3::zero()), Vector3::zero()},
        {"ProjectOnPlane", Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3(0, 3, 0)), Vector3(3, 0, 5)},
        {"Reflect", Vector3::Reflect(Vector3(1, -1, 0), kUp), Vector3(1, 1, 0)},
        {"Reflect head on", Vector3::Reflect(Vector3(0, 0, 2), kBack), Vector3(0, 0, -2)},
        {"ClampMagnitude long", Vector3::ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0)},
        {"ClampMagnitude short", Vector3::ClampMagnitude(Vector3(3, 4, 0), 10), Vector3(3, 4, 0)},
        {"MoveTowards steps", Vector3::MoveTowards(Vector3::zero(), Vector3(0, 0, 10), 3), Vector3(0, 0, 3)},
        {"MoveTowards arrives", Vector3::MoveTowards(Vector3(1, 1, 1), Vector3(2, 2, 2), 30), Vector3(2, 2, 2)},
        {"normalized", Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f)},
        {"normalized tiny", Vector3(1e-6f, 0, 0).normalized(), Vector3::zero()},
        {"Lerp clamps", Vector3::Lerp(kRight, kUp, 2), kUp},
        {"Scale", Vector3::Scale(Vector3(1, 2, 3), Vector3(4, 5, 6)), Vector3(4, 10, 18)},
        {"Min", Vector3::Min(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(1, 2, 3)},
        {"Max", Vector3::Max(Vector3(1, 5, 3), Vector3(4, 2, 6)), Vector3(4, 5, 6)},
        {"from Vector2", Vector3(Vector2(1, 2)), Vector3(1, 2, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(Vector3(7, 8, 9).xy(), Vector2(7, 8));
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(3, 4), 1), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::MoveTowards(Vector2(0, 0), Vector2(3, 4), 2.5f), Vector2(1.5f, 2));
}

TEST(Vector3, SlerpTurnsAlongTheArcAndBlendsLength) {
    // The sine and cosine of 45 degrees, so (h, 0, h) is the unit vector halfway between right and
    // forward.
    const float h = std::sqrt(0.5f);
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 want;
    };
    // Direction and length blend separately: lengths 2 and 4 meet at 3 while the direction reaches
    // 45 degrees. A third of the way from right to up is 30 degrees. A zero end has no direction
    // to turn from, so halfway to (2, 0, 0) is simply (1, 0, 0).
    const Case cases[] = {
        {kRight, kForward, 0.5f, Vector3(h, 0, h)},
        {kRight * 2, kForward * 4, 0.5f, Vector3(h, 0, h) * 3},
        {kRight, kUp, 1.0f / 3.0f, Vector3(std::cos(Mathf::PI / 6), std::sin(Mathf::PI / 6), 0)},
        {kRight, kUp, 2.0f, kUp},
        {Vector3::zero(), Vector3(2, 0, 0), 0.5f, Vector3(1, 0, 0)},
        {Vector3(1, 2, 3), Vector3(1, 2, 3), 0.7f, Vector3(1, 2, 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(Vector3::Slerp(c.a, c.b, c.t), c.want);

    // Opposite ends still turn through a right angle at the middle.
    const Vector3 middle = Vector3::Slerp(kRight, kLeft, 0.5f);
    // Between opposite vectors the plane of the turn is arbitrary, so the test fixes just the
    // length and the right angle, not the direction. A straight blend would pass through zero
    // here.
    EXPECT_NEAR(middle.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(middle, kRight), 0.0f, 1e-5f);
}

TEST(Vector4, ArithmeticAndDot) {
    const Vector4 a(1, 2, 3, 4), b(5, 6, 7, 8);
    // Small whole numbers are exact in float, so 5 + 12 + 21 + 32 can be compared without a
    // tolerance.
    EXPECT_EQ(Vector4::Dot(a, b), 70.0f);
    EXPECT_EQ(a + b, Vector4(6, 8, 10, 12));
    EXPECT_EQ(b - a, Vector4(4, 4, 4, 4));
    EXPECT_EQ(2.0f * a / 4.0f, Vector4(0.5f, 1, 1.5f, 2));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 9).xyz(), Vector3(1, 2, 3));
}

// ---- Quaternion -----------------------------------------------------------

TEST(Quaternion, EulerAppliesRollThenPitchThenYaw) {
    struct Case {
        Vector3 euler, in, want;
    };
    // For {90, 90, 0} applied to up, pitch first brings up to forward, then yaw takes forward to
    // right. With yaw first, up would stay put and pitch would leave it at forward.
    const Case cases[] = {
        {{0, 90, 0}, kForward, kRight},  {{0, -90, 0}, kForward, kLeft}, {{90, 0, 0}, kForward, kDown},
        {{90, 0, 0}, kUp, kForward},     {{0, 0, 90}, kRight, kUp},      {{0, 0, 90}, kUp, kLeft},
        // Mixed angles tell the order apart: each would fail with another one.
        {{90, 90, 0}, kForward, kDown},  {{90, 90, 0}, kUp, kRight},     {{90, 0, 90}, kRight, kForward},
        {{0, 90, 90}, kRight, kUp},      {{0, 90, 90}, kUp, kForward},      {{90, 90, 90}, kRight, kRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Quaternion::Euler(c.euler) * c.in, c.want)
            << "Euler" << ::testing::PrintToString(c.euler) << " * " << ::testing::PrintToString(c.in);
    }
}

TEST(Quaternion, EulerIsTheProductOfAxisTurns) {
    // The set includes pitch at exactly 90, angles beyond a half turn and a full turn, since Euler
    // must accept angles outside the range that eulerAngles returns.
    const Vector3 angles[] = {{30, 40, 50}, {-75, 200, 13}, {90, 45, 10}, {179, -179, 91}, {0.5f, 0, 360}};
    for (const Vector3& a : angles) {
        // The rightmost factor acts first, so roll about z comes last in the product, and pitch
        // and yaw follow it leftwards.
        const Quaternion product =
            Quaternion::AngleAxis(a.y, kUp) * Quaternion::AngleAxis(a.x, kRight) * Quaternion::AngleAxis(a.z, kForward);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(a), product)) << ::testing::PrintToString(a);
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in;
        Vector3 want;  // the angles eulerAngles() must give back
    };
    // The pitch given back stays within 90 degrees of level, that is 0 to 90 or 270 to 360. A
    // pitch of 120 is therefore read as 60 with yaw and roll both at 180, which is the same
    // rotation.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 40, 50}, {30, 40, 50}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{10, 200, 300}, {10, 200, 300}},
        {{-45, -100, -170}, {315, 260, 190}},
        {{89.99f, 30, 20}, {89.99f, 30, 20}},
        {{-89.99f, 30, 20}, {270.01f, 30, 20}},
        {{120, 0, 0}, {60, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        // Gimbal lock: roll folds into yaw (yaw - roll at +90, yaw + roll at -90).
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 45, 10}, {270, 55, 0}},
        {{270, 0, 0}, {270, 0, 0}},
        // Tiny negative angles must not round up to 360 itself.
        {{-1e-6f, -1e-6f, -1e-6f}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 got = q.eulerAngles();
        // The trace is added to each failure in this loop body, so the checks below need not
        // repeat the input.
        SCOPED_TRACE("Euler" + ::testing::PrintToString(c.in) + " -> " + ::testing::PrintToString(got));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LT(got[i], 360.0f);
            // The comparison wraps, so a result just under 360 still matches an expected 0. The
            // range itself is held by the two checks above.
            EXPECT_TRUE(SameAngle(got[i], c.want[i], 2e-3f)) << "axis " << i;
        }
        // Different angles may describe one rotation, so the angles read back are turned into a
        // quaternion again. This proves that folding roll into yaw at gimbal lock loses nothing.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(got), q));
    }
}

TEST(Quaternion, AngleAxisRoundTripsThroughToAngleAxis) {
    struct Case {
        float degrees;
        Vector3 axis;
    };
    // The axes are deliberately not all of unit length, and the angles reach from almost none to
    // beyond a half turn. The 300 degree row must come back as 300, not as 60 about the opposite
    // axis.
    const Case cases[] = {{70, {1, 2, 3}}, {180, {0, -1, 0}}, {0.05f, {0, 0, 5}}, {300, {1, 0, 0}}};
    for (const Case& c : cases) {
        // No valid result is -1, so a call that leaves the output unset would be noticed.
        float degrees = -1;
        Vector3 axis;
        Quaternion::AngleAxis(c.degrees, c.axis).ToAngleAxis(degrees, axis);
        EXPECT_NEAR(degrees, c.degrees, 1e-3f);
        EXPECT_EQ(axis, c.axis.normalized());
    }
    float degrees = -1;
    Vector3 axis;
    Quaternion::identity().ToAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0.0f);
    // Without a turn there is no true axis, so any unit vector will do; callers can still use it
    // without checking for zero.
    EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-6f);
    // A zero axis cannot be normalised, so no turn results whatever the angle is.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
    struct Case {
        Vector3 forward, up;
    };
    // The inputs are neither unit length nor perpendicular as a rule; LookRotation has to
    // normalise forward and straighten up by itself.
    const Case cases[] = {
        {kRight, kUp},          {kBack, kUp},           {{1, 1, 1}, kUp},     {{0, -3, 0.1f}, kUp},
        {{2, 0, 5}, {1, 1, 0}}, {kForward, kRight},     {{-1, 0.5f, -2}, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("forward " + ::testing::PrintToString(c.forward) + " up " + ::testing::PrintToString(c.up));
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
        EXPECT_EQ(q * kForward, c.forward.normalized());
        // +y leans towards upwards as far as it can: right stays level with it.
        const Vector3 up = q * kUp;
        // The result need not be near upwards. For forward (0, -3, 0.1) the tilted up is about (0,
        // 0.033, 0.999), whose dot product with up is just 0.033, so the test asks for more than
        // zero.
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
        EXPECT_NEAR(Vector3::Dot(q * kRight, c.up), 0.0f, 1e-5f);
    }
    // Any rotation comes back from where it sends forward and up; the angles
    // cover each way of reading a quaternion off the basis (w, x, y or z largest).
    const Vector3 rotations[] = {{0, 0, 0},    {30, 40, 50},  {150, 0, 0},  {0, 150, 0},
                                 {0, 0, 150},  {-80, 170, 5}, {179, 0, 10}, {10, -175, 0}};
    for (const Vector3& e : rotations) {
        const Quaternion q = Quaternion::Euler(e);
        // The images of forward and up are perpendicular and together fix the whole basis, so q
        // can be rebuilt from them, up to its sign.
        EXPECT_TRUE(SameRotation(Quaternion::LookRotation(q * kForward, q * kUp), q)) << ::testing::PrintToString(e);
    }
    // With the second argument left out, up is +y, so looking right is a pure yaw of 90.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(kRight), Quaternion::Euler(0, 90, 0)));
    // A roll of +90 takes right to up, so bringing up to right needs -90.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(kForward, kRight), Quaternion::Euler(0, 0, -90)));
    // Looking along upwards pitches the short way, so right stays right
    // (a camera looking straight up or down is not flipped).
    EXPECT_EQ(Quaternion::LookRotation(kUp) * kForward, kUp);
    EXPECT_EQ(Quaternion::LookRotation(kUp) * kRight, kRight);
    EXPECT_EQ(Quaternion::LookRotation(Vector3(0, -2, 0)) * kForward, kDown);
    EXPECT_EQ(Quaternion::LookRotation(Vector3(0, -2, 0)) * kRight, kRight);
    // Parallel vectors of other lengths must also be caught, since their cross product gives no
    // sideways axis. With upwards useless or zero, forward is still honoured and only the roll is
    // left free.
    EXPECT_EQ(Quaternion::LookRotation(Vector3(1, 1, 0), Vector3(2, 2, 0)) * kForward, Vector3(1, 1, 0).normalized());
    EXPECT_EQ(Quaternion::LookRotation(Vector3(1, 2, 3), Vector3::zero()) * kForward, Vector3(1, 2, 3).normalized());
    // Without a forward direction there is nothing to look at, and the answer is no rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, FromToRotationIsTheShortestTurn) {
    struct Case {
        Vector3 from, to;
    };
    // The opposite pairs are the hard ones: their cross product is zero, so a perpendicular axis
    // has to be chosen. The last row is parallel with different lengths and must give no turn.
    const Case cases[] = {{kRight, kUp},    {kForward, kBack},        {kUp, kDown}, {kRight, kLeft},
                          {{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 0, 2}, {0, 0, 7}}};
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_EQ(q * c.from.normalized(), c.to.normalized())
            << ::testing::PrintToString(c.from) << " -> " << ::testing::PrintToString(c.to);
        // Reaching the target is not enough: 120 degrees about (1, 1, 1) also takes right to up,
        // but the shortest turn is 90. Comparing the angle rules out such extra twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), kUp), Quaternion::identity());
}

TEST(Quaternion, RotatingAVectorMatchesTheTRSMatrix) {
    struct Case {
        Vector3 position, euler, scale, point;
    };
    // The first row is easy to follow: (0, 0, 1) yawed by 90 becomes (1, 0, 0). The others mix
    // uneven and negative scales with general angles, so a wrong order of scale and rotation shows
    // up.
    const Case cases[] = {
        {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}},
        {{1, 2, 3}, {30, 40, 50}, {2, 3, 4}, {-1, 0.5f, 2}},
        {{-5, 0, 10}, {-80, 170, 5}, {1, -1, 0.5f}, {3, 3, -3}},
        {{0, 1, 0}, {90, 0, 90}, {0.1f, 10, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        const Matrix4x4 trs = Matrix4x4::TRS(c.position, q, c.scale);
        const Vector3 scaled = Vector3::Scale(c.scale, c.point);
        // TRS scales first, then rotates, then moves. The expected value is built the same way
        // from the quaternion, so the two implementations check each other.
        EXPECT_EQ(trs.MultiplyPoint(c.point), c.position + q * scaled);
        EXPECT_EQ(trs.MultiplyPoint3x4(c.point), c.position + q * scaled);
        // A vector is a direction, so the position must have no effect on it.
        EXPECT_EQ(trs.MultiplyVector(c.point), q * scaled);
        EXPECT_EQ(Matrix4x4::Rotate(q).MultiplyVector(c.point), q * c.point);
        EXPECT_EQ(trs.GetPosition(), c.position);
    }
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90, kUp), pitch = Quaternion::AngleAxis(90, kRight);
    EXPECT_EQ((yaw * pitch) * kForward, kDown);   // pitch to down, yaw keeps it
    EXPECT_EQ((pitch * yaw) * kForward, kRight);  // yaw to right, pitch keeps it
    const Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 50, 60);
    const Vector3 v(1, -2, 3);
    // General angles and a vector off the axes catch sign errors that quarter turns might hide.
    EXPECT_EQ((a * b) * v, a * (b * v));
}

TEST(Quaternion, InverseUndoesTheRotation) {
    const Quaternion qs[] = {Quaternion::Euler(10, 20, 30), Quaternion::AngleAxis(170, Vector3(1, 1, 0)),
                             Quaternion::identity()};
    const Vector3 v(1, -2, 3);
    for (const Quaternion& q : qs) {
        EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
        EXPECT_EQ(Quaternion::Inverse(q) * (q * v), v);
    }
    // Not only conjugation: a non-unit quaternion is inverted too.
    const Quaternion big(0, 0, 2, 2);
    // The squared length is 8, so the inverse is (0, 0, -0.25, 0.25) and the product has w = 0.5 +
    // 0.5 = 1. Conjugation alone would leave w at 8.
    const Quaternion one = big * Quaternion::Inverse(big);
    EXPECT_NEAR(one.w, 1.0f, 1e-6f);
    EXPECT_NEAR(Vector3(one.x, one.y, one.z).magnitude(), 0.0f, 1e-6f);
}

TEST(Quaternion, AngleBetweenRotations) {
    struct Case {
        Quaternion a, b;
        float want;
    };
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // The third row holds the same rotation with all signs flipped, so the angle is 0. Yaws of
    // -100 and 100 are 200 apart one way and 160 the other, and the shorter counts. The 0.01
    // degree row is lost if the angle comes from an arc cosine, because the float dot product
    // rounds to 1.
    const Case cases[] = {
        {Quaternion::identity(), Quaternion::AngleAxis(30, {1, 1, 0}), 30},
        {q, q * Quaternion::AngleAxis(0.01f, kUp), 0.01f},
        {q, Quaternion(-q.x, -q.y, -q.z, -q.w), 0},
        {Quaternion::AngleAxis(-100, kUp), Quaternion::AngleAxis(100, kUp), 160},
    };
    for (const Case& c : cases) EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.want, 1e-3f);
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_TRUE(q != Quaternion::Euler(10, 20, 31));
}

TEST(Quaternion, SlerpMovesAtConstantSpeedTheShortWay) {
    const Quaternion id = Quaternion::identity();
    const Quaternion quarter = Quaternion::AngleAxis(90, kUp);
    // This is the same orientation as quarter, but on the far side of the quaternion sphere.
    // Without flipping the sign, the midpoint would be 135 degrees the other way round instead of
    // 45.
    const Quaternion negated(-quarter.x, -quarter.y, -quarter.z, -quarter.w);
    struct Case {
        const char* what;
        Quaternion got;
        float wantDegrees;  // about up
    };
    // Lerp is tested just at the midpoint, where symmetry puts it on the same angle as Slerp;
    // elsewhere its speed is not constant. The 0.2 degree row covers ends so close that dividing
    // by the sine of their angle loses precision.
    const Case cases[] = {
        {"midpoint", Quaternion::Slerp(id, quarter, 0.5f), 45},
        {"quarter way", Quaternion::Slerp(id, quarter, 0.25f), 22.5f},
        {"negated target", Quaternion::Slerp(id, negated, 0.5f), 45},
        {"clamped", Quaternion::Slerp(id, quarter, 1.5f), 90},
        {"unclamped", Quaternion::SlerpUnclamped(id, quarter, 1.5f), 135},
        {"wide", Quaternion::Slerp(id, Quaternion::AngleAxis(170, kUp), 0.5f), 85},
        {"nearly equal", Quaternion::Slerp(id, Quaternion::AngleAxis(0.2f, kUp), 0.5f), 0.1f},
        {"lerp midpoint", Quaternion::Lerp(id, quarter, 0.5f), 45},
        {"lerp negated", Quaternion::Lerp(id, negated, 0.5f), 45},
        {"rotate towards", Quaternion::RotateTowards(id, quarter, 30), 30},
        {"rotate towards arrives", Quaternion::RotateTowards(id, quarter, 120), 90},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameRotation(c.got, Quaternion::AngleAxis(c.wantDegrees, kUp))) << c.what;
        // SameRotation looks at the angle, so the unit length is checked separately.
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(c.got, c.got)), 1.0f, 1e-5f) << c.what;
    }
    // A zero quaternion has no direction to keep, so identity stands in for a division by zero.
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity());
}

// ---- Matrix4x4 ------------------------------------------------------------

TEST(Matrix4x4, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
    // The translation fills the last column, which column-major order places at indices 12 to 14.
    // The call operator takes row first, then column, so t(0, 3) is the same element as m[12].
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t(2, 3), 3.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
    EXPECT_EQ(t.GetPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(NearMatrix(Matrix4x4(), Matrix4x4::identity(), 0.0f));

    Matrix4x4 general;
    // Giving each element its own number makes a misplaced one visible: general(1, 0) is 1 and
    // general(0, 1) is 4, so tr(1, 0) must be 4.
    for (int i = 0; i < 16; ++i) general.m[i] = static_cast<float>(i);
    const Matrix4x4 tr = general.transpose();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_EQ(tr(row, col), general(col, row));
}

TEST(Matrix4x4, InverseTimesMatrixIsIdentity) {
    Matrix4x4 general;  // no special structure, bottom row included
    // The values are in storage order, so each group of four is a column and the bottom row is 3,
    // 0, -1, 2. An inverse that assumes the usual 0, 0, 0, 1 there would fail.
    const float values[16] = {2, -1, 0.5f, 3, 1, 4, -2, 0, 0, 1, 3, -1, 0.25f, 0, 1, 2};
    for (int i = 0; i < 16; ++i) general.m[i] = values[i];
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(30, 40, 50), Vector3(2, 0.5f, 3)),
        Matrix4x4::TRS(Vector3(-10, 0, 5), Quaternion::Euler(-80, 170, 5), Vector3(1, -1, 1)),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        general,
    };
    for (const Matrix4x4& m : cases) {
        const Matrix4x4 inv = m.inverse();
        // Both orders are checked, as an inverse has to cancel from either side.
        EXPECT_TRUE(NearMatrix(inv * m, Matrix4x4::identity(), 1e-4f));
        EXPECT_TRUE(NearMatrix(m * inv, Matrix4x4::identity(), 1e-4f));
    }
    // Flattening y makes the determinant zero, so no inverse exists; the result is the zero
    // matrix, which callers can recognise.
    EXPECT_TRUE(NearMatrix(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero(), 0.0f));
}

TEST(Matrix4x4, ProductAppliesTheRightOperandFirst) {
    const Matrix4x4 move = Matrix4x4::Translate(Vector3(0, 0, 5));
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    const Vector3 p(1, 0, 0);
    EXPECT_EQ((move * turn).MultiplyPoint(p), move.MultiplyPoint(turn.MultiplyPoint(p)));
    // Turning first takes (1, 0, 0) to (0, 0, -1), and moving adds 5 to z. In the other order the
    // point goes to (1, 0, 5), and the turn then gives (5, 0, -1).
    EXPECT_EQ((move * turn).MultiplyPoint(p), Vector3(0, 0, 4));
    EXPECT_EQ((turn * move).MultiplyPoint(p), Vector3(5, 0, -1));
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToClipSpace) {
    const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 100;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the height of the view at depth 1, about 0.577 for 60 degrees. It grows in step with
    // depth, hence the factor 10 in the table.
    const float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    struct Case {
        Vector3 view, ndc;
    };
    // The view looks along +z, and depth runs from -1 at the near plane to 1 at the far plane. The
    // last two points lie on the top and left edges.
    const Case cases[] = {
        {{0, 0, zNear}, {0, 0, -1}},
        {{0, 0, zFar}, {0, 0, 1}},
        {{0, halfHeight * 10, 10}, {0, 1, 0}},
        {{-halfHeight * aspect * 10, 0, 10}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 got = p.MultiplyPoint(c.view);
        EXPECT_NEAR(got.x, c.ndc.x, 1e-4f);
        EXPECT_NEAR(got.y, c.ndc.y, 1e-4f);
        // A zero z in the table means that depth is not checked. Depth is not linear: a point at
        // 10 between planes at 0.5 and 100 already lands near 0.91, so the edge rows leave it out.
        if (c.ndc.z != 0) {
            EXPECT_NEAR(got.z, c.ndc.z, 1e-4f);
        }
    }
    EXPECT_NEAR((p * Vector4(1, 2, 7, 1)).w, 7.0f, 1e-6f);  // clip w is the view depth
}

// ---- Color ----------------------------------------------------------------

TEST(Color, FromHexParsesSixAndEightDigits) {
    struct Case {
        const char* text;
        Color want;
    };
    // Six digits imply full alpha, and upper and lower case may be mixed. Each pair is divided by
    // 255, so 1A becomes 26 / 255 and an alpha of 80 becomes 128 / 255.
    const Case cases[] = {
        {"#FF0000", Color::red()},
        {"#00ff0080", Color(0, 1, 0, 128.0f / 255.0f)},
        {"#1A2b3C", Color(26 / 255.0f, 43 / 255.0f, 60 / 255.0f, 1)},
        {"#00000000", Color::clear()},
    };
    for (const Case& c : cases) {
        // Magenta is none of the expected colours, so a parser that reports success without
        // writing the result is caught.
        Color got = Color::magenta();
        EXPECT_TRUE(Color::FromHex(c.text, got)) << c.text;
        EXPECT_EQ(got, c.want) << c.text;
    }
}

TEST(Color, FromHexRejectsBadTextAndLeavesTheColour) {
    // Only the lengths 7 and 9 with a leading # are valid, so some rows have the right length but
    // another first character. The space and minus rows matter because library number parsers such
    // as strtol accept both.
    const char* bad[] = {"", "#", "FF0000", "FF0000FF", "1FF0000", "AFF0000FF", "#FF000", "#FF00000", "#FF0000FF0", "#GG0000",
                         "#FF00 0", " #FF0000", "#FF0000 ", "#-F0000"};
    for (const char* text : bad) {
        Color c = Color::cyan();
        EXPECT_FALSE(Color::FromHex(text, c)) << "'" << text << "'";
        // Failure must leave the caller's colour whole, so a default set beforehand survives bad
        // text, even when the first digits were good.
        EXPECT_EQ(c, Color::cyan()) << "'" << text << "'";
    }
}

TEST(Color, ToHexRoundsClampsAndRoundTrips) {
    struct Case {
        Color in;
        std::string want;
    };
    // Channels are clamped to 0 to 1 before scaling by 255, so 2 gives FF and -1 gives 00. For
    // 0.25 the product 63.75 rounds to 64, which is 40 in hex. NaN must become 00, since
    // converting it to an integer is undefined.
    const Case cases[] = {
        {Color::white(), "#FFFFFFFF"},
        {Color(1, 0.5f, 0, 1), "#FF8000FF"},  // 127.5 rounds to even
        {Color(2, -1, 0.25f, 0), "#FF004000"},
        {Color(std::nanf(""), 0, 0, 1), "#000000FF"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.in.ToHex(), c.want);
    // ToHex writes eight upper-case digits, so the texts must have that form to come back
    // unchanged.
    for (const char* text : {"#1A2B3C4D", "#00FF7F80", "#FEDCBA98"}) {
        Color c;
        ASSERT_TRUE(Color::FromHex(text, c));
        EXPECT_EQ(c.ToHex(), text);
    }
}

TEST(Color, ArithmeticLerpAndGrayscale) {
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::white(), 2), Color::white());
    // Going twice the way from black to gray reaches white, while alpha, being 1 at both ends,
    // stays 1.
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::gray(), 2), Color::white());
    EXPECT_EQ(Color(0.5f, 1, 2, 0.5f) * Color(2, 0.5f, 0.25f, 0.5f), Color(1, 0.5f, 0.5f, 0.25f));
    // Alpha takes part in the arithmetic like the other channels: halving red halves its alpha,
    // and white minus red has alpha 0.
    EXPECT_EQ(Color::red() * 0.5f, Color(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(Color::white() - Color::red(), Color(0, 1, 1, 0));
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
    // The channels carry different weights; with white at 1, a weighted sum leaves 0.114 for blue.
    EXPECT_NEAR(Color::red().grayscale(), 0.299f, 1e-6f);
    EXPECT_NEAR(Color::green().grayscale(), 0.587f, 1e-6f);
}

}  // namespace
