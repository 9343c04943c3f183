/*
 * Builds the frame's draw list from the enabled components and hands it to the backend. Render
 * gathers renderers, particles and trails once into `prepared`, `particleSources` and
 * `trailSources`; CollectView then picks from them for each camera and records its share as
 * ranges. Ranges hold indices, not pointers, because the lists still grow and may move their
 * storage. `visible` runs parallel to `prepared` and describes only the camera being collected, so
 * CollectOutlines has to run inside the same CollectView.
 */
#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/enabled_list.h"
#include "platform/render/light.h"
#include "platform/render/outline_source.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_overlay_source.h"
#include "platform/render/trail_renderer.h"

namespace engine {
namespace {

/// The six planes of a view-projection matrix (clip z in [-1, 1]); a point
/// p is inside a plane (n, d) when Dot(n, p) + d >= 0.
class Frustum {
public:
    // A point is in view when -w <= x <= w in clip space, and likewise for y and z. Row 3 plus row
    // 0 expresses x + w >= 0 and row 3 minus row 0 expresses w - x >= 0. The planes are not
    // normalised, which is enough while only the sign of a result is used.
    explicit Frustum(const Matrix4x4& viewProjection) {
        const Vector4 row0 = viewProjection.GetRow(0);
        const Vector4 row1 = viewProjection.GetRow(1);
        const Vector4 row2 = viewProjection.GetRow(2);
        const Vector4 row3 = viewProjection.GetRow(3);
        planes[0] = row3 + row0;
        planes[1] = row3 - row0;
        planes[2] = row3 + row1;
        planes[3] = row3 - row1;
        planes[4] = row3 + row2;
        planes[5] = row3 - row2;
    }

    /// False only when the box lies wholly outside one plane.
    bool Intersects(const Bounds& box) const {
        for (const Vector4& plane : planes) {
            // The box's half size measured along the plane's normal, so the sum below is for the
            // corner furthest inside. For the plane x + 5 >= 0 and an extent of 3, a centre at x =
            // -7 gives 1 and is kept; one at -9 gives -1 and is rejected.
            const float reach = Mathf::Abs(plane.x) * box.extents.x + Mathf::Abs(plane.y) * box.extents.y +
                                Mathf::Abs(plane.z) * box.extents.z;
            if (plane.x * box.center.x + plane.y * box.center.y + plane.z * box.center.z + plane.w + reach < 0.0f)
                return false;
        }
        // A box near a corner of the view can get here while wholly outside it; that costs a
        // needless draw but loses no object.
        return true;
    }

private:
    Vector4 planes[6];
};

// Both materials must be non-null. The order has to stay strict, as std::sort requires: equal
// draws give false both ways.
bool DrawsBefore(const MeshDraw& a, const MeshDraw& b, bool backToFront) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (backToFront) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;
    } else {
        // Same material next to each other, then near to far.
        if (a.material->InstanceId() != b.material->InstanceId())
            return a.material->InstanceId() < b.material->InstanceId();
        if (a.viewDepth != b.viewDepth) return a.viewDepth < b.viewDepth;
    }
    // std::sort does not keep the order of equal elements, so ids settle ties and renderers at the
    // same depth do not swap between frames.
    if (a.renderer != b.renderer) return a.renderer->InstanceId() < b.renderer->InstanceId();
    return a.subMesh.indexStart < b.subMesh.indexStart;
}

}  // namespace

// The backend is kept as a pointer and must outlive this system. The two fallback materials are
// owned here because draws point straight at them.
RenderSystem::RenderSystem(RenderBackend& target)
    : backend(&target),
      fallbackMaterial(std::make_unique<Material>("Default", ShaderKind::Lit)),
      fallbackParticleMaterial(std::make_unique<Material>("Default-Particle", ShaderKind::Particle)) {}

RenderSystem::~RenderSystem() {
    // Safe to go before the engine: it must not call a system that is gone.
    if (Engine* running = Engine::Current()) running->RemoveSystem(this);
}

void RenderSystem::Animate(float deltaTime) {
    for (ParticleSystem* system : EnabledList<ParticleSystem>::All()) system->Simulate(deltaTime);
}

void RenderSystem::Render() {
    frame.Clear();
    frame.screenWidth = Screen::width();
    frame.screenHeight = Screen::height();
    frame.time = Time::time();
    // A copy, so the frame keeps these values even if the settings change later.
    frame.lighting = RenderSettings::current();
    for (const Light* light : EnabledList<Light>::All())
        frame.lights.push_back({light->transform().forward(), light->color, light->intensity});

    // Both run once, before any camera, so that all views share the same meshes and vertices.
    PrepareRenderers();
    PrepareEffects();

    // Cameras in depth order; ties keep the order they were enabled in.
    cameraOrder.assign(EnabledList<Camera>::All().begin(), EnabledList<Camera>::All().end());
    // An insertion sort on a copy of the enabled list. The strict comparison stops at an equal
    // depth: cameras A, B, C with depths 1, 0, 0 end as B, C, A.
    for (std::size_t i = 1; i < cameraOrder.size(); ++i)
        for (std::size_t j = i; j > 0 && cameraOrder[j]->depth < cameraOrder[j - 1]->depth; --j)
            std::swap(cameraOrder[j], cameraOrder[j - 1]);
    for (const Camera* camera : cameraOrder) CollectView(*camera);

    // Added once per frame rather than per camera, as overlays cover the whole screen.
    for (const ScreenOverlaySource* source : EnabledList<ScreenOverlaySource>::All()) source->AddOverlays(frame.overlays);
    backend->Submit(frame);
}

void RenderSystem::PrepareRenderers() {
    prepared.clear();
    for (Renderer* renderer : EnabledList<Renderer>::All()) {
        // Comes before the mesh, bounds and skin are read, so the entry holds the state this call
        // leaves behind.
        renderer->PrepareDraw();
        const Mesh* mesh = renderer->drawnMesh();
        if (!mesh) continue;
        // The result is kept on the mesh for each revision, so the check runs again only after a
        // change. A broken mesh is thus logged once per revision, not every frame, and names just
        // the first renderer that met it.
        if (mesh->checkedRevision != mesh->revision()) {
            std::string reason;
            mesh->checkedRevision = mesh->revision();
            mesh->checkedDrawable = mesh->IsDrawable(&reason);
            if (!mesh->checkedDrawable)
                Log::Error("Mesh '" + mesh->name + "' on '" + renderer->name() + "' cannot be drawn: " + reason);
        }
        if (!mesh->checkedDrawable) continue;
        const std::span<const Matrix4x4> skin = renderer->skinMatrices();
        // Bone weights index into the skin, so the matrix count must match the bone count; a
        // mismatch leaves the renderer out. An empty skin marks a mesh placed by its world matrix
        // alone.
        if (!skin.empty() && skin.size() != static_cast<std::size_t>(mesh->boneCount())) continue;
        prepared.push_back({renderer, mesh, renderer->bounds(), renderer->meshToWorld(), skin,
                            renderer->gameObject().layer()});
    }
}

void RenderSystem::PrepareEffects() {
    particleSources.clear();
    for (const ParticleSystem* system : EnabledList<ParticleSystem>::All()) {
        // Avoids a draw with an empty range.
        if (system->particleCount() == 0) continue;
        // The range is the growth of the shared list: from 40 entries to 65 it is {40, 25}.
        const auto first = static_cast<std::uint32_t>(frame.particleVertices.size());
        system->WriteVertices(frame.particleVertices);
        const Material* material = system->material.Get();
        particleSources.push_back({material ? material : fallbackParticleMaterial.get(),
                                   {first, static_cast<std::uint32_t>(frame.particleVertices.size()) - first},
                                   system->gameObject().layer()});
    }
    trailSources.clear();
    const double now = Time::timeAsDouble();
    for (TrailRenderer* trail : EnabledList<TrailRenderer>::All()) {
        // Runs for each enabled trail, even one that ends up drawing nothing, and with the same
        // `now` as the vertices below.
        trail->Record(now);
        const auto first = static_cast<std::uint32_t>(frame.trailVertices.size());
        trail->WriteVertices(now, frame.trailVertices);
        const auto count = static_cast<std::uint32_t>(frame.trailVertices.size()) - first;
        // Known only after writing, unlike the particle count above.
        if (count == 0) continue;
        const Material* material = trail->material.Get();
        trailSources.push_back(
            {material ? material : fallbackParticleMaterial.get(), {first, count}, trail->gameObject().layer()});
    }
}

void RenderSystem::CollectView(const Camera& camera) {
    CameraView view;
    view.camera = &camera;
    view.worldToCamera = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.position = camera.transform().position();
    view.clearFlags = camera.clearFlags;
    view.backgroundColor = camera.backgroundColor;

    // The view matrix applies first, then the projection, so the planes come out in world space
    // like the renderers' bounds.
    const Frustum frustum(view.projection * view.worldToCamera);
    const Vector3 forward = camera.transform().forward();
    const auto first = static_cast<std::uint32_t>(frame.meshDraws.size());
    // One flag per entry of `prepared`; the loop overwrites what the previous camera left.
    visible.resize(prepared.size());
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        const PreparedRenderer& entry = prepared[i];
        visible[i] = (camera.cullingMask & Layers::Mask(entry.layer)) != 0 && frustum.Intersects(entry.bounds);
        if (visible[i]) AppendMeshDraws(entry, view.position, forward);
    }

    // Taken only after the loop, because appending can move the list and invalidate iterators.
    // Starting at `first` keeps the sorts away from earlier cameras' draws.
    const auto begin = frame.meshDraws.begin() + first;
    // A queue equal to kTransparentQueueStart still counts as opaque. The partition may shuffle
    // both halves, so it has to come before the sorts.
    const auto split = std::partition(begin, frame.meshDraws.end(), [](const MeshDraw& draw) {
        return draw.queue <= RenderQueue::kTransparentQueueStart;
    });
    std::sort(begin, split, [](const MeshDraw& a, const MeshDraw& b) { return DrawsBefore(a, b, false); });
    std::sort(split, frame.meshDraws.end(), [](const MeshDraw& a, const MeshDraw& b) { return DrawsBefore(a, b, true); });
    const auto opaqueCount = static_cast<std::uint32_t>(split - begin);
    view.opaque = {first, opaqueCount};
    // Follows directly on the opaque part: with first = 10 and 7 draws of which 5 are opaque, the
    // ranges are {10, 5} and {15, 2}.
    view.transparent = {first + opaqueCount, static_cast<std::uint32_t>(frame.meshDraws.end() - split)};

    view.particles = AppendLayered(particleSources, camera.cullingMask, frame.particleDraws);
    view.trails = AppendLayered(trailSources, camera.cullingMask, frame.trailDraws);
    view.outlines = CollectOutlines(view.position, forward);
    frame.cameras.push_back(view);
}

// Gathers, for each outline source, the meshes at or below its root that this camera sees. A mesh
// under two outlined roots gets a copy for each.
DrawRange RenderSystem::CollectOutlines(const Vector3& eye, const Vector3& forward) {
    const auto first = static_cast<std::uint32_t>(frame.outlineDraws.size());
    for (const OutlineSource* source : EnabledList<OutlineSource>::All()) {
        const Transform& root = source->outlinedRoot();
        OutlineDraw outline;
        outline.color = source->outlineColor();
        outline.width = source->outlineWidth();
        outline.meshDraws.first = static_cast<std::uint32_t>(frame.outlineMeshDraws.size());
        for (std::size_t i = 0; i < prepared.size(); ++i) {
            if (!visible[i] || !prepared[i].renderer->transform().IsChildOf(root)) continue;
            // One grown copy per submesh, whatever extra passes the slots add.
            const PreparedRenderer& entry = prepared[i];
            for (int part = 0; part < entry.mesh->subMeshCount(); ++part) {
                if (entry.mesh->subMesh(part).indexCount == 0) continue;
                MeshDraw draw;
                draw.mesh = entry.mesh;
                draw.subMesh = entry.mesh->subMesh(part);
                draw.material = fallbackMaterial.get();
                draw.world = entry.world;
                draw.skin = entry.skin;
                draw.renderer = entry.renderer;
                draw.viewDepth = Vector3::Dot(entry.bounds.center - eye, forward);
                frame.outlineMeshDraws.push_back(draw);
            }
        }
        outline.meshDraws.count = static_cast<std::uint32_t>(frame.outlineMeshDraws.size()) - outline.meshDraws.first;
        // Without a visible mesh or a positive width there is no rim, so the copies just added are
        // taken off again and the next outline starts at the same index.
        if (outline.meshDraws.count > 0 && outline.width > 0.0f) frame.outlineDraws.push_back(outline);
        else frame.outlineMeshDraws.resize(outline.meshDraws.first);
    }
    return {first, static_cast<std::uint32_t>(frame.outlineDraws.size()) - first};
}

void RenderSystem::AppendMeshDraws(const PreparedRenderer& entry, const Vector3& eye, const Vector3& forward) {
    const Renderer& renderer = *entry.renderer;
    const int subMeshes = entry.mesh->subMeshCount();
    const std::vector<Ref<Material>>& slots = renderer.sharedMaterials();
    // With materials, there is one draw per slot; without, one per submesh with the default
    // material.
    const int draws = slots.empty() ? subMeshes : static_cast<int>(slots.size());
    for (int slot = 0; slot < draws; ++slot) {
        // Extra slots draw the last submesh again: 2 submeshes and 3 materials give submeshes 0,
        // 1, 1. With fewer slots than submeshes, the remaining submeshes are not drawn.
        const SubMesh& part = entry.mesh->subMesh(Mathf::Min(slot, subMeshes - 1));
        if (part.indexCount == 0) continue;
        const Material* material = slots.empty() ? nullptr : slots[static_cast<std::size_t>(slot)].Get();
        if (!material) material = fallbackMaterial.get();
        MeshDraw draw;
        draw.mesh = entry.mesh;
        draw.subMesh = part;
        draw.material = material;
        // Looked up by slot, not by submesh, so a repeated submesh can have its own block.
        draw.properties = renderer.PropertyBlockFor(slot);
        draw.world = entry.world;
        draw.skin = entry.skin;
        draw.renderer = &renderer;
        draw.queue = material->queue();
        draw.sortingOrder = renderer.sortingOrder;
        // Measured to the centre of the whole renderer, so its slots share one depth.
        draw.viewDepth = Vector3::Dot(entry.bounds.center - eye, forward);
        frame.meshDraws.push_back(draw);
    }
}

// A template because particle and trail draws are separate types, both built from a material and a
// vertex range. Only the draw is added per camera; cameras that see the same source share its
// vertices.
template <class Draw>
DrawRange RenderSystem::AppendLayered(const std::vector<LayeredDraw>& sources, std::uint32_t mask,
                                      std::vector<Draw>& out) {
    const auto first = static_cast<std::uint32_t>(out.size());
    for (const LayeredDraw& source : sources)
        if ((mask & Layers::Mask(source.layer)) != 0) out.push_back({source.material, source.vertices});
    return {first, static_cast<std::uint32_t>(out.size()) - first};
}

}  // namespace engine
