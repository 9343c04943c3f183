#pragma once
// Geometry made in code: vertex attributes, triangles grouped in submeshes,
// and the skinning data of skinned meshes. Register a mesh with
// AssetDatabase::Add under the path Resources::Load looks it up by
// ("meshes/croc_head.json" for {"asset": "meshes/croc_head"}) so that data
// files can name it.
//
// Conventions the renderer relies on:
// - mesh space is the engine's left-handed, y-up space;
// - a triangle's front face is the one from which its corners run clockwise;
// - every attribute list is empty or has one entry per vertex, every
//   triangle index is below the vertex count (checked by IsDrawable; the
//   render system skips a mesh that breaks this and logs why, once per
//   change);
// - submesh i is drawn with material slot i of its renderer.
// Every setter bumps revision(), so a backend re-uploads only what changed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/color.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/core/bounds.h"
#include "platform/render/mesh_recipe.h"

namespace engine {

/// Up to four bones moving one vertex. Weights of a vertex add up to 1;
/// unused entries have weight 0.
struct BoneWeight {
    int boneIndex[4] = {0, 0, 0, 0};
    float weight[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

/// A run of the index list: indexCount indices from indexStart.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

class Mesh final : public Asset {
public:
    Mesh();
    explicit Mesh(std::string meshName);

    std::string name;
    /// What a mesh file builds the mesh from (see mesh_recipe.h); empty for
    /// meshes made in code.
    std::vector<MeshPartRecipe> parts;

    /// Builds the geometry from `parts` once a mesh file is read.
    void Loaded(ReadContext& context) override;

    void SetVertices(std::vector<Vector3> positions);
    void SetNormals(std::vector<Vector3> values);
    void SetColors(std::vector<Color> values);
    void SetUV(std::vector<Vector2> values);
    /// Sets the number of submeshes; new ones start empty, dropped ones lose
    /// their triangles. At least 1.
    void SetSubMeshCount(int count);
    /// Indices into the vertices, three per triangle. False (with an error
    /// line, the mesh unchanged) when the count is not a multiple of three
    /// or the submesh does not exist.
    bool SetTriangles(std::vector<std::uint32_t> indices, int submesh = 0);
    void SetBoneWeights(std::vector<BoneWeight> values);
    /// Per bone: the inverse of the bone's world matrix at bind time times
    /// the mesh object's world matrix then, i.e. mesh space to bone space.
    void SetBindposes(std::vector<Matrix4x4> values);
    /// Empties every list; one empty submesh remains.
    void Clear();

    const std::vector<Vector3>& vertices() const { return positionList; }
    const std::vector<Vector3>& normals() const { return normalList; }
    const std::vector<Color>& colors() const { return colorList; }
    const std::vector<Vector2>& uv() const { return uvList; }
    const std::vector<BoneWeight>& boneWeights() const { return boneWeightList; }
    const std::vector<Matrix4x4>& bindposes() const { return bindposeList; }
    int vertexCount() const { return static_cast<int>(positionList.size()); }

    int subMeshCount() const { return static_cast<int>(subMeshList.size()); }
    const SubMesh& subMesh(int index) const { return subMeshList[static_cast<std::size_t>(index)]; }
    /// Triangles of one submesh (a copy).
    std::vector<std::uint32_t> GetTriangles(int submesh) const;
    /// The indices of every submesh back to back, as the submeshes' runs say.
    const std::vector<std::uint32_t>& indices() const { return indexList; }

    /// Bones a skinned renderer supplies matrices for: one per bind pose.
    /// Every bone weight must name one of them.
    int boneCount() const { return static_cast<int>(bindposeList.size()); }
    bool isSkinned() const { return !boneWeightList.empty(); }

    /// Box around the vertices, in mesh space; kept up to date by SetVertices.
    const Bounds& bounds() const { return box; }
    void RecalculateBounds();
    /// Smooth normals: each vertex gets the normalised sum of the face
    /// normals of its triangles. Flat shading comes from unshared vertices.
    void RecalculateNormals();

    std::uint32_t revision() const { return changeCount; }
    /// The lists agree with each other (see the header comment); `reason`
    /// says what is wrong otherwise.
    bool IsDrawable(std::string* reason = nullptr) const;

private:
    friend class RenderSystem;
    void Changed() { ++changeCount; }
    void RebuildIndexList();

    std::vector<Vector3> positionList;
    std::vector<Vector3> normalList;
    std::vector<Color> colorList;
    std::vector<Vector2> uvList;
    std::vector<BoneWeight> boneWeightList;
    std::vector<Matrix4x4> bindposeList;
    std::vector<std::vector<std::uint32_t>> triangleLists;  // per submesh
    std::vector<std::uint32_t> indexList;
    std::vector<SubMesh> subMeshList;
    Bounds box;
    std::uint32_t changeCount = 1;
    // The render system checks a mesh once per revision (and reports it then).
    mutable std::uint32_t checkedRevision = 0;
    mutable bool checkedDrawable = false;
};

}  // namespace engine
