#pragma once
// A picture for Image widgets, as a data asset. The game's art is made by
// code, so a sprite describes what to paint rather than holding pixels:
// a panel (a rectangle, with rounded corners when cornerRadius > 0), an
// ellipse, or a picture that the renderer generates by name. Its colour
// multiplies the Image's colour.
//
//   {"type": "Sprite", "name": "button", "size": [360, 140], "cornerRadius": 36}
//   {"type": "Sprite", "name": "coin", "shape": "Generated", "generator": "coin", "size": [96, 96]}
#include <string>

#include "platform/core/asset.h"
#include "platform/core/color.h"
#include "platform/core/vector2.h"

namespace engine {

enum class SpriteShape { Panel, Ellipse, Generated };

class Sprite final : public Asset {
public:
    /// Shown in logs and dumps; the asset path when empty.
    std::string name;
    SpriteShape shape = SpriteShape::Panel;
    /// Pixels at the reference resolution; the size a "native size" image takes.
    Vector2 size{100.0f, 100.0f};
    /// Panels only: corner radius in the same pixels; clamped by the renderer
    /// to half the shorter side of the drawn rectangle.
    float cornerRadius = 0.0f;
    Color color = Color::white();
    /// Generated only: which picture the renderer paints ("coin", "skin2", ...).
    std::string generator;

    /// `name`, else the asset path.
    const std::string& displayName() const { return name.empty() ? path() : name; }

private:
    static const bool registered;
};

}  // namespace engine
