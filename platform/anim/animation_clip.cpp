/*
 * Samples keyframe curves: LocalTime turns the seconds a clip has played into a time inside it,
 * and Evaluate turns such a time into a curve's value, asking Tangent for slopes when the curve is
 * smooth.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Slope of the curve at key `i` for smooth interpolation.
Vector3 Tangent(const std::vector<Keyframe>& keys, std::size_t i) {
    if (i == 0 || i + 1 >= keys.size()) return Vector3::zero();
    const Keyframe& before = keys[i - 1];
    const Keyframe& after = keys[i + 1];
    return (after.value - before.value) / (after.time - before.time);
}

}  // namespace

Vector3 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return Vector3::zero();
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // The segment [keys[i], keys[i + 1]) holding `time`.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    // `time` lies strictly between the first and last key here, so the search returns neither
    // begin nor end, and both i and i + 1 are valid.
    std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    if (s == 0.0f) return a.value;
    if (interpolation == CurveInterpolation::Linear) return a.value + (b.value - a.value) * s;

    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Slopes are per second while s runs from 0 to 1, hence the factor span. Keys 0, 4, 8 at 0, 1,
    // 2 s give 1.5 at 0.5 s.
    return a.value * h00 + Tangent(keys, i) * (h10 * span) + b.value * h01 + Tangent(keys, i + 1) * (h11 * span);
}

float AnimationClip::LocalTime(double clipTime, bool looping) const {
    if (clipTime <= 0.0) return 0.0f;
    if (!looping) return clipTime >= length ? length : static_cast<float>(clipTime);
    // Wrapped as a double before narrowing: 3.25 s of a 1 s clip gives 0.25.
    return static_cast<float>(std::fmod(clipTime, static_cast<double>(length)));
}

}  // namespace engine
