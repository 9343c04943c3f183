#pragma once
// Skinning on the CPU, into the stream the backend uploads once a frame.
// Chosen over bones in a uniform array (too few uniforms for 60+ bones on
// small GPUs) and a bone texture (a texture fetch per bone per vertex in the
// vertex shader, slow in software renderers): the game skins a handful of
// low-poly meshes, which costs microseconds here.
#include <span>

#include "platform/core/matrix4x4.h"
#include "platform/core/vector3.h"
#include "platform/render/mesh.h"

namespace engine {

struct SkinnedVertex {
    Vector3 position;   // world space
    Vector3 normal;     // world space, not normalised; zero when the mesh has none
    Vector3 rimNormal;  // as `normal`, for the outline pass; zero without rim normals
};

/// Writes mesh.vertexCount() vertices to `out`: each vertex by the weighted
/// sum of skin[boneIndex] over its weights. `rimNormals` is empty or has one
/// entry per vertex.
void SkinVertices(const Mesh& mesh, std::span<const Matrix4x4> skin, std::span<const Vector3> rimNormals,
                  SkinnedVertex* out);

}  // namespace engine
