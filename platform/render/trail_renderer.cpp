/*
 * Records a moving object's path as timed points and turns them into ribbon vertices. Record drops
 * expired points, then may append one at the back, which keeps the list ordered by age;
 * WriteVertices relies on that order and adds the object's current position as the newest end.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"
#include "platform/render/enabled_list.h"

namespace engine {
namespace {

const bool registered = (RegisterType<TrailRenderer>("TrailRenderer")
                             .Field("time", &TrailRenderer::time)
                             .Field("startWidth", &TrailRenderer::startWidth)
                             .Field("endWidth", &TrailRenderer::endWidth)
                             .Field("startColor", &TrailRenderer::startColor)
                             .Field("endColor", &TrailRenderer::endColor)
                             .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
                             .Field("emitting", &TrailRenderer::emitting)
                             .Field("material", &TrailRenderer::material),
                         true);

}  // namespace

void TrailRenderer::OnEnable() {
    points.clear();
    EnabledList<TrailRenderer>::Add(this);
}

void TrailRenderer::OnDisable() { EnabledList<TrailRenderer>::Remove(this); }

void TrailRenderer::Record(double now) {
    // Points are in time order, so the first one still young enough ends the expired run. With
    // `time` 5 at now 12, a point from 6 goes and one from 7 stays; if none is young enough, the
    // whole list is erased.
    const auto expired = std::find_if(points.begin(), points.end(),
                                      [&](const Point& point) { return now - point.time <= time; });
    points.erase(points.begin(), expired);
    if (!emitting) return;
    const Vector3 here = transform().position();
    const float spacing = Mathf::Max(minVertexDistance, 0.0f);
    // Squared lengths save a square root. With a spacing of 0 a point is added on each call, even
    // at rest.
    if (points.empty() || (here - points.back().position).sqrMagnitude() >= spacing * spacing) {
        if (points.size() >= static_cast<std::size_t>(kPointLimit)) points.erase(points.begin());
        points.push_back({here, now});
    }
}

void TrailRenderer::WriteVertices(double now, std::vector<TrailVertex>& out) const {
    const Vector3 here = transform().position();
    // A ribbon needs two points; an object standing still has none to show.
    if (points.empty() || (points.size() == 1 && here == points.back().position)) return;
    // Keeps the division below defined when `time` is zero or negative.
    const float lasting = Mathf::Max(time, 1e-6f);
    auto vertexAt = [&](const Vector3& position, double born) {
        // With `time` 5, a point 2 seconds old gets t = 0.4, so widths 1 to 0 give 0.6.
        const float t = Mathf::Clamp01(static_cast<float>(now - born) / lasting);
        return TrailVertex{position, Mathf::LerpUnclamped(startWidth, endWidth, t),
                           Color::LerpUnclamped(startColor, endColor, t)};
    };
    for (const Point& point : points) out.push_back(vertexAt(point.position, point.time));
    // Joins the ribbon to the object between recorded points; skipped at the same spot to avoid a
    // zero-length segment.
    if (here != points.back().position) out.push_back(vertexAt(here, now));
}

}  // namespace engine
