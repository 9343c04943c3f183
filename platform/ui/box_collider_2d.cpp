/*
 * Builds the collider's box in local units, from the element's rectangle or the stored size, and
 * carries its corners into world space through the object's Transform.
 */
#include "platform/ui/box_collider_2d.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace engine {

const bool BoxCollider2D::registered = (RegisterType<BoxCollider2D>("BoxCollider2D")
                                            .Base<Collider2D>()
                                            .Field("fitRect", &BoxCollider2D::fitToRect)
                                            .Field("size", &BoxCollider2D::boxSize)
                                            .Field("offset", &BoxCollider2D::boxOffset),
                                        true);

// Corners go round the edge from (xMin, yMin) to (xMax, yMin), (xMax, yMax) and (xMin, yMax), so
// neighbours in the array share a side. World z is dropped.
void BoxCollider2D::GetWorldQuad(Vector2 (&corners)[4]) const {
    Rect box(-boxSize.x * 0.5f, -boxSize.y * 0.5f, boxSize.x, boxSize.y);
    if (fitToRect)
        if (RectTransform* element = GetComponent<RectTransform>()) box = element->rect();
    // Shifting before TransformPoint makes the offset turn and scale with the object; an offset of
    // (10, 0) under scale 2 moves the box 20 world units.
    box.x += boxOffset.x;
    box.y += boxOffset.y;
    const Transform& transform = gameObject().transform();
    const Vector3 points[4] = {transform.TransformPoint(Vector3(box.xMin(), box.yMin(), 0.0f)),
                               transform.TransformPoint(Vector3(box.xMax(), box.yMin(), 0.0f)),
                               transform.TransformPoint(Vector3(box.xMax(), box.yMax(), 0.0f)),
                               transform.TransformPoint(Vector3(box.xMin(), box.yMax(), 0.0f))};
    for (int i = 0; i < 4; ++i) corners[i] = Vector2(points[i].x, points[i].y);
}

}  // namespace engine
