#include "platform/ui/draw/ui_draw_list_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

/// Keeps the counter-clockwise side of the ray from the middle of `area` at
/// `degrees`, measured in the rectangle's own square space (so 45 degrees
/// reaches its corner, as fills expect).
ClipPlane LeftOfRay(const Rect& area, float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const float s = std::sin(radians), c = std::cos(radians);
    const Vector2 middle = area.center();
    const float hw = area.width * 0.5f, hh = area.height * 0.5f;
    return {-s / hw, c / hh, s * middle.x / hw - c * middle.y / hh};
}

/// Clip space to screen pixels (origin bottom left).
Matrix4x4 ViewportMatrix(int width, int height) {
    Matrix4x4 m;
    m(0, 0) = 0.5f * static_cast<float>(width);
    m(0, 3) = 0.5f * static_cast<float>(width);
    m(1, 1) = 0.5f * static_cast<float>(height);
    m(1, 3) = 0.5f * static_cast<float>(height);
    return m;
}

/// Where a local point lands, in pixels; false when it is behind the eye.
bool ToPixels(const Matrix4x4& m, const Vector2& local, Vector2& pixels) {
    const float w = m(3, 0) * local.x + m(3, 1) * local.y + m(3, 3);
    if (w <= 1e-6f) return false;
    pixels =
        Vector2(m(0, 0) * local.x + m(0, 1) * local.y + m(0, 3), m(1, 0) * local.x + m(1, 1) * local.y + m(1, 3)) / w;
    return true;
}

}  // namespace

UIDrawListBuilder::UIDrawListBuilder(const std::string& fontPath) : glyphs(fontPath) {}

void UIDrawListBuilder::Build(int screenWidth, int screenHeight, UIDrawList& out, const CanvasView* view) {
    out.Clear();
    target = &out;

    // World-space canvases, under the overlays, farthest first.
    Canvas::CollectWorldSpaceRoots(canvases);
    if (view && !canvases.empty()) {
        const Matrix4x4& worldToView = view->worldToCamera;
        canvasToScreen = ViewportMatrix(screenWidth, screenHeight) * view->projection * worldToView;
        byDistance.clear();
        for (Canvas* canvas : canvases)
            byDistance.emplace_back(worldToView.MultiplyPoint3x4(canvas->transform().position()).z, canvas);
        std::stable_sort(byDistance.begin(), byDistance.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        perspective = true;
        for (const auto& entry : byDistance) DrawTree(entry.second->gameObject());
    }

    // Overlays: world space under them is screen pixels already.
    perspective = false;
    Canvas::CollectOverlayRoots(canvases);
    for (auto at = canvases.rbegin(); at != canvases.rend(); ++at) DrawTree((*at)->gameObject());
    target = nullptr;
}

void UIDrawListBuilder::DrawTree(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    if (Graphic* graphic = object.GetComponent<Graphic>(); graphic && graphic->enabled()) DrawGraphic(*graphic);
    for (const auto& child : object.children()) DrawTree(*child);
}

void UIDrawListBuilder::DrawGraphic(Graphic& graphic) {
    const RectTransform* element = graphic.rectTransform();
    if (!element) return;
    const Rect area = element->rect();
    const Matrix4x4& toWorld = graphic.transform().localToWorldMatrix();
    toScreen = perspective ? canvasToScreen * toWorld : toWorld;
    if (auto* text = dynamic_cast<const Text*>(&graphic)) {
        DrawText(*text, area);
        return;
    }
    auto* image = dynamic_cast<const Image*>(&graphic);
    if (!image || area.width <= 0.0f || area.height <= 0.0f) return;
    // A pixel in local units, for the anti-aliased edges.
    Vector2 corner, right, up;
    float pixels = 0.0f;
    if (ToPixels(toScreen, area.min(), corner) && ToPixels(toScreen, Vector2(area.xMax(), area.yMin()), right) &&
        ToPixels(toScreen, Vector2(area.xMin(), area.yMax()), up))
        pixels = std::max((right - corner).magnitude() / area.width, (up - corner).magnitude() / area.height);
    DrawImage(*image, area, pixels > 1e-6f ? 1.0f / pixels : 0.0f);
}

void UIDrawListBuilder::DrawImage(const Image& image, const Rect& area, float feather) {
    const Sprite* sprite = image.sprite();
    Color color = image.drawColor();
    if (sprite) color = color * sprite->color;
    if (color.a <= 0.0f) return;
    const bool filled = image.type() == ImageType::Filled;
    if (filled && image.fillAmount() <= 0.0f) return;

    mesh.Clear();
    const Vector2 white = pictureAtlas.whiteUV();
    const Rect solid(white.x, white.y, 0.0f, 0.0f);
    if (!sprite || (sprite->shape == SpriteShape::Panel && sprite->cornerRadius <= 0.0f)) {
        mesh.AddQuad(area, solid, color);
    } else if (sprite->shape == SpriteShape::Panel) {
        const float radius = std::min(sprite->cornerRadius, std::min(area.width, area.height) * 0.5f);
        mesh.AddRoundedRect(area, Vector2(radius, radius), feather, white, color);
    } else if (sprite->shape == SpriteShape::Ellipse) {
        mesh.AddRoundedRect(area, area.size() * 0.5f, feather, white, color);
    } else {
        // Painted at the sprite's own size, not the drawn one, so a size
        // that is animated does not paint a picture per frame.
        Rect uv;
        const bool found = pictureAtlas.Find(sprite->generator, static_cast<int>(std::lround(sprite->size.x)),
                                             static_cast<int>(std::lround(sprite->size.y)), sprite->displayName(), uv);
        mesh.AddQuad(area, found ? uv : solid, color);
    }

    if (!filled || image.fillAmount() >= 1.0f) {
        Emit(mesh, pictureAtlas.atlas());
        return;
    }
    if (image.fillMethod() != FillMethod::Radial360) {
        const Rect shown = image.FilledRect(area);
        const ClipPlane box[4] = {{1.0f, 0.0f, -shown.xMin()},
                                  {-1.0f, 0.0f, shown.xMax()},
                                  {0.0f, 1.0f, -shown.yMin()},
                                  {0.0f, -1.0f, shown.yMax()}};
        mesh.ClipTo(box, 4, clipped);
        Emit(clipped, pictureAtlas.atlas());
        return;
    }
    // A pie: one wedge up to half a turn, two beyond. The seam between them
    // is cut first on both sides, from the same edges, so they meet exactly.
    float start = 0.0f, sweep = 0.0f;
    image.RadialFill(start, sweep);
    const float from = sweep >= 0.0f ? start : start + sweep;
    const float to = from + std::fabs(sweep);
    if (to - from <= 180.0f) {
        const ClipPlane wedge[2] = {LeftOfRay(area, from), LeftOfRay(area, to).Flipped()};
        mesh.ClipTo(wedge, 2, clipped);
    } else {
        const ClipPlane seam = LeftOfRay(area, from + 180.0f);
        const ClipPlane first[2] = {seam.Flipped(), LeftOfRay(area, from)};
        const ClipPlane second[2] = {seam, LeftOfRay(area, to).Flipped()};
        mesh.ClipTo(first, 2, clipped);
        mesh.ClipTo(second, 2, pieces);
        clipped.Append(pieces);
    }
    Emit(clipped, pictureAtlas.atlas());
}

void UIDrawListBuilder::DrawText(const Text& text, const Rect& area) {
    const float groupAlpha = CanvasGroup::InheritedAlpha(text.gameObject());
    if (text.color().a * groupAlpha <= 0.0f || !glyphs.loaded()) return;
    mesh.Clear();
    layout.Layout(glyphs, text.runs(), static_cast<float>(text.fontSize()), text.alignment(), area, groupAlpha, mesh);
    Emit(mesh, glyphs.atlas());
}

void UIDrawListBuilder::Emit(const UIMesh& local, const UIAtlas& atlas) {
    if (local.indices.empty()) return;
    std::vector<UIVertex>& vertices = target->vertices;
    const std::size_t base = vertices.size();
    vertices.resize(base + local.vertices.size());
    UIVertex* out = vertices.data() + base;
    const Matrix4x4& m = toScreen;
    for (const UIVertex& vertex : local.vertices) {
        const float x = vertex.position.x, y = vertex.position.y;
        Vector2 at(m(0, 0) * x + m(0, 1) * y + m(0, 3), m(1, 0) * x + m(1, 1) * y + m(1, 3));
        if (perspective) {
            const float w = m(3, 0) * x + m(3, 1) * y + m(3, 3);
            const float z = m(2, 0) * x + m(2, 1) * y + m(2, 3);
            // Nothing clips triangles against the near plane: a mesh that
            // reaches behind it is left out.
            if (w <= 1e-6f || z < -w) {
                vertices.resize(base);
                return;
            }
            at = at / w;
        }
        // Overlays map the plane affinely: w is 1.
        *out++ = {at, vertex.uv, vertex.color};
    }
    std::vector<std::uint32_t>& indices = target->indices;
    const std::size_t start = indices.size();
    indices.resize(start + local.indices.size());
    std::uint32_t* index = indices.data() + start;
    for (std::uint32_t from : local.indices) *index++ = static_cast<std::uint32_t>(base) + from;
    // Neighbours that share an atlas are one batch: one draw call.
    std::vector<UIBatch>& batches = target->batches;
    if (!batches.empty() && batches.back().atlas == &atlas)
        batches.back().indexCount += static_cast<std::uint32_t>(local.indices.size());
    else
        batches.push_back(
            {&atlas, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(local.indices.size())});
}

}  // namespace engine
