#pragma once
// The render step: keeps the render model moving and hands one draw list a
// frame to the backend.
//   Animate (the animate step): advances every enabled particle system.
//   Render (after the late hooks): records trails, updates skinning
//   matrices, collects for every enabled camera (in depth order) the
//   visible meshes (layer mask and frustum tested), the particles and
//   trails and the outlined objects' meshes (see OutlineSource), adds
//   lights, fog and screen overlays, and calls
//   RenderBackend::Submit (see render_frame.h for the list).
// A mesh that cannot be drawn (see Mesh::IsDrawable) is skipped, with one
// error line per change of the mesh.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_frame.h"

namespace engine {

class Renderer;

class RenderSystem : public FrameSystem {
public:
    /// `backend` must outlive the system. The system takes itself out of the
    /// running engine when it goes.
    explicit RenderSystem(RenderBackend& backend);
    ~RenderSystem() override;

    void Animate(float deltaTime) override;
    void Render() override;

    /// Draws renderers whose slot is empty.
    const Material& defaultMaterial() const { return *fallbackMaterial; }
    /// Draws particle systems and trails without a material.
    const Material& defaultParticleMaterial() const { return *fallbackParticleMaterial; }

private:
    struct PreparedRenderer {
        const Renderer* renderer;
        const Mesh* mesh;
        Bounds bounds;
        Matrix4x4 world;
        std::span<const Matrix4x4> skin;
        int layer;
    };
    struct LayeredDraw {
        const Material* material;
        DrawRange vertices;
        int layer;
    };

    void PrepareRenderers();
    void PrepareEffects();
    void CollectView(const Camera& camera);
    void AppendMeshDraws(const PreparedRenderer& prepared, const Vector3& eye, const Vector3& forward);
    /// The outline sources' rims for the view just collected (uses `visible`).
    DrawRange CollectOutlines(const Vector3& eye, const Vector3& forward);
    /// The sources on layers in `mask`, as draws of type Draw.
    template <class Draw>
    static DrawRange AppendLayered(const std::vector<LayeredDraw>& sources, std::uint32_t mask, std::vector<Draw>& out);

    RenderBackend* backend;
    std::unique_ptr<Material> fallbackMaterial;
    std::unique_ptr<Material> fallbackParticleMaterial;
    RenderFrame frame;
    std::vector<PreparedRenderer> prepared;
    std::vector<char> visible;  // per prepared renderer, in the view being collected
    std::vector<LayeredDraw> particleSources;
    std::vector<LayeredDraw> trailSources;
    std::vector<const Camera*> cameraOrder;
};

}  // namespace engine
