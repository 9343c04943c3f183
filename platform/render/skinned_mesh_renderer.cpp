/*
 * Builds one matrix per bone and answers placement and bounds from them. UpdateSkinning has to run
 * first, since the other methods take an empty `skinning` to mean a rigid draw and otherwise use
 * the matrices as last computed.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/core/type_registry.h"
#include "platform/render/bounds_transform.h"

namespace engine {
namespace {

const bool registered = (RegisterType<SkinnedMeshRenderer>("SkinnedMeshRenderer")
                             .Base<Renderer>()
                             .Field("mesh", &SkinnedMeshRenderer::mesh)
                             .Field("bones", &SkinnedMeshRenderer::bones)
                             .Field("rootBone", &SkinnedMeshRenderer::rootBone),
                         true);

}  // namespace

void SkinnedMeshRenderer::UpdateSkinning() {
    const Mesh* drawn = mesh.Get();
    if (!drawn || !drawn->isSkinned()) {
        // Leftover matrices from an earlier mesh would keep meshToWorld and bounds on the skinned
        // path.
        skinning.clear();
        return;
    }
    const auto count = static_cast<std::size_t>(drawn->boneCount());
    skinning.resize(count);
    const Matrix4x4& own = transform().localToWorldMatrix();
    const std::vector<Matrix4x4>& bindposes = drawn->bindposes();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* bone = i < bones.size() ? bones[i].Get() : nullptr;
        // The bind pose applies first, taking the vertex into the bone's space, then the bone
        // places it in the world.
        skinning[i] = bone ? bone->transform().localToWorldMatrix() * bindposes[i] : own;
    }
}

Matrix4x4 SkinnedMeshRenderer::meshToWorld() const {
    // The skinning matrices already end in world space, so the object's transform must not be
    // applied again.
    return skinning.empty() ? transform().localToWorldMatrix() : Matrix4x4::identity();
}

Bounds SkinnedMeshRenderer::bounds() const {
    const Mesh* drawn = mesh.Get();
    if (!drawn) return Bounds(transform().position(), Vector3::zero());
    if (skinning.empty()) return TransformBounds(drawn->bounds(), transform().localToWorldMatrix());
    Bounds box = TransformBounds(drawn->bounds(), skinning.front());
    // Bent vertices blend the bones' placements, so the box has to cover each of them.
    for (std::size_t i = 1; i < skinning.size(); ++i) {
        const Bounds placed = TransformBounds(drawn->bounds(), skinning[i]);
        box.Encapsulate(placed.min());
        box.Encapsulate(placed.max());
    }
    return box;
}

}  // namespace engine
