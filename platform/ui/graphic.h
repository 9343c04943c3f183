#pragma once
// Base of the UI elements that draw something (Text, Image): their colour
// and whether they take the pointer. A graphic needs a RectTransform on its
// object to be drawn or hit; an object carries at most one graphic.
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return colorValue; }
    void SetColor(const Color& value);
    /// Whether the pointer can land on this graphic (and so on its control).
    bool raycastTarget() const { return raycastTargetValue; }
    void SetRaycastTarget(bool value) { raycastTargetValue = value; }

    RectTransform* rectTransform() const;
    /// The nearest canvas on or above the object; nullptr when none.
    Canvas* canvas() const;
    /// The colour to draw: colour with its alpha times the alphas of the
    /// canvas groups above.
    Color drawColor() const;
    /// Active, enabled, a raycast target, and `screenPoint` (pixels) on it.
    bool Raycast(const Vector2& screenPoint) const;

    /// Graphics that are enabled on active objects, in no particular order.
    static const std::vector<Ref<Graphic>>& EnabledGraphics();

    void OnEnable() override;
    void OnDisable() override;

protected:
    Graphic() = default;
    /// After the colour changed.
    virtual void ColorChanged() {}

    Color colorValue = Color::white();
    bool raycastTargetValue = true;

private:
    static const bool registered;
    mutable Ref<RectTransform> element;  // found once
    int enabledIndex = -1;                // place in the enabled list
};

}  // namespace engine
