/*
 * Stands in for drawing by recording the list sizes of each submitted frame.
 */
#include "platform/render/null_render_backend.h"

namespace engine {

void NullRenderBackend::Submit(const RenderFrame& frame) {
    ++frames;
    last.cameras = static_cast<int>(frame.cameras.size());
    last.meshDraws = static_cast<int>(frame.meshDraws.size());
    last.particleDraws = static_cast<int>(frame.particleDraws.size());
    last.particles = static_cast<int>(frame.particleVertices.size());
    last.trailDraws = static_cast<int>(frame.trailDraws.size());
    last.overlays = static_cast<int>(frame.overlays.size());
    // Needs last.meshDraws set first: frames of 3 and 5 draws total 8.
    meshDrawTotal += last.meshDraws;
}

}  // namespace engine
