/*
 * Turns linear progress into eased progress with a closed formula for each curve, and registers
 * the curve names with the type registry. EvaluateEase cuts off both ends first, then picks the
 * formula in a switch; helpers cover the bounce and most power curves. Nothing is kept between
 * calls, so a result depends on the curve and t alone.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

// How far the Back curves swing out: with 1.70158, InBack dips to about -0.1 near t = 0.42. The
// in-out form uses a larger factor, about 2.595, as each half is scaled by 0.5.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Angle factors for the sines below: one full swing takes 3 units of 10t, or 0.3 of the tween, and
// in the in-out form 4.5 units of 20t, or 0.225.
constexpr float kElasticPeriod = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * Mathf::PI / 4.5f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Power(float t, int n) {
    float result = t;
    for (int i = 1; i < n; ++i) result *= t;
    return result;
}

// The in-out halves of the polynomial curves: in on the first half, mirrored out on the second.
float InOutPower(float t, int n) {
    // For n = 2, t = 0.25 gives 0.5 * 0.5 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; the
    // halves meet at 0.5.
    return t < 0.5f ? Power(2.0f * t, n) * 0.5f : 1.0f - Power(2.0f - 2.0f * t, n) * 0.5f;
}

// Registration runs during static initialisation. The numbers must follow the order of the
// enumeration, which counts up from 0.
const bool registered = (RegisterEnum<Ease>({
                             {"Linear", 0},      {"InQuad", 1},      {"OutQuad", 2},     {"InOutQuad", 3},
                             {"InCubic", 4},     {"OutCubic", 5},    {"InOutCubic", 6},  {"InQuart", 7},
                             {"OutQuart", 8},    {"InOutQuart", 9},  {"InSine", 10},     {"OutSine", 11},
                             {"InOutSine", 12},  {"InExpo", 13},     {"OutExpo", 14},    {"InOutExpo", 15},
                             {"InCirc", 16},     {"OutCirc", 17},    {"InOutCirc", 18},  {"InBack", 19},
                             {"OutBack", 20},    {"InOutBack", 21},  {"InBounce", 22},   {"OutBounce", 23},
                             {"InOutBounce", 24}, {"InElastic", 25}, {"OutElastic", 26}, {"InOutElastic", 27},
                         }),
                         true);

}  // namespace

// Compares against the first and last enumerators, so one added after InOutElastic needs a new
// upper bound here.
bool IsKnownEase(Ease ease) {
    const int value = static_cast<int>(ease);
    return value >= static_cast<int>(Ease::Linear) && value <= static_cast<int>(Ease::InOutElastic);
}

float EvaluateEase(Ease ease, float t) {
    // Both ends are cut off before the formulas because some miss them: InExpo at 0 would give
    // 2^-10, about 0.001, and OutExpo at 1 about 0.999.
    if (!(t > 0.0f)) return 0.0f;  // NaN too
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return Power(t, 3);
        case Ease::OutCubic: return 1.0f - Power(1.0f - t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return Power(t, 4);
        case Ease::OutQuart: return 1.0f - Power(1.0f - t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InSine: return 1.0f - std::cos(t * Mathf::PI * 0.5f);
        case Ease::OutSine: return std::sin(t * Mathf::PI * 0.5f);
        case Ease::InOutSine: return (1.0f - std::cos(t * Mathf::PI)) * 0.5f;
        case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(10.0f - 20.0f * t)) * 0.5f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) * 0.5f;
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (u < 1.0f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
            const float v = u - 2.0f;
            return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) * 0.5f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
        // The phase offset makes the curve end on its target: at t = 1 the angle is -0.75 * 2pi/3
        // = -pi/2, the sine is -1 and the result is 1.
        case Ease::InElastic: return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
        case Ease::OutElastic: return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
        case Ease::InOutElastic: {
            // At t = 0.5 the angle is -1.125 * 2pi/4.5 = -pi/2, so s is -1 and both halves give
            // 0.5, with no jump between them.
            const float s = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
            return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * s * 0.5f : std::exp2(10.0f - 20.0f * t) * s * 0.5f + 1.0f;
        }
    }
    return t;
}

}  // namespace engine
