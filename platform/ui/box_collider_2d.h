#pragma once
// A rectangular 2D trigger volume. By default it is the element's own
// rectangle; with fitRect off it is a box of `size` around the pivot, in
// local units (also used when the object has no RectTransform). `offset`
// moves either (local units). The shape turns and scales with the object's
// Transform.
#include "platform/core/vector2.h"
#include "platform/ui/collider_2d.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    bool fitRect() const { return fitToRect; }
    void SetFitRect(bool value) { fitToRect = value; }
    Vector2 size() const { return boxSize; }
    void SetSize(const Vector2& value) { boxSize = value; }
    Vector2 offset() const { return boxOffset; }
    void SetOffset(const Vector2& value) { boxOffset = value; }

    void GetWorldQuad(Vector2 (&corners)[4]) const override;

private:
    static const bool registered;

    bool fitToRect = true;
    Vector2 boxSize{100.0f, 100.0f};
    Vector2 boxOffset;
};

}  // namespace engine
