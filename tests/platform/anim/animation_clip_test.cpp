// Sampling of clip curves: exact key values at key times, linear and smooth
// (cubic Hermite) interpolation between them, and where a clip samples after
// playing for a while.
#include "platform/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

AnimationCurve Curve(CurveInterpolation interpolation, std::vector<std::pair<float, float>> keys) {
    AnimationCurve curve;
    curve.interpolation = interpolation;
    for (auto& [time, x] : keys) curve.keys.push_back({time, Vector3(x, -x, 2.0f * x)});
    return curve;
}

TEST(AnimationCurve, HitsKeysExactlyAndInterpolatesBetweenThem) {
    const auto linear = CurveInterpolation::Linear;
    const auto smooth = CurveInterpolation::Smooth;
    const std::vector<std::pair<float, float>> rising = {{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 30.0f}};
    struct Case {
        CurveInterpolation interpolation;
        std::vector<std::pair<float, float>> keys;
        float time;
        float expected;
    };
    const Case cases[] = {
        // Outside the keys: held at the ends.
        {linear, rising, -1.0f, 0.0f},
        {smooth, rising, 5.0f, 30.0f},
        // Linear: straight between neighbours.
        {linear, rising, 0.25f, 2.5f},
        {linear, rising, 1.5f, 20.0f},
        // Smooth with two keys: flat ends, so an ease in and out
        // (10 * (3 s^2 - 2 s^3) at s = 0.25).
        {smooth, {{0.0f, 0.0f}, {1.0f, 10.0f}}, 0.25f, 1.5625f},
        {smooth, {{0.0f, 0.0f}, {1.0f, 10.0f}}, 0.5f, 5.0f},
        // Smooth, middle key: its tangent is (30 - 0) / 2 = 15, so at 0.5
        // 10 * h01 + 15 * h11 = 5 - 1.875, and at 1.5 it leans the other way.
        {smooth, rising, 0.5f, 3.125f},
        {smooth, rising, 1.5f, 20.0f + 1.875f},
        // A single key is a constant.
        {smooth, {{0.5f, 7.0f}}, 0.0f, 7.0f},
        {linear, {{0.5f, 7.0f}}, 3.0f, 7.0f},
    };
    for (const Case& c : cases) {
        const Vector3 value = Curve(c.interpolation, c.keys).Evaluate(c.time);
        SCOPED_TRACE(::testing::Message() << (c.interpolation == linear ? "linear" : "smooth") << " at " << c.time);
        EXPECT_FLOAT_EQ(value.x, c.expected);
        EXPECT_FLOAT_EQ(value.y, -c.expected);
        EXPECT_FLOAT_EQ(value.z, 2.0f * c.expected);
    }
    // At the keys, both kinds give the key's value bit for bit.
    for (const auto& [time, x] : rising) {
        EXPECT_EQ(Curve(smooth, rising).Evaluate(time).x, x);
        EXPECT_EQ(Curve(linear, rising).Evaluate(time).x, x);
    }
}

TEST(AnimationClip, LoopsWrapAndOthersHoldTheirEnd) {
    AnimationClip clip;
    clip.length = 0.5f;
    struct Case {
        bool looping;
        double played;
        float expected;
    };
    const Case cases[] = {
        {false, 0.0, 0.0f}, {false, 0.25, 0.25f}, {false, 0.5, 0.5f},  {false, 3.0, 0.5f},
        {true, 0.25, 0.25f}, {true, 0.5, 0.0f},   {true, 1.125, 0.125f}, {true, -1.0, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(clip.LocalTime(c.played, c.looping), c.expected) << c.played << (c.looping ? " looping" : "");
}

}  // namespace
}  // namespace engine
