/*
 * Works out which part of an image its fill settings leave visible, as a smaller rectangle for
 * linear fills or as a start angle and sweep for radial ones. Neither query changes the image.
 */
#include "platform/ui/image.h"

#include "platform/core/type_registry.h"

namespace engine {

const bool Image::registered = (RegisterEnum<ImageType>({{"Simple", 0}, {"Filled", 1}}),
                                RegisterEnum<FillMethod>({{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}}),
                                RegisterType<Image>("Image")
                                    .Base<Graphic>()
                                    .Field("sprite", &Image::spriteRef)
                                    .Field("type", &Image::imageType)
                                    .Field("fillMethod", &Image::method)
                                    .Field("fillOrigin", &Image::origin)
                                    .Field("fillClockwise", &Image::clockwise)
                                    .Field("fillAmount", &Image::amount),
                                true);

// NaN is the one value that differs from itself, so the comparison catches it before the clamp.
void Image::SetFillAmount(float value) { amount = value == value ? Mathf::Clamp01(value) : 0.0f; }

Rect Image::FilledRect(const Rect& full) const {
    if (imageType != ImageType::Filled || method == FillMethod::Radial360) return full;
    const float shown = Mathf::Clamp01(amount);
    if (method == FillMethod::Horizontal) {
        const float width = full.width * shown;
        // Filling from the right moves the left edge instead: with x = 0, width 200 and amount
        // 0.25 the result starts at 150 and is 50 wide.
        return Rect(origin == 1 ? full.xMax() - width : full.x, full.y, width, full.height);
    }
    const float height = full.height * shown;
    return Rect(full.x, origin == 1 ? full.yMax() - height : full.y, full.width, height);
}

void Image::RadialFill(float& startDegrees, float& sweepDegrees) const {
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // An origin outside 0..3 falls back to the bottom, which also keeps the table lookup in
    // bounds.
    startDegrees = kStart[origin >= 0 && origin < 4 ? origin : 0];
    const float sweep = 360.0f * Mathf::Clamp01(amount);
    // Angles grow counter-clockwise, so a clockwise fill is negative. Origin 2 with amount 0.25
    // starts at 90 and sweeps -90, ending at the right.
    sweepDegrees = clockwise ? -sweep : sweep;
}

}  // namespace engine
