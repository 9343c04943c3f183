#include "platform/core/random.h"

#include <cmath>

// A multiply and an add fused into one FMA on some targets only would change
// low bits and break same seed, same sequence across platforms. GCC does not
// fuse in ISO mode (-std=c++20); clang needs telling. For the same reason the
// float math below stays in this file instead of calling inline vector code
// that other files may have compiled differently.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace engine {
namespace {

constexpr Random::State Seeded(int seed) {
    Random::State s;
    s.s0 = static_cast<std::uint32_t>(seed);
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

constinit Random::State state = Seeded(0);

// Uniform in [-1, 1].
float Signed() { return Random::value() * 2.0f - 1.0f; }

float SquaredLength(float x, float y, float z = 0.0f, float w = 0.0f) { return x * x + y * y + z * z + w * w; }

}  // namespace

void Random::InitState(int seed) { state = Seeded(seed); }

Random::State Random::GetState() { return state; }

void Random::SetState(const State& s) { state = (s == State{}) ? Seeded(0) : s; }

std::uint32_t Random::Next() {
    std::uint32_t t = state.s0 ^ (state.s0 << 11);
    state.s0 = state.s1;
    state.s1 = state.s2;
    state.s2 = state.s3;
    state.s3 = state.s3 ^ (state.s3 >> 19) ^ t ^ (t >> 8);
    return state.s3;
}

float Random::value() { return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFF); }

float Random::Range(float min, float max) {
    const float v = value();
    // min + (max - min) * 1 can miss max when the bounds differ wildly in size.
    if (v == 1.0f) return max;
    // In double the span cannot overflow, and below 1 the result keeps a margin
    // from max far wider than double rounding, so the float stays in bounds.
    const double span = static_cast<double>(max) - static_cast<double>(min);
    return static_cast<float>(static_cast<double>(min) + span * v);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Reject the few lowest draws that would make some results more likely.
    const std::uint32_t threshold = (0u - span) % span;
    std::uint32_t r = Next();
    while (r < threshold) r = Next();
    return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Separate statements: the order of the three draws is fixed.
        const float x = Signed();
        const float y = Signed();
        const float z = Signed();
        if (SquaredLength(x, y, z) <= 1.0f) return {x, y, z};
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        if (SquaredLength(x, y) <= 1.0f) return {x, y};
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        const float sqr = SquaredLength(p.x, p.y, p.z);
        if (sqr > 1e-4f) {
            const float len = std::sqrt(sqr);
            return {p.x / len, p.y / len, p.z / len};
        }
    }
}

Quaternion Random::rotation() {
    // Marsaglia's method for a uniform point on the 4D unit sphere, which is
    // a uniform rotation; it needs sqrt only.
    float x1, y1, s1, x2, y2, s2;
    do {
        x1 = Signed();
        y1 = Signed();
        s1 = SquaredLength(x1, y1);
    } while (s1 >= 1.0f);
    do {
        x2 = Signed();
        y2 = Signed();
        s2 = SquaredLength(x2, y2);
    } while (s2 >= 1.0f || s2 < 1e-6f);
    const float k = std::sqrt((1.0f - s1) / s2);
    const float z = x2 * k;
    const float w = y2 * k;
    // Unit in exact arithmetic; renormalise away the rounding.
    const float len = std::sqrt(SquaredLength(x1, y1, z, w));
    return {x1 / len, y1 / len, z / len, w / len};
}

}  // namespace engine
