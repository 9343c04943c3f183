#pragma once
// A UI element's rectangle. An object that carries a RectTransform is a UI
// element: the RectTransform places the object's Transform (local x and y;
// z, rotation and scale stay the Transform's own) from its anchors, pivot,
// anchored position and size, relative to the parent element's rectangle.
//
// Layout math, per axis, with the parent's local rectangle P (relative to
// the parent's pivot):
//   size          = P.size * (anchorMax - anchorMin) + sizeDelta
//   anchor point  = P.min + P.size * lerp(anchorMin, anchorMax, pivot)
//   local pos     = anchor point + anchoredPosition
//   rect()        = (-size * pivot, size)
// An element whose parent is no UI element lays out against an empty
// rectangle at the origin (size = sizeDelta, local pos = anchoredPosition).
// The root of a screen-space canvas is placed by its Canvas instead.
//
// Layout runs at once whenever a setter changes the shape, and spreads to
// the children whose parent rectangle changed. Code that moves the Transform
// directly (a local position written by game code) moves the anchored
// position by the same amount; a change of parent is taken as the new place.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/ui/rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return anchorMinValue; }
    void SetAnchorMin(const Vector2& value);
    Vector2 anchorMax() const { return anchorMaxValue; }
    void SetAnchorMax(const Vector2& value);
    /// The point the element is placed by and turns and scales around, 0..1 of its size.
    Vector2 pivot() const { return pivotValue; }
    void SetPivot(const Vector2& value);
    /// The pivot's offset from the anchor point, in the parent's units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    /// Size beyond the span of the anchors; the size itself for point anchors.
    Vector2 sizeDelta() const { return sizeDeltaValue; }
    void SetSizeDelta(const Vector2& value);

    /// The element's rectangle in its own local space, relative to the pivot.
    Rect rect() const;
    /// The parent object's RectTransform; nullptr when the parent is no UI element.
    RectTransform* parentRectTransform() const;
    /// The outermost canvas above (or on) this element; nullptr when none.
    Canvas* rootCanvas() const;

    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    /// The bounding box of the world corners in x and y. For elements of a
    /// screen-space canvas world space is screen pixels, so this is the
    /// element's place on the screen.
    Rect GetScreenRect() const;
    /// Whether the screen point (pixels) falls on the element (turns and
    /// scales included; edges count as inside).
    bool RectangleContainsScreenPoint(const Vector2& screenPoint) const;
    /// The element-local point under a screen point: the line through the
    /// point along the view axis meets the element's plane there. False when
    /// the element is seen edge-on.
    bool ScreenPointToLocalPointInRectangle(const Vector2& screenPoint, Vector2& localPoint) const;

    /// Lays the element out now against its parent's current rectangle.
    void ForceUpdateRectTransforms();

    void Awake() override;

private:
    static const bool registered;

    void EnsureLaidOut() const;
    /// Takes over moves of the Transform made behind the element's back.
    void Sync() const;
    /// Writes the Transform from the fields; lays the children out when the
    /// rectangle changed.
    void Layout() const;
    Vector2 ParentSize() const;
    Vector2 AnchorPoint() const;
    Vector2 Size() const;
    std::uint32_t ParentId() const;

    Vector2 anchorMinValue{0.5f, 0.5f};
    Vector2 anchorMaxValue{0.5f, 0.5f};
    Vector2 pivotValue{0.5f, 0.5f};
    mutable Vector2 anchoredPositionValue;
    Vector2 sizeDeltaValue{100.0f, 100.0f};

    // Layout state: what the last layout wrote and against which parent.
    mutable bool laidOut = false;
    mutable std::uint32_t laidOutParent = 0;  // instance id of the parent object, 0 for none
    mutable Ref<RectTransform> parentElement;  // that parent's RectTransform, if it had one
    mutable Vector2 writtenLocal;
    mutable Rect laidOutRect;
};

}  // namespace engine
