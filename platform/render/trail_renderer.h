#pragma once
// A ribbon behind a moving object. Once a frame, after the late hooks, the
// render system has it record where its object is (a new point when the
// object moved at least minVertexDistance) and forget points older than
// `time` seconds (scaled time). Width and colour go from start (newest) to
// end (oldest) with a point's age over `time`.
//
// Enabling the trail starts it empty: a pooled object that is switched off,
// moved and switched on again gets no streak across the jump.
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/render/material.h"
#include "platform/render/render_frame.h"

namespace engine {

class TrailRenderer : public Component {
public:
    /// Points kept at most, whatever `time` says; the oldest go first.
    static constexpr int kPointLimit = 2000;

    /// Seconds a point lasts.
    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    float minVertexDistance = 0.1f;
    /// Off: no new points; the old ones still age out.
    bool emitting = true;
    /// nullptr: the default particle material.
    Ref<Material> material;

    void Clear() { points.clear(); }
    /// Recorded points, oldest first (the object's current position is not among them).
    int positionCount() const { return static_cast<int>(points.size()); }
    Vector3 GetPosition(int index) const { return points[static_cast<std::size_t>(index)].position; }

    /// Records the object's position at `now` (scaled seconds) and forgets
    /// expired points. Called by the render system once a frame.
    void Record(double now);
    /// Appends the ribbon, oldest first, ending at the object's position.
    /// Nothing when that makes fewer than two points.
    void WriteVertices(double now, std::vector<TrailVertex>& out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        double time = 0.0;
    };
    std::vector<Point> points;
};

}  // namespace engine
