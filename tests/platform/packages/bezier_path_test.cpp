/*
 * Checks that a BezierPath is walked by distance along the curve and not by the curve's parameter.
 * The tests place control points on a component, then compare its length, points, directions and
 * rotations with shapes whose answers are known exactly: straight lines and circles. Points form
 * cubic segments that share their anchors, 3n + 1 points for an open path and 3n for a closed one.
 * Further tests change the points after a query, supply counts that leave points over, and read a
 * path from JSON.
 */
#include "platform/packages/bezier_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object_reader.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Handle length that makes one cubic segment follow a quarter circle.
constexpr float kQuarterHandle = 0.5522847f;

// Compares axis by axis; `what` names the sample, since many distances run through the same call.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

/// The four quarters of a circle of `radius` in the xz plane, counter-clockwise
/// seen from above starting on +x, as a closed chain of 12 points.
std::vector<Vector3> Circle(float radius) {
    // Each anchor is followed by two handles lying k along the tangents, about 5.52 for a radius
    // of 10. The last segment ends on the first point, which is not repeated, so 12 points give 4
    // segments.
    const float k = radius * kQuarterHandle;
    return {{radius, 0, 0}, {radius, 0, k},  {k, 0, radius},   {0, 0, radius},   {-k, 0, radius},  {-radius, 0, k},
            {-radius, 0, 0}, {-radius, 0, -k}, {-k, 0, -radius}, {0, 0, -radius}, {k, 0, -radius}, {radius, 0, -k}};
}

class BezierPathTest : public ::testing::Test {
protected:
    // Returns a raw pointer to a component on a new object. The object's name matters: the
    // expected error text starts with "BezierPath on Path".
    BezierPath* MakePath(std::vector<Vector3> points, bool closed = false) {
        BezierPath* path = GameObject::Create("Path")->AddComponent<BezierPath>();
        path->points = std::move(points);
        path->closed = closed;
        return path;
    }

    Engine engine{EngineConfig{SNAPJAW_FIXTURES}};
};

TEST_F(BezierPathTest, AStraightPathIsWalkedByDistanceWhateverItsHandles) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
    };
    // Uneven handles make the curve's parameter run at a changing speed; the
    // distance must not follow it.
    const std::vector<Case> cases = {
        {"even handles", {{0, 0, 0}, {10.0f / 3, 0, 0}, {20.0f / 3, 0, 0}, {10, 0, 0}}},
        {"uneven handles", {{0, 0, 0}, {0.5f, 0, 0}, {9.5f, 0, 0}, {10, 0, 0}}},
        {"handles on the anchors", {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}}},
        {"two segments", {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}, {10, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BezierPath* path = MakePath(c.points);
        // Local +x becomes world -z under a quarter turn about y.
        path->transform().SetPosition({0, 1, 5});
        path->transform().SetRotation(Quaternion::Euler(0, 90, 0));
        EXPECT_NEAR(path->length(), 10.0f, 1e-3f);
        for (float distance : {-3.0f, 0.0f, 2.5f, 5.0f, 9.0f, 10.0f, 14.0f}) {
            // Distances outside the path are expected to clamp: -3 counts as 0 and 14 as 10. With
            // the object at z = 5 and the path running along -z, distance 14 therefore lands at z
            // = -5.
            const float along = std::fmin(std::fmax(distance, 0.0f), 10.0f);
            const std::string at = "distance " + std::to_string(distance);
            ExpectNear(path->GetPointAtDistance(distance), {0, 1, 5 - along}, 2e-3f, at);
            // With the handles on the anchors the curve's derivative is zero at both ends, so a
            // direction taken from the derivative alone would fail there.
            ExpectNear(path->GetDirectionAtDistance(distance), {0, 0, -1}, 1e-4f, at);
            const Quaternion rotation = path->GetRotationAtDistance(distance);
            // The rotation points forward along the path and keeps the world's up.
            ExpectNear(rotation * Vector3::forward(), {0, 0, -1}, 1e-4f, at);
            ExpectNear(rotation * Vector3::up(), {0, 1, 0}, 1e-4f, at);
        }
        Object::Destroy(&path->gameObject());
    }
}

TEST_F(BezierPathTest, AQuarterCircleFollowsTheArcAndStopsAtItsEnds) {
    const float radius = 10.0f;
    const float k = radius * kQuarterHandle;
    BezierPath* path = MakePath({{radius, 0, 0}, {radius, 0, k}, {k, 0, radius}, {0, 0, radius}});
    // A quarter of the circumference, about 15.7 for radius 10. The cubic only approximates the
    // arc, hence the relative tolerance of one in a thousand.
    const float arc = kPi * radius / 2;
    EXPECT_NEAR(path->length(), arc, arc * 1e-3f);
    for (float distance : {-1.0f, 0.0f, 3.0f, arc / 2, 12.0f, arc, arc + 5}) {
        // Distance over radius is the angle in radians, so 3 units along a circle of radius 10 is
        // 0.3.
        const float angle = std::fmin(std::fmax(distance, 0.0f), arc) / radius;
        const std::string at = "distance " + std::to_string(distance);
        ExpectNear(path->GetPointAtDistance(distance), {radius * std::cos(angle), 0, radius * std::sin(angle)}, 0.02f,
                   at);
        // The derivative of (cos, sin) by the angle, already of unit length.
        const Vector3 tangent(-std::sin(angle), 0, std::cos(angle));
        ExpectNear(path->GetDirectionAtDistance(distance), tangent, 5e-3f, at);
        ExpectNear(path->GetRotationAtDistance(distance) * Vector3::forward(), tangent, 5e-3f, at);
    }
}

TEST_F(BezierPathTest, AClosedPathRunsBackToItsStartAndStopsThere) {
    const float radius = 4.0f;
    BezierPath* path = MakePath(Circle(radius), true);
    const float circumference = 2 * kPi * radius;
    EXPECT_EQ(path->segmentCount(), 4);
    EXPECT_NEAR(path->length(), circumference, circumference * 1e-3f);
    ExpectNear(path->GetPointAtDistance(circumference / 4), {0, 0, radius}, 0.01f, "a quarter round");
    ExpectNear(path->GetPointAtDistance(circumference * 0.75f), {0, 0, -radius}, 0.01f, "three quarters round");
    // A closed path does not wrap: 3 units past the end gives the start point, not a point 3 units
    // into the next round.
    ExpectNear(path->GetPointAtDistance(circumference + 3), {radius, 0, 0}, 1e-3f, "past the end");
    ExpectNear(path->GetDirectionAtDistance(circumference + 3), {0, 0, 1}, 1e-3f, "past the end");
}

TEST_F(BezierPathTest, TheTableFollowsChangesOfThePoints) {
    BezierPath* path = MakePath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_NEAR(path->length(), 3.0f, 1e-4f);
    // The edits keep both the number of points and the length of 3, so a stale table would still
    // pass the length check; only the point at distance 3 shows whether it was rebuilt.
    path->points.back() = {0, 0, 3};
    path->points[2] = {0, 0, 2};
    path->points[1] = {0, 0, 1};
    EXPECT_NEAR(path->length(), 3.0f, 1e-4f);
    ExpectNear(path->GetPointAtDistance(3), {0, 0, 3}, 1e-4f, "end after the change");
    // Three more points make 7, which is 3 * 2 + 1, so a second segment of length 3 joins the
    // first.
    path->points.insert(path->points.end(), {{0, 0, 4}, {0, 0, 5}, {0, 0, 6}});
    EXPECT_NEAR(path->length(), 6.0f, 1e-4f);
    path->points = Circle(1.0f);
    path->closed = true;
    EXPECT_NEAR(path->length(), 2 * kPi, 1e-2f);
    LogCapture log;
    path->closed = false;  // the twelve points open: three quarters, two points spare
    EXPECT_EQ(path->segmentCount(), 3);
    // Open, 12 points give (12 - 1) / 3 = 3 segments from the first 10 points: three quarters of a
    // unit circle, 1.5 pi long.
    EXPECT_NEAR(path->length(), 1.5f * kPi, 1e-2f);
    // Both queries above meet the spare points, yet the error is logged once.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(BezierPathTest, PointsThatMakeNoWholeSegmentAreIgnoredWithOneErrorLine) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        bool closed;
        int segments;
        Vector3 start;  // world point at distance 0
        const char* error;  // nullptr: no error
    };
    // Open paths have (n - 1) / 3 segments, so 5 points make one and leave 1 over; closed paths
    // have n / 3, so 4 points do the same. Two open points make no segment, but the first still
    // serves as the start, which leaves 1 ignored. Empty and single-point paths are no error.
    const std::vector<Case> cases = {
        {"no points", {}, false, 0, {0, 0, 7}, nullptr},
        {"one point", {{1, 0, 0}}, false, 0, {1, 0, 7}, nullptr},
        {"two points", {{1, 0, 0}, {2, 0, 0}}, false, 0, {1, 0, 7}, "2 points do not make whole cubic segments"
                                                                      " (3n + 1 open, 3n closed); the last 1 are ignored"},
        {"a segment and a spare point", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, false, 1, {0, 0, 7},
         "5 points do not make whole cubic segments (3n + 1 open, 3n closed); the last 1 are ignored"},
        {"closed with a spare point", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, true, 1, {0, 0, 7},
         "4 points do not make whole cubic segments (3n + 1 open, 3n closed); the last 1 are ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        BezierPath* path = MakePath(c.points, c.closed);
        // Moves each start to z = 7, and shows that a path without points answers with the
        // position of its object.
        path->transform().SetPosition({0, 0, 7});
        EXPECT_EQ(path->segmentCount(), c.segments);
        ExpectNear(path->GetPointAtDistance(0), c.start, 1e-5f, "start");
        // The results are not used: these calls only give the error further chances to be logged,
        // and the count below must still be one.
        path->GetRotationAtDistance(1);
        path->length();
        if (c.error) {
            // This has to stop the test on failure, because the next line reads the first log
            // entry.
            ASSERT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_EQ(log.Lines()[0].text, std::string("BezierPath on Path: ") + c.error);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        }
        if (c.segments == 0) {
            EXPECT_EQ(path->length(), 0.0f);
        }
        Object::Destroy(&path->gameObject());
        engine.Frame(1.0 / 30.0);
    }
}

TEST_F(BezierPathTest, ADataFileSetsThePointsAndTheClosedFlag) {
    const nlohmann::json description = {
        {"name", "Track"},
        {"components",
         {{{"type", "BezierPath"}, {"points", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}}, {"closed", true}}}}};
    ReadContext context("track.json", &engine.assets());
    std::unique_ptr<GameObject> object = ObjectReader::ReadTemplate(description, context, engine.assets());
    ASSERT_TRUE(object);
    // Problems in the description are gathered in the context, so an object coming back is not
    // enough to show a clean read.
    EXPECT_TRUE(context.errors().empty());
    const BezierPath* path = object->GetComponent<BezierPath>();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->points, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    EXPECT_TRUE(path->closed);
}

}  // namespace
}  // namespace engine
