/*
 * Turns a distance along a chain of cubic bezier curves into a world position, direction or
 * rotation. The curve parameter t does not advance evenly with distance, so EnsureTable samples
 * the curve and sums the chord lengths, and Locate looks a distance up there to find a segment and
 * t. The curve is then evaluated at that t in local space, and the transform is applied last. The
 * table is a cache in mutable members, so every public query goes through EnsureTable before it
 * reads them.
 */
#include "platform/packages/bezier_path.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

// The comma operator yields true; the constant is there to run the registration during static
// initialisation.
const bool registered = (RegisterType<BezierPath>("BezierPath")
                             .Field("points", &BezierPath::points)
                             .Field("closed", &BezierPath::closed),
                         true);

// Table intervals per segment: the chord of a quarter circle split 64 ways
// is within 3e-5 of its arc.
constexpr int kSamplesPerSegment = 64;
constexpr float kTinyLength = 1e-6f;

}  // namespace

int BezierPath::segmentCount() const {
    EnsureTable();
    return segments;
}

float BezierPath::length() const {
    EnsureTable();
    return cumulative.empty() ? 0.0f : cumulative.back();
}

// Neighbouring segments share an anchor: index 3 of segment 0 and index 0 of segment 1 are both
// point 3.
const Vector3& BezierPath::Control(int segment, int index) const {
    const std::size_t at = static_cast<std::size_t>(segment * 3 + index);
    return builtPoints[at % builtPoints.size()];  // a closed path's last segment ends on the first point
}

Vector3 BezierPath::LocalPoint(int segment, float t) const {
    const float u = 1.0f - t;
    return Control(segment, 0) * (u * u * u) + Control(segment, 1) * (3.0f * u * u * t) +
           Control(segment, 2) * (3.0f * u * t * t) + Control(segment, 3) * (t * t * t);
}

// The length of the result varies with the spacing of the control points, so callers have to
// normalise it. At t = 0 it is three times the step from anchor to first handle.
Vector3 BezierPath::LocalDerivative(int segment, float t) const {
    const float u = 1.0f - t;
    return (Control(segment, 1) - Control(segment, 0)) * (3.0f * u * u) +
           (Control(segment, 2) - Control(segment, 1)) * (6.0f * u * t) +
           (Control(segment, 3) - Control(segment, 2)) * (3.0f * t * t);
}

void BezierPath::EnsureTable() const {
    // points is public and can be edited without notice, so each query compares it with the copy;
    // the cost grows with the number of points.
    if (built && builtClosed == closed && builtPoints == points) return;
    built = true;
    // Copied before any sampling, because Control reads the copy and not points.
    builtPoints = points;
    builtClosed = closed;
    const int count = static_cast<int>(points.size());
    segments = closed ? count / 3 : (count >= 4 ? (count - 1) / 3 : 0);
    // Eight points make two segments either way: open uses 7 and ignores 1, closed uses 6 and
    // ignores 2. A single open point counts as used, so it logs nothing.
    const int used = closed ? segments * 3 : (segments > 0 ? segments * 3 + 1 : std::min(count, 1));
    if (used != count) {
        Log::Error("BezierPath on " + gameObject().Path() + ": " + std::to_string(count) + " points do not make whole cubic " +
                   "segments (3n + 1 open, 3n closed); the last " + std::to_string(count - used) +
                   " are ignored");
    }

    cumulative.clear();
    samplePoints.clear();
    if (segments == 0) return;
    // One sample more than there are intervals, for the start: two segments give 129. Later
    // segments add no start of their own, since it is the previous segment's end.
    const std::size_t sampleCount = static_cast<std::size_t>(segments * kSamplesPerSegment + 1);
    cumulative.reserve(sampleCount);
    samplePoints.reserve(sampleCount);
    samplePoints.push_back(LocalPoint(0, 0.0f));
    cumulative.push_back(0.0f);
    for (int segment = 0; segment < segments; ++segment) {
        for (int step = 1; step <= kSamplesPerSegment; ++step) {
            const Vector3 point = LocalPoint(segment, static_cast<float>(step) / kSamplesPerSegment);
            cumulative.push_back(cumulative.back() + Vector3::Distance(samplePoints.back(), point));
            samplePoints.push_back(point);
        }
    }
}

// Needs at least one segment, as back() on an empty table is undefined; callers deal with that
// case first.
BezierPath::Place BezierPath::Locate(float distance) const {
    const float clamped = Mathf::Clamp(distance, 0.0f, cumulative.back());
    // The interval [cumulative[i], cumulative[i + 1]] that holds the distance.
    const auto after = std::upper_bound(cumulative.begin(), cumulative.end(), clamped);
    const int last = static_cast<int>(cumulative.size()) - 2;
    // At the full length the search runs off the end: with 129 samples the index would be 128, and
    // the clamp brings it back to 127, the last interval.
    const int sample = std::clamp(static_cast<int>(after - cumulative.begin()) - 1, 0, last);
    const float span = cumulative[static_cast<std::size_t>(sample) + 1] - cumulative[static_cast<std::size_t>(sample)];
    // Coinciding samples give a span of zero, which must not be divided by; the start of the
    // interval is used.
    const float within = span > kTinyLength ? (clamped - cumulative[static_cast<std::size_t>(sample)]) / span : 0.0f;
    // Sample 70 lies in segment 1 at step 6; halfway through that interval, t is 6.5 / 64, about
    // 0.102.
    const int segment = sample / kSamplesPerSegment;
    const float t = (static_cast<float>(sample % kSamplesPerSegment) + Mathf::Clamp01(within)) / kSamplesPerSegment;
    return {segment, t, sample};
}

Vector3 BezierPath::GetPointAtDistance(float distance) const {
    EnsureTable();
    if (segments == 0)
        return builtPoints.empty() ? transform().position() : transform().TransformPoint(builtPoints.front());
    const Place place = Locate(distance);
    return transform().TransformPoint(LocalPoint(place.segment, place.t));
}

Vector3 BezierPath::GetDirectionAtDistance(float distance) const {
    EnsureTable();
    if (segments == 0) return transform().forward();
    const Place place = Locate(distance);
    Vector3 local = LocalDerivative(place.segment, place.t);
    // A handle on its anchor leaves no derivative there; the table's chord
    // still points along the curve.
    if (local.sqrMagnitude() < kTinyLength * kTinyLength)
        local = samplePoints[static_cast<std::size_t>(place.sample) + 1] -
                samplePoints[static_cast<std::size_t>(place.sample)];
    const Vector3 world = transform().TransformVector(local);
    // The vector can still vanish, for instance when all points of a segment coincide; the
    // object's forward then stands in, as it does for a path with no segment.
    return world.sqrMagnitude() < kTinyLength * kTinyLength ? transform().forward() : world.normalized();
}

Quaternion BezierPath::GetRotationAtDistance(float distance) const {
    return Quaternion::LookRotation(GetDirectionAtDistance(distance), Vector3::up());
}

}  // namespace engine
