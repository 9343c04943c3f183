#pragma once
// Something that asks for a rim of colour around the renderers of one object
// and its children (the outline effect). A source adds itself to
// EnabledList<OutlineSource> while it is enabled; the render system asks
// every source at each render step and puts the rim into the frame (see
// OutlineDraw in render_frame.h).
#include "platform/core/color.h"

namespace engine {

class Transform;

class OutlineSource {
public:
    virtual ~OutlineSource() = default;
    virtual Color outlineColor() const = 0;
    /// Rim thickness in pixels of the 1080 x 1920 logical canvas.
    virtual float outlineWidth() const = 0;
    /// Renderers on this object and below it get the rim.
    virtual const Transform& outlinedRoot() const = 0;
};

}  // namespace engine
