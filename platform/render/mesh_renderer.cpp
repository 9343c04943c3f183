/*
 * Registers MeshRenderer for data files and computes its world bounds from the mesh and the
 * object's transform.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/render/bounds_transform.h"

namespace engine {
namespace {

const bool registered =
    (RegisterType<MeshRenderer>("MeshRenderer").Base<Renderer>().Field("mesh", &MeshRenderer::mesh), true);

}  // namespace

Bounds MeshRenderer::bounds() const {
    const Matrix4x4& world = transform().localToWorldMatrix();
    if (const Mesh* drawn = mesh.Get()) return TransformBounds(drawn->bounds(), world);
    // Without a mesh the bounds shrink to a point at the object's position.
    return Bounds(world.GetPosition(), Vector3::zero());
}

}  // namespace engine
