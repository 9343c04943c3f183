/*
 * Builds and reworks indexed triangle lists for UI shapes: plain quads, rounded rectangles with a
 * soft rim, copies cut by half-planes, and joined meshes. The shared state is the mesh's two
 * vectors. Adding a shape appends to both and offsets the new indices by the vertex count found on
 * entry, so several shapes can pile up in one mesh. Clipping instead reads one mesh and rebuilds
 * another, taking each three consecutive indices as one triangle.
 */
#include "platform/ui/draw/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

UIVertex Lerp(const UIVertex& from, const UIVertex& to, float t) {
    return {Vector2::LerpUnclamped(from.position, to.position, t), Vector2::LerpUnclamped(from.uv, to.uv, t),
            Color::LerpUnclamped(from.color, to.color, t)};
}

float Side(const ClipPlane& plane, const Vector2& point) { return plane.a * point.x + plane.b * point.y + plane.c; }

/// Quarter-ellipse steps for a corner of `radiusInFeathers` pixels: chords
/// stay within a quarter pixel of the curve.
int CornerSteps(float radiusInFeathers) {
    if (radiusInFeathers <= 0.5f) return 1;
    // A chord spanning angle s strays from an arc of radius r by r * (1 - cos(s / 2)); solving
    // that for 0.25 gives this step. For r = 20 the step is about 0.317 radians, so a quarter turn
    // needs 4.96 chords, rounded up to 5.
    const float step = 2.0f * std::acos(1.0f - 0.25f / std::max(radiusInFeathers, 0.25f));
    return std::clamp(static_cast<int>(std::ceil(Mathf::PI * 0.5f / step)), 1, 32);  // see kMaxSteps
}

}  // namespace

void UIMesh::AddQuad(const Rect& area, const Rect& uv, const Color& color) {
    // Taken before the pushes, so the indices stay right in a mesh that already has content: with
    // 4 vertices present the new triangles are 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{area.xMin(), area.yMin()}, {uv.xMin(), uv.yMin()}, color});
    vertices.push_back({{area.xMin(), area.yMax()}, {uv.xMin(), uv.yMax()}, color});
    vertices.push_back({{area.xMax(), area.yMax()}, {uv.xMax(), uv.yMax()}, color});
    vertices.push_back({{area.xMax(), area.yMin()}, {uv.xMax(), uv.yMin()}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void UIMesh::AddRoundedRect(const Rect& area, Vector2 radius, float feather, Vector2 uv, const Color& color) {
    if (area.width <= 0.0f || area.height <= 0.0f) return;
    const float rx = Mathf::Clamp(radius.x, 0.0f, area.width * 0.5f);
    const float ry = Mathf::Clamp(radius.y, 0.0f, area.height * 0.5f);
    // Half the shorter side is the most the rim can take without turning the inner box inside out.
    // A 100 x 20 area with a feather of 15 gets a fade of 10 and an inner box of 80 x 0.
    const float fade = Mathf::Clamp(feather, 0.0f, std::min(area.width, area.height) * 0.5f);
    const bool round = rx > 0.0f && ry > 0.0f;
    const int steps = round ? CornerSteps(std::max(rx, ry) / std::max(feather, 1e-6f)) : 0;
    const int ringSize = 4 * (steps + 1);

    // The solid part is the same shape shrunk by the fade, so its corners
    // run parallel to the outline's.
    const Rect inner(area.x + fade, area.y + fade, area.width - 2.0f * fade, area.height - 2.0f * fade);
    const float irx = std::max(rx - fade, 0.0f);
    const float iry = std::max(ry - fade, 0.0f);
    // Only alpha drops to zero; keeping the RGB stops the rim from drifting towards another colour
    // as it fades.
    Color clear = color;
    clear.a = 0.0f;

    // One quarter turn of unit directions, turned for each corner.
    constexpr int kMaxSteps = 32;
    // Steps 0 and `steps` are both stored, hence the extra slot. The upper clamp in CornerSteps
    // must not exceed kMaxSteps, or the loop would write past the array.
    Vector2 quarter[kMaxSteps + 1];
    for (int step = 0; step <= steps; ++step) {
        const float angle = steps > 0 ? static_cast<float>(step) / steps * Mathf::PI * 0.5f : 0.0f;
        quarter[step] = Vector2(std::cos(angle), std::sin(angle));
    }

    // Sized once and written in place: this runs for every panel every frame.
    const bool soft = fade > 0.0f;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // One centre plus one or two rings. With steps = 4 a ring has 20 vertices, so a soft shape
    // takes 41 vertices and, below, 180 indices.
    vertices.resize(vertices.size() + 1 + static_cast<std::size_t>(ringSize) * (soft ? 2 : 1));
    // Fetched after the resize, which may move the storage.
    UIVertex* vertex = vertices.data() + base;
    *vertex++ = {area.center(), uv, color};
    // Both rings go through the same corners and steps, so vertex i of one lies opposite vertex i
    // of the other. The index loop below depends on that pairing.
    auto addRing = [&](const Rect& box, float ex, float ey, const Color& tint) {
        // Corners counter-clockwise from the top right, each a quarter turn.
        const Vector2 centres[4] = {{box.xMax() - ex, box.yMax() - ey},
                                    {box.xMin() + ex, box.yMax() - ey},
                                    {box.xMin() + ex, box.yMin() + ey},
                                    {box.xMax() - ex, box.yMin() + ey}};
        for (int corner = 0; corner < 4; ++corner)
            for (int step = 0; step <= steps; ++step) {
                const Vector2 d = quarter[step];
                // (cos, sin) of the angle plus `corner` quarter turns.
                const Vector2 turned = corner == 0   ? d
                                       : corner == 1 ? Vector2(-d.y, d.x)
                                       : corner == 2 ? Vector2(-d.x, -d.y)
                                                     : Vector2(d.y, -d.x);
                *vertex++ = {centres[corner] + Vector2(turned.x * ex, turned.y * ey), uv, tint};
            }
    };
    addRing(inner, irx, iry, color);
    if (soft) addRing(area, rx, ry, clear);

    const std::size_t firstIndex = indices.size();
    indices.resize(firstIndex + static_cast<std::size_t>(ringSize) * (soft ? 9 : 3));
    std::uint32_t* index = indices.data() + firstIndex;
    const std::uint32_t innerStart = base + 1;
    const std::uint32_t outerStart = innerStart + static_cast<std::uint32_t>(ringSize);
    for (int i = 0; i < ringSize; ++i) {
        const auto at = static_cast<std::uint32_t>(i);
        // The modulo joins the last ring vertex to the first and closes the shape.
        const auto next = static_cast<std::uint32_t>((i + 1) % ringSize);
        *index++ = base;
        *index++ = innerStart + at;
        *index++ = innerStart + next;
        if (!soft) continue;
        // Two triangles fill the strip between the rings for this step; the fan triangle above
        // covers the solid part.
        const std::uint32_t ring[6] = {innerStart + at,   outerStart + at,   outerStart + next,
                                       innerStart + at,   outerStart + next, innerStart + next};
        index = std::copy(ring, ring + 6, index);
    }
}

void UIMesh::ClipTo(const ClipPlane* planes, int count, UIMesh& out) const {
    // `out` has to be a different mesh, since this would otherwise empty the triangles about to be
    // read.
    out.Clear();
    // A triangle cut by n planes has at most 3 + n corners.
    constexpr int kMaxPlanes = 8;
    constexpr int kMaxCorners = 3 + kMaxPlanes;
    count = std::min(count, kMaxPlanes);
    UIVertex polygon[kMaxCorners], cut[kMaxCorners];
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        int corners = 3;
        for (int k = 0; k < 3; ++k) polygon[k] = vertices[indices[t + static_cast<std::size_t>(k)]];
        // Each plane trims the polygon left by the one before it. A convex polygon crosses a line
        // at most twice, so a cut adds at most one corner.
        for (int p = 0; p < count && corners > 0; ++p) {
            int kept = 0;
            for (int k = 0; k < corners; ++k) {
                const UIVertex& from = polygon[k];
                const UIVertex& to = polygon[(k + 1) % corners];
                const float sideFrom = Side(planes[p], from.position);
                const float sideTo = Side(planes[p], to.position);
                if (sideFrom >= 0.0f) cut[kept++] = from;
                // The edge changes sides, so the two distances differ and the division is never by
                // zero. With sideFrom = 3 and sideTo = -1 the cut lies at t = 0.75.
                if ((sideFrom >= 0.0f) != (sideTo >= 0.0f))
                    cut[kept++] = Lerp(from, to, sideFrom / (sideFrom - sideTo));
            }
            corners = kept;
            std::copy(cut, cut + kept, polygon);
        }
        if (corners < 3) continue;
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), polygon, polygon + corners);
        // The clipped polygon is still convex, so a fan from its first corner covers it: 5 corners
        // give 3 triangles.
        for (int k = 1; k + 1 < corners; ++k)
            out.indices.insert(out.indices.end(),
                               {base, base + static_cast<std::uint32_t>(k), base + static_cast<std::uint32_t>(k + 1)});
    }
}

// `other` must not be this mesh, because its vectors are read while these grow.
void UIMesh::Append(const UIMesh& other) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint32_t index : other.indices) indices.push_back(base + index);
}

}  // namespace engine
