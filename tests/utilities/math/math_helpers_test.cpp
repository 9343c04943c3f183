/*
 * Tests the numeric helpers: ranges, boundaries, Util's remapping, component and rotation
 * functions, and the setters for one world coordinate. The same range and boundary types exist in
 * several namespaces, so typed suites run a single body over each copy and keep them in step.
 * Ranges are also read from JSON through the type registry. The rotation and transform tests need
 * a live Engine, because they work on game objects and, for the rotation, on frames.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/data_context.h"
#include "platform/core/engine.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "utilities/math/boundaries.h"
#include "utilities/math/extention_vectors.h"
#include "utilities/math/range.h"
#include "utilities/math/util.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// If two of these were aliases of one type, the typed suites below would test the same code twice
// and the separate registered names would mean nothing.
static_assert(!std::is_same_v<Range, GameDevUtils::Range> && !std::is_same_v<Range, KESTRAVO::Range> &&
                  !std::is_same_v<GameDevUtils::RangeBy, KESTRAVO::RangeBy>,
              "each namespace has a range type of its own");
static_assert(std::is_base_of_v<KESTRAVO::Range, KESTRAVO::RangeBy>);
static_assert(!std::is_same_v<GameDevUtils::SphereBoundary, KESTRAVO::SphereBoundary>);

template <class R>
class RangeTest : public ::testing::Test {};
using RangeCopies = ::testing::Types<RangeBy, GameDevUtils::RangeBy, KESTRAVO::RangeBy>;
// Runs every RangeTest body once for each type in the list, with TypeParam standing for that type.
TYPED_TEST_SUITE(RangeTest, RangeCopies);

TYPED_TEST(RangeTest, RangeByCoversFromMinusMinToFromPlusMax) {
    // The arguments are from, min and max, where min is a distance below from and not a bound.
    // Here the interval is 0 - 2 = -2 up to 0 + 3 = 3.
    const TypeParam range(0.0f, 2.0f, 3.0f);
    const auto& asRange = static_cast<const typename TypeParam::BasicRange&>(range);  // overrides reach through the base
    struct Case {
        float value, clamped;
        bool valid;
    };
    // Both ends belong to the interval: -2 and 3 are valid and stay as they are, while -2.001 and
    // 3.001 are invalid and clamp to the nearest end.
    const Case cases[] = {{-5, -2, false}, {4, 3, false}, {-2, -2, true}, {3, 3, true},
                          {0.5f, 0.5f, true}, {-2.001f, -2, false}, {3.001f, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(asRange.Clamp(c.value), c.clamped);
        EXPECT_EQ(asRange.Validate(c.value), c.valid);
    }
    // Covers 10 - 1 = 9 to 10 + 0.5 = 10.5. A from other than zero shows that random values are
    // shifted along with it.
    const TypeParam shifted(10.0f, 1.0f, 0.5f);
    // A fixed seed makes the 200 draws the same on each run.
    engine::Random::InitState(1);
    for (int i = 0; i < 200; ++i) {
        const float value = shifted.RandomValue();
        ASSERT_TRUE(value >= 9.0f && value <= 10.5f) << value;
    }
}

TEST(PlainRange, CoversMinToMax) {
    // A plain range takes its two bounds directly, unlike RangeBy, which measures from a centre
    // value.
    const KESTRAVO::Range range(1.0f, 4.0f);
    EXPECT_EQ(range.Clamp(0.0f), 1.0f);
    EXPECT_EQ(range.Clamp(9.0f), 4.0f);
    EXPECT_TRUE(range.Validate(4.0f));
    EXPECT_FALSE(range.Validate(4.01f));
    engine::Random::InitState(1);
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(range.Validate(range.RandomValue()));
}

TEST(RangeRecords, ReadFromDataUnderTheirNamespacedNames) {
    struct Case {
        const char* name;
        std::type_index id;
    };
    const Case cases[] = {{"RangeBy", typeid(RangeBy)},
                          {"GameDevUtils::RangeBy", typeid(GameDevUtils::RangeBy)},
                          {"KESTRAVO::RangeBy", typeid(KESTRAVO::RangeBy)}};
    // Looks each name up and compares the type id, so a name registered for another namespace's
    // copy would fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(c.name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->id, c.id);
    }
    KESTRAVO::RangeBy lateral;
    engine::ReadContext context("swerve.json", nullptr);
    // Fills the record field by field from JSON. From 1, min 2.5 and max 3 give 1 - 2.5 = -1.5 and
    // 1 + 3 = 4, the two ends checked below.
    engine::ReadRecord(*engine::FindRecordType(typeid(KESTRAVO::RangeBy)), &lateral,
                       nlohmann::json{{"from", 1}, {"min", 2.5}, {"max", 3}}, context, "/lateralRange");
    EXPECT_TRUE(context.errors().empty());
    EXPECT_EQ(lateral.Clamp(-9.0f), -1.5f);
    EXPECT_EQ(lateral.Clamp(9.0f), 4.0f);
}

template <class Copy>
class BoundaryTest : public ::testing::Test {};
// Bundles one namespace's four shapes under common names, so a typed test can take a whole
// namespace as its single parameter.
struct GameDevUtilsCopy {
    using Rect = GameDevUtils::RectangleBoundary;
    using Cube = GameDevUtils::CubicBoundary;
    using Sphere = GameDevUtils::SphereBoundary;
    using Circle = GameDevUtils::CircleBoundary;
};
struct KestravoCopy {
    using Rect = KESTRAVO::RectangleBoundary;
    using Cube = KESTRAVO::CubicBoundary;
    using Sphere = KESTRAVO::SphereBoundary;
    using Circle = KESTRAVO::CircleBoundary;
};
using BoundaryCopies = ::testing::Types<GameDevUtilsCopy, KestravoCopy>;
TYPED_TEST_SUITE(BoundaryTest, BoundaryCopies);

TYPED_TEST(BoundaryTest, EachCoordinateKeepsToItsOwnInterval) {
    // Centre, then full width and height: x runs from -2 to 2 and y from -1 to 1. Clamp changes
    // its arguments in place.
    const typename TypeParam::Rect rect(0, 0, 4, 2);
    float x = 10, y = -10;
    rect.Clamp(x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, -1);
    EXPECT_TRUE(rect.Validate(2, -1));
    EXPECT_FALSE(rect.Validate(2.01f, 0));

    // Half of each size goes to either side of the centre: x from 0 to 2, y from 0 to 4 and z from
    // 0 to 6. The origin is thus a corner, and it counts as inside.
    const typename TypeParam::Cube cube(1, 2, 3, 2, 4, 6);  // centre first, then sizes
    EXPECT_TRUE(cube.Validate(0, 0, 0));
    EXPECT_FALSE(cube.Validate(0, 0, -0.01f));
    float cx = 5, cy = 2, cz = -5;
    // One value lies above, one inside and one below its interval: 5 becomes 2, 2 stays and -5
    // becomes 0.
    cube.Clamp(cx, cy, cz);
    EXPECT_EQ(Vector3(cx, cy, cz), Vector3(2, 2, 0));

    // The last argument is a radius, so every axis runs from -1 to 1 and is judged without regard
    // to the others.
    const typename TypeParam::Sphere sphere(0, 0, 0, 1);
    EXPECT_TRUE(sphere.Validate(0.9f, 0.9f, 0.9f));  // a cube, not a ball
    EXPECT_FALSE(sphere.Validate(0, 1.1f, 0));
    float sx = 3, sy = -3, sz = 0.5f;
    sphere.Clamp(sx, sy, sz);
    EXPECT_EQ(Vector3(sx, sy, sz), Vector3(1, -1, 0.5f));

    // Centre 5 and radius 2 give 3 to 7 on both axes.
    const typename TypeParam::Circle circle(5, 5, 2);
    float px = 0, py = 9;
    circle.Clamp(px, py);
    EXPECT_EQ(px, 3);
    EXPECT_EQ(py, 7);
}

TEST(UtilTest, RemapIsLinearAndUnclamped) {
    struct Case {
        float f, fromMin, fromMax, toMin, toMax, expected;
    };
    // In the first row 5 is halfway from 0 to 10, which is 150 between 100 and 200. In the second,
    // 20 is twice the source span and lands at 300, beyond the target range. With the source
    // reversed, (5 - 10) / (0 - 10) is again 0.5.
    const Case cases[] = {
        {5, 0, 10, 100, 200, 150},
        {20, 0, 10, 100, 200, 300},
        {-5, 0, 10, 100, 200, 50},
        {5, 10, 0, 0, 1, 0.5f},   // reversed source range
        {3, 2, 2, 7, 9, 7},       // empty source range: toMin, not a division by zero
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Util::Remap(c.f, c.fromMin, c.fromMax, c.toMin, c.toMax), c.expected);
}

TEST(UtilTest, ComponentHelpers) {
    const Vector3 v(1, -2, 3);
    EXPECT_EQ(Util::SetX(v, 9), Vector3(9, -2, 3));
    EXPECT_EQ(Util::SetY(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(Util::SetZ(v, 9), Vector3(1, -2, 9));
    EXPECT_EQ(Util::Multiply(v, 2, 3, 4), Vector3(2, -6, 12));
    EXPECT_EQ(Util::Multiply(v, Vector3(-1, 0, 2)), Vector3(-1, 0, 6));
    // Only the named component may change: x goes from 1 up to 2 while y and z stay, though -2 is
    // outside the same limits.
    EXPECT_EQ(Util::ClampX(v, 2, 5), Vector3(2, -2, 3));
    EXPECT_EQ(Util::ClampY(v, 0, 5), Vector3(1, 0, 3));
    EXPECT_EQ(Util::ClampZ(v, 0, 2), Vector3(1, -2, 2));
    EXPECT_EQ(Util::Clamp(v, Vector3(0, 0, 0), Vector3(0.5f, 1, 1)), Vector3(0.5f, 0, 1));

    const Quaternion q(0.1f, 0.2f, 0.3f, 0.9f);
    // Setting x to 0.8 first puts it above the limit, so the clamp has something to cut.
    const Quaternion x = Util::ClampX(Util::SetX(q, 0.8f), -0.5f, 0.5f);
    const Quaternion y = Util::ClampY(q, 0.25f, 1.0f);
    const Quaternion z = Util::ClampZ(Util::SetZ(Util::SetY(q, 0.7f), -0.9f), -0.4f, 0.4f);
    EXPECT_TRUE(x.x == 0.5f && x.y == 0.2f && x.z == 0.3f && x.w == 0.9f);  // raw components, not renormalised
    EXPECT_TRUE(y.x == 0.1f && y.y == 0.25f && y.z == 0.3f && y.w == 0.9f);
    EXPECT_TRUE(z.x == 0.1f && z.y == 0.7f && z.z == -0.4f && z.w == 0.9f);
}

// Runs Util::RotateAngleOverTime as a child routine and notes when it ended.
class Turner : public engine::Component {
public:
    engine::Routine Turn(float angle, float inTime) {
        // The code after co_await runs only once the child routine has ended, so `finished` marks
        // its end and not its last turn.
        co_await Util::RotateAngleOverTime(transform(), angle, Vector3::up(), inTime);
        finished = true;
    }
    bool finished = false;
};

TEST(UtilTest, RotateAngleOverTimeStepsEveryFrameAndEndsTheFrameAfter) {
    struct Case {
        float angle, inTime;
        std::vector<float> yawPerFrame;  // after the start, then after each frame
        int finishedAtFrame;  // the first index at which the routine has ended
    };
    // Frames last 0.25 s. Turning 90 degrees in 1 s gives 22.5 a step; in 0.6 s it gives 37.5, and
    // the third step is cut from 112.5 to 90. A time of zero turns the full angle at once. The
    // final angle repeats because the routine ends one frame after reaching it.
    const Case cases[] = {
        {90, 1.0f, {22.5f, 45, 67.5f, 90, 90}, 4},
        {90, 0.6f, {37.5f, 75, 90, 90}, 3},
        {-60, 0.5f, {-30, -60, -60}, 2},
        {45, 0.0f, {45, 45}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        engine::Engine engine{engine::EngineConfig{SNAPJAW_FIXTURES}};
        engine::GameObject* object = engine::GameObject::Create("Croc");
        // Starting with a pitch shows that the turn is added to the existing rotation and does not
        // replace it.
        object->transform().SetRotation(Quaternion::Euler(10, 0, 0));
        auto* turner = object->AddComponent<Turner>();
        engine.Frame(0.25);  // the routine's first step sees this frame's time
        // The first step is taken as the routine starts, so index 0 already shows a partial turn
        // and the loop runs no frame before checking it.
        turner->StartRoutine(turner->Turn(c.angle, c.inTime));
        for (std::size_t frame = 0; frame < c.yawPerFrame.size(); ++frame) {
            SCOPED_TRACE(frame);
            if (frame > 0) engine.Frame(0.25);
            // The yaw is multiplied on the right, so the turn is about the object's own up axis
            // and not the world's.
            const Quaternion expected = Quaternion::Euler(10, 0, 0) * Quaternion::AngleAxis(c.yawPerFrame[frame], Vector3::up());
            EXPECT_LT(Quaternion::Angle(object->transform().rotation(), expected), 0.01f);
            EXPECT_EQ(turner->finished, static_cast<int>(frame) >= c.finishedAtFrame);
        }
    }
}

TEST(ExtentionVectorsTest, ReplacesOneWorldCoordinate) {
    engine::Engine engine{engine::EngineConfig{SNAPJAW_FIXTURES}};
    engine::GameObject* parent = engine::GameObject::Create("Track");
    // The parent is moved and turned by 90 degrees, so local and world coordinates differ; a
    // setter that wrote the local position would fail here.
    parent->transform().SetPosition({5, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    engine::GameObject* child = engine::GameObject::Create("Gate", &parent->transform());
    child->transform().SetPosition({1, 2, 3});
    using Quorvel::VectorExtentions::ExtentionVectors;
    // The three calls build on each other, and each check also confirms that the two other
    // coordinates kept their values.
    ExtentionVectors::SetX(child->transform(), -4);
    EXPECT_EQ(child->transform().position(), Vector3(-4, 2, 3));
    ExtentionVectors::SetY(child->transform(), 7);
    EXPECT_EQ(child->transform().position(), Vector3(-4, 7, 3));
    ExtentionVectors::SetZ(child->transform(), 0);
    EXPECT_EQ(child->transform().position(), Vector3(-4, 7, 0));
}

}  // namespace
