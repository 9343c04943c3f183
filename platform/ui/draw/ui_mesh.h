#pragma once
// The triangles of one UI element in its own local space (canvas units, y
// up), before they are placed on the screen: scratch storage that the draw
// list builder clears and refills for each element.
#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "platform/ui/draw/ui_draw_list.h"
#include "platform/ui/rect.h"

namespace engine {

/// The half-plane a * x + b * y + c >= 0.
struct ClipPlane {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    ClipPlane Flipped() const { return {-a, -b, -c}; }
};

class UIMesh {
public:
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Empties the mesh and keeps its storage.
    void Clear() {
        vertices.clear();
        indices.clear();
    }

    /// A rectangle; its corners take the corners of `uv` (bottom left to
    /// bottom left).
    void AddQuad(const Rect& area, const Rect& uv, const Color& color);
    /// A solid rectangle whose corners are quarter ellipses of radii
    /// `radius` (clamped to half the sides; half the size gives an
    /// ellipse). Its edge fades out over `feather` units just inside the
    /// outline (a pixel's worth, for anti-aliasing), so nothing is drawn
    /// outside `area`. Every vertex samples `uv`.
    void AddRoundedRect(const Rect& area, Vector2 radius, float feather, Vector2 uv, const Color& color);

    /// The parts of this mesh's triangles inside all `count` planes, into
    /// `out` (cleared first). Positions, UVs and colours are interpolated
    /// along cut edges, so a cut picture keeps its texture in place.
    void ClipTo(const ClipPlane* planes, int count, UIMesh& out) const;

    /// Adds another mesh's triangles.
    void Append(const UIMesh& other);
};

}  // namespace engine
