#pragma once
// The draw list: everything a backend needs to draw one frame, rebuilt by
// the render system at the render step and handed to RenderBackend::Submit.
// The frame, and every pointer and span in it, is valid only during Submit.
//
// How a backend draws a frame:
//   for each view in `cameras` (already in depth order):
//     clear (solid colour or depth only);
//     draw meshDraws[view.opaque];
//     draw outlineDraws[view.outlines] (the rims behind their objects);
//     draw meshDraws[view.transparent]
//       (each range already sorted: opaque by queue then material then
//       front to back, transparent by queue, sortingOrder, back to front);
//     draw particleDraws[view.particles] as camera-facing quads;
//     draw trailDraws[view.trails] as camera-facing ribbons;
//   then every overlay in `overlays` over the whole screen, in order;
//   then the UI, from the UI model (platform/ui), which the backend reads
//   itself: it is not part of this list.
//
// Mesh draws: positions come from mesh->vertices(). With an empty `skin`
// a vertex goes to world space by `world`; otherwise by the weighted sum of
// skin[boneIndex] over its bone weights (normals by the same matrices'
// upper 3x3), and `world` is the identity. Indices are
// mesh->indices()[subMesh.indexStart, + indexCount), clockwise front faces.
// A property the block sets wins over the material's.
// Lighting: flat-shaded Lambert from `lights` plus lighting.ambientLight;
// fog from `lighting` when lighting.fog is on, by view depth.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh.h"
#include "platform/render/render_settings.h"

namespace engine {

class Renderer;

/// Entries [first, first + count) of one of the frame's lists.
struct DrawRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct CameraView {
    const Camera* camera = nullptr;
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
    Vector3 position;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor;
    DrawRange opaque;       // into meshDraws
    DrawRange transparent;  // into meshDraws
    DrawRange particles;    // into particleDraws
    DrawRange trails;       // into trailDraws
    DrawRange outlines;     // into outlineDraws
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    SubMesh subMesh;
    /// Never null: the default material stands in for an empty slot.
    const Material* material = nullptr;
    /// nullptr when no block applies.
    const MaterialPropertyBlock* properties = nullptr;
    Matrix4x4 world;
    std::span<const Matrix4x4> skin;
    const Renderer* renderer = nullptr;
    int queue = RenderQueue::Geometry;
    int sortingOrder = 0;
    /// Distance of the bounds' centre along the camera's forward axis.
    float viewDepth = 0.0f;
};

struct ParticleVertex {
    Vector3 position;  // world space, the quad's centre
    float size = 1.0f;  // the quad's side, world units
    Color color;
};

struct ParticleDraw {
    const Material* material = nullptr;  // never null
    DrawRange vertices;  // into particleVertices
};

/// One point of a trail ribbon, oldest first; the last one is where the
/// object is now.
struct TrailVertex {
    Vector3 position;  // world space, the ribbon's centre line
    float width = 1.0f;
    Color color;
};

struct TrailDraw {
    const Material* material = nullptr;  // never null
    DrawRange vertices;  // into trailVertices
};

/// A rim of `color` around the visible meshes of one outlined object: the
/// meshes drawn grown by `width` and only where they stick out behind the
/// object itself.
struct OutlineDraw {
    Color color;
    /// Pixels of the 1080 x 1920 logical canvas (scaled to the screen).
    float width = 4.0f;
    DrawRange meshDraws;  // into outlineMeshDraws
};

struct DirectionalLight {
    Vector3 direction;  // unit, the way the light travels
    Color color;
    float intensity = 1.0f;
};

/// A full-screen effect drawn after the cameras (the vignette darkens the
/// screen's edges towards `color`).
struct ScreenOverlay {
    enum class Kind { Vignette };
    Kind kind = Kind::Vignette;
    Color color;
    /// 0 shows nothing, 1 the strongest.
    float intensity = 0.0f;
    /// How soft the edge of the dark border is, 0 to 1.
    float smoothness = 0.2f;
    /// Viewport point the effect centres on.
    Vector2 center = Vector2(0.5f, 0.5f);
};

struct RenderFrame {
    int screenWidth = 0;
    int screenHeight = 0;
    /// Scaled game seconds (what moving surfaces such as water animate by).
    float time = 0.0f;
    SceneLighting lighting;
    std::vector<DirectionalLight> lights;
    std::vector<CameraView> cameras;
    std::vector<MeshDraw> meshDraws;
    std::vector<ParticleDraw> particleDraws;
    std::vector<ParticleVertex> particleVertices;
    std::vector<TrailDraw> trailDraws;
    std::vector<TrailVertex> trailVertices;
    std::vector<OutlineDraw> outlineDraws;
    /// The outlined objects' meshes, one draw per submesh (material: the
    /// default one; only geometry, world and skin matter).
    std::vector<MeshDraw> outlineMeshDraws;
    std::vector<ScreenOverlay> overlays;

    /// Empties the lists and keeps their storage.
    void Clear();
};

}  // namespace engine
