/*
 * Pins down the values that EvaluateEase returns for the easing curves. The tests go from the
 * general to the particular: exact ends and clamping for the whole list, then known points
 * computed by hand, then the symmetry that ties the in, out and in-out forms of a family together.
 * The last test covers a number that names no curve, and the default ease that tweens get when
 * none is set.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Kept by hand, since nothing here derives it from the enumeration: a new curve goes untested at
// its ends until it is added. It holds Linear plus nine families of three.
constexpr Ease kEveryEase[] = {
    Ease::Linear,    Ease::InQuad,     Ease::OutQuad,     Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,
    Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,    Ease::InOutQuart, Ease::InSine,     Ease::OutSine,
    Ease::InOutSine, Ease::InExpo,     Ease::OutExpo,     Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,
    Ease::InOutCirc, Ease::InBack,     Ease::OutBack,     Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
};

TEST(EaseTest, EveryCurveIsExactlyZeroAtTheStartAndOneAtTheEndAndClampsOutside) {
    for (Ease ease : kEveryEase) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Compared without tolerance, because a tween must start and land exactly. A raw 2^(10t -
        // 10), which fits the InExpo point below, would give about 0.001 here instead of 0.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
        // NaN fails ordinary comparisons such as t < 0, so a plain range check can let it through;
        // the expected result is the start of the curve.
        EXPECT_EQ(EvaluateEase(ease, std::nanf("")), 0.0f);
        EXPECT_TRUE(IsKnownEase(ease));
    }
}

TEST(EaseTest, CurvesPassThroughTheirKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // For example InOutCubic at 0.75 is 1 - (2 - 1.5)^3 / 2 = 0.9375. Back and Elastic leave the
    // range 0 to 1 on purpose.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InSine, 0.5f, 0.29289322f},   {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.13397460f},   {Ease::OutCirc, 0.5f, 0.86602540f},
        {Ease::InBack, 0.5f, -0.08769750f},  {Ease::OutBack, 0.5f, 1.08769750f},
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 2e-6f);
    }
}

// Each family: out is in mirrored, and (except Back and Elastic, whose in-out
// forms use their own constants) in-out is in squeezed into the first half
// and out into the second.
TEST(EaseTest, OutMirrorsInAndInOutJoinsTheHalves) {
    struct Family {
        Ease in, out, inOut;
        // False skips only the joining check; the mirror check still runs for that family.
        bool halvesJoin;
    };
    const Family families[] = {
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(static_cast<int>(f.in));
        for (int i = 1; i < 20; ++i) {
            const float t = static_cast<float>(i) / 20.0f;
            // With InQuad at t = 0.25: 1 - 0.75 * 0.75 = 0.4375, which is OutQuad there.
            EXPECT_NEAR(EvaluateEase(f.out, t), 1.0f - EvaluateEase(f.in, 1.0f - t), 1e-5f) << t;
            if (!f.halvesJoin) continue;
            // At t = 0.5 the second branch applies and gives 0.5 + out(0) / 2 = 0.5, so the halves
            // meet.
            const float expected = t < 0.5f ? EvaluateEase(f.in, 2.0f * t) * 0.5f
                                            : 0.5f + EvaluateEase(f.out, 2.0f * t - 1.0f) * 0.5f;
            EXPECT_NEAR(EvaluateEase(f.inOut, t), expected, 1e-5f) << t;
        }
    }
}

TEST(EaseTest, AValueOutsideTheEnumerationEasesLinearly) {
    // Needs 99 to stay unused by the enumeration.
    const auto unknown = static_cast<Ease>(99);
    EXPECT_FALSE(IsKnownEase(unknown));
    EXPECT_FLOAT_EQ(EvaluateEase(unknown, 0.3f), 0.3f);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
