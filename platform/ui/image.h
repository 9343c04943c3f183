#pragma once
// An image widget: a sprite (or a plain rectangle without one) tinted by
// the colour. A Filled image shows only part of itself, from 0 (nothing) to
// 1 (all): a bar growing from one side, or a pie slice growing around the
// centre.
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    Sprite* sprite() const { return spriteRef.Get(); }
    void SetSprite(Sprite* value) { spriteRef.Reset(value); }
    ImageType type() const { return imageType; }
    void SetType(ImageType value) { imageType = value; }
    FillMethod fillMethod() const { return method; }
    void SetFillMethod(FillMethod value) { method = value; }
    /// Where the fill starts, per method: Horizontal left 0 / right 1;
    /// Vertical bottom 0 / top 1; Radial360 bottom 0 / right 1 / top 2 / left 3.
    int fillOrigin() const { return origin; }
    void SetFillOrigin(int value) { origin = value; }
    bool fillClockwise() const { return clockwise; }
    void SetFillClockwise(bool value) { clockwise = value; }
    float fillAmount() const { return amount; }
    /// Clamped to 0..1; NaN counts as 0.
    void SetFillAmount(float value);

    /// For linear fills, the shown part of `full` (the element's rectangle);
    /// `full` itself for Simple images and radial fills.
    Rect FilledRect(const Rect& full) const;
    /// For radial fills, where the slice starts (degrees, counter-clockwise
    /// from +x) and how far it reaches (negative = clockwise).
    void RadialFill(float& startDegrees, float& sweepDegrees) const;

private:
    static const bool registered;

    Ref<Sprite> spriteRef;
    ImageType imageType = ImageType::Simple;
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    bool clockwise = true;
    float amount = 1.0f;
};

}  // namespace engine
