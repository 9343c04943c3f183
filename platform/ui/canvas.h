#pragma once
// The root of a UI tree. A screen-space overlay canvas (the default) covers
// the screen: its root element is sized to the screen in canvas units and
// scaled by scaleFactor(), so world space under it is screen pixels. With
// ScaleWithScreenSize the canvas is laid out for the reference resolution
// (1080 x 1920) and scaled to the screen, matching its width (match 0), its
// height (match 1) or a blend in between (on a log scale, so 0.5 is the
// geometric mean).
//
// Overlay canvases draw and take the pointer in sortingOrder order (higher
// on top); canvases of equal order stack in the order they were enabled,
// later on top. A canvas under another canvas is laid out as an ordinary
// element of its parent and shares the root's order. World-space canvases
// are placed by their own Transform; they are drawn in the 3D scene and
// take no pointer input.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Component {
public:
    RenderMode renderMode() const { return mode; }
    void SetRenderMode(RenderMode value);
    int sortingOrder() const;
    void SetSortingOrder(int value) { order = value; }
    ScaleMode scaleMode() const { return scaling; }
    void SetScaleMode(ScaleMode value);
    Vector2 referenceResolution() const { return reference; }
    void SetReferenceResolution(const Vector2& value);
    /// 0 matches the width, 1 the height; clamped to 0..1.
    float matchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value);
    /// The scale used with ConstantPixelSize.
    void SetConstantScaleFactor(float value);

    /// Screen pixels per canvas unit; the root canvas's for nested canvases.
    /// 1 for world-space canvases.
    float scaleFactor() const;
    /// True when no canvas sits above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    /// True when this canvas places its root element over the screen.
    bool drivesScreen() const { return mode == RenderMode::ScreenSpaceOverlay && isRootCanvas(); }

    /// Lays the canvas out again when the screen size differs from the one it
    /// was laid out for (the UI system calls this once per frame).
    void RefreshForScreen();
    /// Enabled root overlay canvases, topmost first; `out` is cleared first.
    static void CollectOverlayRoots(std::vector<Canvas*>& out);
    /// Enabled root world-space canvases, in the order they were enabled;
    /// `out` is cleared first.
    static void CollectWorldSpaceRoots(std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static const bool registered;
    void Relayout();

    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    int order = 0;
    ScaleMode scaling = ScaleMode::ScaleWithScreenSize;
    Vector2 reference{1080.0f, 1920.0f};
    float match = 0.0f;
    float constantScale = 1.0f;

    std::uint64_t enabledOrder = 0;  // stacking among canvases of equal order
    int laidOutWidth = 0;
    int laidOutHeight = 0;
};

}  // namespace engine
