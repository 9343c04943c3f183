#pragma once
// Turns the UI model into a draw list once per frame: world-space canvases
// first (seen through the view the caller gives, farthest first, no depth
// test), then
// the enabled root overlay canvases from the bottom-most up. Inside a canvas
// the graphics go in hierarchy order: a parent before its children, siblings
// in order. Only graphics that are active and enabled, sit on a
// RectTransform and have some alpha are drawn.
//
// Images draw their sprite's shape (panel, rounded panel, ellipse, generated
// picture) tinted by the sprite's colour times the image's draw colour, and
// cut to their fill. Texts are laid out from their colour runs. The builder
// keeps its scratch storage, so a frame like the last allocates nothing.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/matrix4x4.h"
#include "platform/ui/draw/font_atlas.h"
#include "platform/ui/draw/picture_atlas.h"
#include "platform/ui/draw/text_layout.h"
#include "platform/ui/draw/ui_draw_list.h"
#include "platform/ui/draw/ui_mesh.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Image;
class Text;

/// How world-space canvases are seen: the view and projection of the camera
/// that shows them (the main camera in the game).
struct CanvasView {
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
};

class UIDrawListBuilder {
public:
    explicit UIDrawListBuilder(const std::string& fontPath = FontAtlas::kDefaultPath);

    /// Fills `out` (cleared first) for a screen of that many pixels.
    /// World-space canvases are drawn only when a `view` is given.
    void Build(int screenWidth, int screenHeight, UIDrawList& out, const CanvasView* view = nullptr);

    FontAtlas& font() { return glyphs; }
    PictureAtlas& pictures() { return pictureAtlas; }

private:
    void DrawTree(GameObject& object);
    void DrawGraphic(Graphic& graphic);
    void DrawImage(const Image& image, const Rect& area, float feather);
    void DrawText(const Text& text, const Rect& area);
    /// Adds `mesh` (local units) through `toScreen` with `atlas`; a mesh
    /// that reaches behind the camera is dropped.
    void Emit(const UIMesh& mesh, const UIAtlas& atlas);

    FontAtlas glyphs;
    PictureAtlas pictureAtlas;
    TextLayout layout;

    // Per frame and per element; storage kept.
    UIDrawList* target = nullptr;
    Matrix4x4 canvasToScreen;  // world-space canvases: world to screen pixels, homogeneous
    bool perspective = false;  // drawing a world-space canvas: divide by w, check the near plane
    Matrix4x4 toScreen;        // the current element's local space to screen pixels
    std::vector<Canvas*> canvases;
    std::vector<std::pair<float, Canvas*>> byDistance;
    UIMesh mesh;
    UIMesh clipped;
    UIMesh pieces;
};

}  // namespace engine
