/*
 * Keeps the list of enabled graphics and answers what colour a graphic draws with and whether a
 * screen point hits it. Enabling appends to one shared list and remembers the slot in
 * enabledIndex; disabling uses that slot to leave without a search. Hit tests go through the
 * RectTransform on the same object, which is looked up on demand and then kept.
 */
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

namespace {
std::vector<Ref<Graphic>>& Enabled() {
    static std::vector<Ref<Graphic>> list;
    return list;
}
}  // namespace

// This is the live list, so enabling or disabling a graphic while looping over it changes it
// underfoot.
const std::vector<Ref<Graphic>>& Graphic::EnabledGraphics() { return Enabled(); }

void Graphic::OnEnable() {
    enabledIndex = static_cast<int>(Enabled().size());
    Enabled().push_back(Ref<Graphic>(this));
}

void Graphic::OnDisable() {
    auto& list = Enabled();
    if (enabledIndex < 0 || enabledIndex >= static_cast<int>(list.size()) || list[enabledIndex].Get() != this) return;
    // Swap with the last: the order does not matter, the cost does.
    list[enabledIndex] = list.back();
    // With slots 0 to 3 and slot 1 leaving, the graphic from slot 3 is told it now sits at 1. When
    // the last one leaves, `moved` is this graphic itself, so enabledIndex may only be reset
    // afterwards.
    if (Graphic* moved = list[enabledIndex].Get()) moved->enabledIndex = enabledIndex;
    list.pop_back();
    enabledIndex = -1;
}

void Graphic::SetColor(const Color& value) {
    colorValue = value;
    ColorChanged();
}

RectTransform* Graphic::rectTransform() const {
    if (!element) element.Reset(GetComponent<RectTransform>());
    return element.Get();
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Color Graphic::drawColor() const {
    Color tint = colorValue;
    tint.a *= CanvasGroup::InheritedAlpha(gameObject());
    return tint;
}

bool Graphic::Raycast(const Vector2& screenPoint) const {
    if (!raycastTargetValue || !isActiveAndEnabled()) return false;
    RectTransform* area = rectTransform();
    return area && area->RectangleContainsScreenPoint(screenPoint);
}

}  // namespace engine
