#pragma once
// The UI as triangles: what the window's renderer draws over the 3D frame,
// built each frame from the UI model (canvases, images, texts). Built on
// the CPU with no graphics API, so it is tested headless.
//
// Positions are screen pixels of the game's screen (origin bottom-left,
// y up, as the input's pixels). Batches are drawn in order, each with one
// texture, alpha blended (non-premultiplied): colour = vertex colour times
// the texture sample; an Alpha8 texture gives (1, 1, 1, a), where a is the
// coverage, or for a distance-field atlas the edge found around 0.5.
#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector2.h"

namespace engine {

/// Pixels the UI samples: the glyph atlas (Alpha8) or the picture atlas
/// (Rgba8, with a white texel for solid shapes). `revision` changes
/// whenever the pixels do, so a renderer re-uploads only then.
struct UIAtlas {
    enum class Format { Alpha8, Rgba8 };
    Format format = Format::Rgba8;
    int width = 0;
    int height = 0;
    /// Alpha8 only: texels hold a signed distance to the shape's edge
    /// (0.5 on the edge, larger inside), sharp at any scale.
    bool distanceField = false;
    std::vector<std::uint8_t> pixels;  // row 0 is v = 0
    std::uint32_t revision = 0;
};

struct UIVertex {
    Vector2 position;  // screen pixels
    Vector2 uv;        // 0..1 across the batch's atlas
    Color color;
};

struct UIBatch {
    const UIAtlas* atlas = nullptr;  // never null
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, any winding
    std::vector<UIBatch> batches;

    /// Empties the lists and keeps their storage.
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

}  // namespace engine
