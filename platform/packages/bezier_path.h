#pragma once
// A path of cubic bezier segments, to move an object along by distance.
//
// `points` are in the object's local space, as a chain of anchors and
// handles: anchor, handle, handle, anchor, handle, handle, anchor, ... An
// open path of n segments has 3n + 1 points. A closed path has 3n: its last
// segment runs from the last anchor through the last two handles back to
// the first point. Points that do not make a whole segment are ignored (one
// error line per change of the points).
//
// Distances are measured along the curve in local units (world units when
// the object has scale 1) and are clamped to [0, length()]: the path stops
// at its end, closed paths included. The arc-length table is built on first
// use and rebuilt when `points` or `closed` change. Main thread only.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"

namespace engine {

class BezierPath : public Component {
public:
    std::vector<Vector3> points;
    bool closed = false;

    /// Whole cubic segments the points make.
    int segmentCount() const;
    float length() const;
    /// World position at `distance` along the path. With no segment: the
    /// single point, or the object's position when there is none.
    Vector3 GetPointAtDistance(float distance) const;
    /// World unit direction of travel at `distance`.
    Vector3 GetDirectionAtDistance(float distance) const;
    /// Faces along the direction of travel, with world up as up.
    Quaternion GetRotationAtDistance(float distance) const;

private:
    struct Place {
        int segment;
        float t;
        int sample;  // table interval holding the place
    };

    void EnsureTable() const;
    Place Locate(float distance) const;
    Vector3 LocalPoint(int segment, float t) const;
    Vector3 LocalDerivative(int segment, float t) const;
    const Vector3& Control(int segment, int index) const;

    // The table, built from the points and flag it remembers.
    mutable bool built = false;
    mutable std::vector<Vector3> builtPoints;
    mutable bool builtClosed = false;
    mutable int segments = 0;
    mutable std::vector<float> cumulative;     // distance at each sample, from 0
    mutable std::vector<Vector3> samplePoints;  // local point at each sample
};

}  // namespace engine
