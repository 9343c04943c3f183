#pragma once
// Something that puts full-screen overlays into the frame (post-processing
// effects such as the vignette). A source adds itself to
// EnabledList<ScreenOverlaySource> while it is enabled; the render system
// asks every source, in that order, at each render step.
#include <vector>

#include "platform/render/render_frame.h"

namespace engine {

class ScreenOverlaySource {
public:
    virtual ~ScreenOverlaySource() = default;
    virtual void AddOverlays(std::vector<ScreenOverlay>& out) const = 0;
};

}  // namespace engine
