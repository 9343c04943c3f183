#pragma once
// Draws a mesh bent by bones. Each frame (PrepareDraw, after the late hooks)
// it turns the bones' world transforms into skinning matrices:
//   skin[i] = bones[i] world matrix * mesh.bindposes()[i]
// which take mesh-space vertices to world space; a vertex is the weighted sum
// of its (up to four) bones' results. A bone that is unset, destroyed or past
// the end of `bones` uses the renderer's own world matrix, so its vertices
// sit unbent at the renderer. A mesh without bone weights draws rigidly at
// the renderer's transform.
#include <span>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    Ref<Mesh> mesh;
    /// In the order of the mesh's bind poses.
    std::vector<Ref<GameObject>> bones;
    /// The bone the chain hangs from, for the game's bookkeeping; skinning
    /// reads `bones` only.
    Ref<GameObject> rootBone;

    /// Recomputes the skinning matrices now; the render system calls it once a frame.
    void UpdateSkinning();
    /// As of the last UpdateSkinning; empty for a rigid draw.
    std::span<const Matrix4x4> skinMatrices() const override { return skinning; }

    /// Around every bone's placement of the mesh bounds, as of the last
    /// UpdateSkinning (so it holds every bent vertex).
    Bounds bounds() const override;
    const Mesh* drawnMesh() const override { return mesh.Get(); }
    Matrix4x4 meshToWorld() const override;
    void PrepareDraw() override { UpdateSkinning(); }

private:
    std::vector<Matrix4x4> skinning;
};

}  // namespace engine
