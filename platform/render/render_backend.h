#pragma once
// What draws the frames: headless (NullRenderBackend) or a window's
// graphics API. The render system calls Submit once a frame, at the render
// step; see render_frame.h for how to draw it.
#include "platform/render/render_frame.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// `frame` and what it points to are valid only during this call.
    virtual void Submit(const RenderFrame& frame) = 0;
};

}  // namespace engine
