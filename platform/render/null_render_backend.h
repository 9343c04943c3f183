#pragma once
// The headless backend: draws nothing and counts what it was asked to draw.
#include <cstdint>

#include "platform/render/render_backend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
public:
    struct Counts {
        int cameras = 0;
        int meshDraws = 0;
        int particleDraws = 0;
        int particles = 0;
        int trailDraws = 0;
        int overlays = 0;
    };

    void Submit(const RenderFrame& frame) override;

    std::int64_t framesSubmitted() const { return frames; }
    /// What the last frame held.
    const Counts& lastFrame() const { return last; }
    /// Mesh draws of every frame so far.
    std::int64_t totalMeshDraws() const { return meshDrawTotal; }

private:
    std::int64_t frames = 0;
    std::int64_t meshDrawTotal = 0;
    Counts last;
};

}  // namespace engine
