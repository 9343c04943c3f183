#pragma once
// The vignette effect: darkens the screen's edges towards a colour. It sits
// on the object of a PostProcessVolume, which puts it on screen (see
// post_process_volume.h); game code keeps a Ref to it and writes colour and
// intensity whenever it likes.
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/vector2.h"

namespace engine {

class Vignette : public Component {
public:
    Color color = Color::black();
    /// 0 shows nothing, 1 the strongest.
    float intensity = 0.0f;
    /// How soft the border's inner edge is, 0 to 1.
    float smoothness = 0.2f;
    /// Viewport point the clear middle centres on.
    Vector2 center = Vector2(0.5f, 0.5f);
};

}  // namespace engine
