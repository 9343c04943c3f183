#pragma once
// What a picture painter paints on: RGBA pixels (not premultiplied), row 0
// at the bottom and y up, like the UI. Shapes are given as signed distances
// in pixels (negative inside), which gives every edge the same one-pixel
// anti-aliasing and lets painters combine shapes with min (union), max
// (intersection) and negation (cut-out).
#include <cstdint>

#include "platform/core/color.h"
#include "platform/core/vector2.h"

namespace engine {

class PictureCanvas {
public:
    /// `rgba` holds `height` rows of `stride` pixels.
    PictureCanvas(int width, int height, std::uint8_t* rgba, int stride)
        : canvasWidth(width), canvasHeight(height), pixels(rgba), rowStride(stride) {}

    int width() const { return canvasWidth; }
    int height() const { return canvasHeight; }
    /// The middle and the shorter side, which painters scale their shapes by.
    Vector2 centre() const { return {canvasWidth * 0.5f, canvasHeight * 0.5f}; }
    float side() const { return static_cast<float>(canvasWidth < canvasHeight ? canvasWidth : canvasHeight); }

    /// Paints `color` over the picture where `distance(point)` < 0, point
    /// being a pixel's centre.
    template <class Distance>
    void Fill(const Color& color, Distance distance) {
        for (int y = 0; y < canvasHeight; ++y)
            for (int x = 0; x < canvasWidth; ++x) {
                const float d = distance(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
                const float coverage = d <= -0.5f ? 1.0f : d >= 0.5f ? 0.0f : 0.5f - d;
                if (coverage > 0.0f) Blend(x, y, color, coverage);
            }
    }

    /// The colour at a pixel (for tests and for painters that look back).
    Color At(int x, int y) const;

private:
    void Blend(int x, int y, const Color& color, float coverage);

    int canvasWidth;
    int canvasHeight;
    std::uint8_t* pixels;
    int rowStride;
};

// Signed distances of simple shapes, pixels, negative inside.
float CircleDistance(Vector2 point, Vector2 centre, float radius);
/// A box of half size `half`, its corners rounded by `cornerRadius`.
float BoxDistance(Vector2 point, Vector2 centre, Vector2 half, float cornerRadius = 0.0f);
/// A stroke from `a` to `b` with round ends.
float SegmentDistance(Vector2 point, Vector2 a, Vector2 b, float halfWidth);
/// Any simple polygon, convex or not, corners in either order.
float PolygonDistance(Vector2 point, const Vector2* corners, int count);

}  // namespace engine
