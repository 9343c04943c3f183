/*
 * Blends each vertex's bone matrices into one affine matrix and puts the position and both
 * direction vectors through it, giving one output entry per mesh position.
 */
#include "platform/render/gl/gl_skinning.h"

#include <cstddef>

namespace engine {

void SkinVertices(const Mesh& mesh, std::span<const Matrix4x4> skin, std::span<const Vector3> rimNormals,
                  SkinnedVertex* out) {
    const std::vector<Vector3>& positions = mesh.vertices();
    const std::vector<Vector3>& normals = mesh.normals();
    const std::vector<BoneWeight>& weights = mesh.boneWeights();
    const bool hasNormals = !normals.empty();
    const bool hasRims = !rimNormals.empty();
    for (std::size_t v = 0; v < positions.size(); ++v) {
        // The blended matrix's top three rows; the bottom row of an affine
        // matrix stays (0, 0, 0, 1).
        float m[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // Read without a check, so the mesh must have one weight entry per position.
        const BoneWeight& bw = weights[v];
        for (int k = 0; k < 4; ++k) {
            const float w = bw.weight[k];
            // Skipped before the bone is looked up, so the index of an unused entry is not read.
            if (w == 0.0f) continue;
            const float* bone = skin[static_cast<std::size_t>(bw.boneIndex[k])].m;
            // m holds four columns of three floats: bone[12..14], the translation, lands in
            // m[9..11].
            for (int col = 0; col < 4; ++col)
                for (int row = 0; row < 3; ++row) m[col * 3 + row] += w * bone[col * 4 + row];
        }
        const Vector3& p = positions[v];
        SkinnedVertex& o = out[v];
        o.position = {m[0] * p.x + m[3] * p.y + m[6] * p.z + m[9], m[1] * p.x + m[4] * p.y + m[7] * p.z + m[10],
                      m[2] * p.x + m[5] * p.y + m[8] * p.z + m[11]};
        // Leaves out m[9..11], so moving a bone does not bend directions; any scale in the blend
        // stays in their length.
        auto direction = [&m](const Vector3& d) {
            return Vector3(m[0] * d.x + m[3] * d.y + m[6] * d.z, m[1] * d.x + m[4] * d.y + m[7] * d.z,
                           m[2] * d.x + m[5] * d.y + m[8] * d.z);
        };
        o.normal = hasNormals ? direction(normals[v]) : Vector3::zero();
        o.rimNormal = hasRims ? direction(rimNormals[v]) : Vector3::zero();
    }
}

}  // namespace engine
