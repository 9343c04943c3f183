/*
 * Mixes shapes into a picture's RGBA bytes and measures how far a point lies from them. The
 * header's Fill asks a distance function about each pixel centre, turns the answer into coverage
 * and hands it to Blend, which reads the old colour through At and writes the mixture back. The
 * distance functions keep no state, so painters can combine their results before Fill sees them.
 */
#include "platform/ui/draw/picture_canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(Mathf::Clamp01(value) * 255.0f + 0.5f); }
}  // namespace

Color PictureCanvas::At(int x, int y) const {
    const std::uint8_t* texel = pixels + (static_cast<std::size_t>(y) * rowStride + x) * 4;
    return {texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f, texel[3] / 255.0f};
}

void PictureCanvas::Blend(int x, int y, const Color& color, float coverage) {
    std::uint8_t* texel = pixels + (static_cast<std::size_t>(y) * rowStride + x) * 4;
    const Color under = At(x, y);
    // "Over" with straight (not premultiplied) alpha.
    const float a = Mathf::Clamp01(color.a) * coverage;
    // Alpha 0.5 at full coverage over a texel of alpha 0.5 gives 0.75, made of 0.5 new and 0.25
    // old colour, hence the division by outA.
    const float outA = a + under.a * (1.0f - a);
    // With both layers transparent there is no colour to weigh, and the divisions below would be
    // by zero.
    if (outA <= 0.0f) return;
    const float keep = under.a * (1.0f - a);
    texel[0] = ToByte((color.r * a + under.r * keep) / outA);
    texel[1] = ToByte((color.g * a + under.g * keep) / outA);
    texel[2] = ToByte((color.b * a + under.b * keep) / outA);
    texel[3] = ToByte(outA);
}

float CircleDistance(Vector2 point, Vector2 centre, float radius) { return (point - centre).magnitude() - radius; }

float BoxDistance(Vector2 point, Vector2 centre, Vector2 half, float cornerRadius) {
    // A radius above the shorter half side is cut to it: half (10, 4) with radius 6 rounds by 4.
    const float r = std::min(cornerRadius, std::min(half.x, half.y));
    const float qx = std::fabs(point.x - centre.x) - half.x + r;
    const float qy = std::fabs(point.y - centre.y) - half.y + r;
    const Vector2 outside(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside.magnitude() + std::min(std::max(qx, qy), 0.0f) - r;
}

float SegmentDistance(Vector2 point, Vector2 a, Vector2 b, float halfWidth) {
    const Vector2 along = b - a;
    const float lengthSq = Vector2::Dot(along, along);
    // When both ends coincide, t stays 0 and the stroke becomes a circle round `a`.
    const float t = lengthSq > 0.0f ? Mathf::Clamp01(Vector2::Dot(point - a, along) / lengthSq) : 0.0f;
    return (point - (a + along * t)).magnitude() - halfWidth;
}

float PolygonDistance(Vector2 point, const Vector2* corners, int count) {
    // Distance to the nearest edge, negative when a ray crosses an odd
    // number of edges.
    float nearestSq = Mathf::Infinity;
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const Vector2 edge = corners[j] - corners[i];
        const Vector2 toPoint = point - corners[i];
        const float lengthSq = Vector2::Dot(edge, edge);
        const float t = lengthSq > 0.0f ? Mathf::Clamp01(Vector2::Dot(toPoint, edge) / lengthSq) : 0.0f;
        nearestSq = std::min(nearestSq, (toPoint - edge * t).sqrMagnitude());
        const bool aboveI = corners[i].y > point.y;
        const bool aboveJ = corners[j].y > point.y;
        // A corner level with the point counts as not above, so two edges meeting there are not
        // both counted by mistake. The test also keeps the divisor from being zero.
        if (aboveI != aboveJ &&
            point.x < corners[i].x + (point.y - corners[i].y) * edge.x / (corners[j].y - corners[i].y))
            inside = !inside;
    }
    const float distance = std::sqrt(nearestSq);
    return inside ? -distance : distance;
}

}  // namespace engine
