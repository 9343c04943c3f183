/*
 * Empties every list of the frame for refilling; screen size, time and lighting stay until
 * overwritten.
 */
#include "platform/render/render_frame.h"

namespace engine {

void RenderFrame::Clear() {
    lights.clear();
    cameras.clear();
    meshDraws.clear();
    particleDraws.clear();
    particleVertices.clear();
    trailDraws.clear();
    trailVertices.clear();
    outlineDraws.clear();
    outlineMeshDraws.clear();
    overlays.clear();
}

}  // namespace engine
