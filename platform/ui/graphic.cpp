#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {

const bool Graphic::registered = (RegisterType<Graphic>("Graphic")
                                      .Field("color", &Graphic::colorValue)
                                      .Field("raycastTarget", &Graphic::raycastTargetValue),
                                  true);

void Graphic::SetColor(const Color& value) {
    colorValue = value;
    ColorChanged();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Color Graphic::drawColor() const {
    Color tint = colorValue;
    tint.a *= CanvasGroup::InheritedAlpha(gameObject());
    return tint;
}

bool Graphic::Raycast(const Vector2& screenPoint) const {
    if (!raycastTargetValue || !isActiveAndEnabled()) return false;
    RectTransform* element = rectTransform();
    return element && element->RectangleContainsScreenPoint(screenPoint);
}

}  // namespace engine
