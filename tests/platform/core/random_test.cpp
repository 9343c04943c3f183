#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/random.h"

namespace {

using engine::Quaternion;
using engine::Random;
using engine::Vector2;
using engine::Vector3;

// The generator is shared by the whole process: leave it as it was found.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { saved = Random::GetState(); }
    void TearDown() override { Random::SetState(saved); }
    Random::State saved;
};

TEST_F(RandomTest, SeedGivesAFixedSequenceOnEveryPlatform) {
    // Worked out independently of the engine code: seeding with the
    // 1812433253 recurrence, then xorshift128 (11, 19, 8), low 23 bits.
    struct Case {
        int seed;
        Random::State state;
        std::uint32_t low23[5];
    };
    const Case cases[] = {
        {0, {0x0u, 0x1u, 0x6c078966u, 0x714acb3fu}, {4900118, 4899638, 5650624, 6429926, 2558793}},
        {42, {0x2au, 0xb93c8a93u, 0x49105700u, 0xf3015301u}, {7195, 3504378, 5673579, 3562651, 2452418}},
        {-7, {0xfffffff9u, 0xbcb3e3eu, 0x4730bc77u, 0x865709f4u}, {5713648, 4180682, 3016510, 570534, 1523705}},
    };
    for (const Case& c : cases) {
        Random::InitState(c.seed);
        EXPECT_TRUE(Random::GetState() == c.state) << "seed " << c.seed;
        for (std::uint32_t bits : c.low23) {
            EXPECT_EQ(Random::value(), static_cast<float>(bits) / 8388607.0f) << "seed " << c.seed;
        }
    }
}

TEST_F(RandomTest, ShapesAndIntsFromASeedAreFixedToo) {
    // Same independent reference, in float arithmetic: the order of the draws
    // within a point is part of the sequence.
    Random::InitState(42);
    const Vector3 sphere[] = {{-0x1.346c9p-3f, -0x1.a943dcp-2f, 0x1.23c748p-2f},
                              {0x1.8fa3ep-4f, -0x1.6005ep-4f, -0x1.d4905p-1f}};
    for (const Vector3& want : sphere) {
        const Vector3 got = Random::insideUnitSphere();
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.z, want.z);
    }
    const Vector2 circle[] = {{0x1.fb47dp-3f, 0x1.bd5d78p-1f}, {-0x1.126e5cp-2f, -0x1.36f4aep-1f}};
    for (const Vector2& want : circle) {
        const Vector2 got = Random::insideUnitCircle();
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
    }
    for (int want : {3, 5, 1, 6, 7, 9, 3, 7}) EXPECT_EQ(Random::Range(0, 10), want);
    for (int want : {875, 125, -864, 503}) EXPECT_EQ(Random::Range(-1000, 1000), want);
}

TEST_F(RandomTest, SameSeedSameSequenceAndStateRestores) {
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(Random::value());
            out.push_back(static_cast<float>(Random::Range(-1000, 1000)));
            out.push_back(Random::Range(-5.0f, 5.0f));
            const Vector3 p = Random::insideUnitSphere();
            out.push_back(p.x);
            out.push_back(Random::rotation().w);
        }
        return out;
    };
    Random::InitState(1234);
    const std::vector<float> first = draw();
    Random::InitState(1234);
    EXPECT_EQ(draw(), first);
    Random::InitState(1235);
    EXPECT_NE(draw(), first);

    Random::InitState(99);
    draw();
    const Random::State middle = Random::GetState();
    const std::vector<float> after = draw();
    draw();
    Random::SetState(middle);
    EXPECT_EQ(draw(), after);

    // An all-zero state would be stuck at zero; it is taken as seed 0.
    Random::SetState(Random::State{});
    const std::vector<float> fromZero = draw();
    Random::InitState(0);
    EXPECT_EQ(draw(), fromZero);
}

TEST_F(RandomTest, IntRangeExcludesTheTopAndCoversEveryValue) {
    Random::InitState(7);
    struct Case {
        int min, max;
    };
    const Case small[] = {{0, 1}, {-3, 3}, {0, 2}, {10, 17}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MIN + 4}};
    for (const Case& c : small) {
        const int span = c.max - c.min;
        std::map<int, int> seen;
        const int draws = 2000 * span;
        for (int i = 0; i < draws; ++i) {
            const int r = Random::Range(c.min, c.max);
            ASSERT_GE(r, c.min);
            ASSERT_LT(r, c.max);
            ++seen[r];
        }
        EXPECT_EQ(static_cast<int>(seen.size()), span) << c.min << ".." << c.max;
        for (const auto& [value, count] : seen) EXPECT_NEAR(count, 2000, 250) << value;
    }
    for (const Case& c : {Case{5, 5}, Case{5, 3}, Case{INT_MAX, INT_MIN}}) EXPECT_EQ(Random::Range(c.min, c.max), c.min);

    // The whole int range works and reaches both signs.
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        const int r = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(r, INT_MAX);
        negative |= r < 0;
        positive |= r > 0;
    }
    EXPECT_TRUE(negative && positive);

    // Spans that do not divide 2^32 stay unbiased: with a plain modulo the
    // lowest third of this span would come up half the time.
    const int top = 1 << 30;  // span 3 * 2^30
    int lowThird = 0;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) lowThird += Random::Range(INT_MIN, top) < -(1 << 30);
    EXPECT_NEAR(lowThird / double(draws), 1.0 / 3.0, 0.02);
}

TEST_F(RandomTest, FloatRangeStaysWithinItsBounds) {
    Random::InitState(11);
    struct Case {
        float min, max;
    };
    const Case cases[] = {{2, 5}, {-1, 1}, {5, 2}, {0.1f, 0.3f}, {3, 3}, {-1e30f, 1e30f}, {-FLT_MAX, FLT_MAX}};
    for (const Case& c : cases) {
        const float lo = std::fmin(c.min, c.max), hi = std::fmax(c.min, c.max);
        double sum = 0;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) {
            const float r = Random::Range(c.min, c.max);
            ASSERT_GE(r, lo) << c.min << ".." << c.max;
            ASSERT_LE(r, hi) << c.min << ".." << c.max;
            sum += r;
        }
        EXPECT_NEAR(sum / draws, (double(lo) + hi) / 2, (double(hi) - lo) * 0.01 + 1e-6) << c.min << ".." << c.max;
    }
}

TEST_F(RandomTest, BothEndsOfTheUnitIntervalAreReachable) {
    // With s0 == 0 the next word is s3 ^ (s3 >> 19): these states make the
    // low 23 bits all zeros and all ones.
    const Random::State lowest{0, 1, 1, 0};
    const Random::State highest{0, 1, 1, 0x7FFFF0};
    struct Case {
        Random::State state;
        float value, range, swapped;
    };
    const Case cases[] = {{lowest, 0.0f, 0.1f, 0.3f}, {highest, 1.0f, 0.3f, 0.1f}};
    for (const Case& c : cases) {
        Random::SetState(c.state);
        EXPECT_EQ(Random::value(), c.value);
        Random::SetState(c.state);
        EXPECT_EQ(Random::Range(0.1f, 0.3f), c.range);  // exactly the bound
        Random::SetState(c.state);
        EXPECT_EQ(Random::Range(0.3f, 0.1f), c.swapped);
    }
    // Bounds of very different size, where min + (max - min) loses max.
    Random::SetState(highest);
    EXPECT_EQ(Random::Range(-1e30f, 1e-30f), 1e-30f);
    Random::SetState(lowest);
    EXPECT_EQ(Random::Range(-1e30f, 1e-30f), -1e30f);
    // And a long run stays inside and is centred.
    Random::InitState(3);
    double sum = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 100000, 0.5, 0.005);
}

TEST_F(RandomTest, PointsAreUniformInsideAndOnTheUnitShapes) {
    Random::InitState(2024);
    const int draws = 40000;
    int innerBall = 0, innerDisc = 0, capSphere = 0, capRotation = 0;
    Vector3 sumBall, sumSphere, sumRotated;
    for (int i = 0; i < draws; ++i) {
        const Vector3 b = Random::insideUnitSphere();
        ASSERT_LE(b.sqrMagnitude(), 1.0f);
        innerBall += b.magnitude() < 0.5f;
        sumBall += b;

        const Vector2 d = Random::insideUnitCircle();
        ASSERT_LE(d.sqrMagnitude(), 1.0f);
        innerDisc += d.magnitude() < 0.5f;

        const Vector3 s = Random::onUnitSphere();
        ASSERT_NEAR(s.magnitude(), 1.0f, 1e-6f);
        capSphere += s.y > 0.5f;
        sumSphere += s;

        const Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        const Vector3 turned = q * Vector3::forward();
        capRotation += turned.x > 0.5f;
        sumRotated += turned;
    }
    // Volume and area fractions: ball r < 1/2 is 1/8, disc r < 1/2 is 1/4,
    // a sphere cap above height 1/2 is 1/4 of the surface.
    EXPECT_NEAR(innerBall / double(draws), 1.0 / 8.0, 0.01);
    EXPECT_NEAR(innerDisc / double(draws), 1.0 / 4.0, 0.01);
    EXPECT_NEAR(capSphere / double(draws), 1.0 / 4.0, 0.01);
    EXPECT_NEAR(capRotation / double(draws), 1.0 / 4.0, 0.01);
    for (const Vector3& sum : {sumBall, sumSphere, sumRotated}) EXPECT_LT((sum / float(draws)).magnitude(), 0.02f);
}

}  // namespace
