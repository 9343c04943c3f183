#pragma once
// An outline effect: while enabled (and its object active), the renderer
// draws a rim of `color` around every renderer of the object and of its
// children. The component only holds the look; the render system reads it
// each frame (as an OutlineSource), so a change shows on the next drawn frame.
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/render/outline_source.h"

namespace engine {

class Outline : public Component, public OutlineSource {
public:
    Color color = Color::white();
    /// Rim thickness in pixels of the 1080 × 1920 logical canvas.
    float width = 4.0f;

    Color outlineColor() const override { return color; }
    float outlineWidth() const override { return width; }
    const Transform& outlinedRoot() const override { return transform(); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
