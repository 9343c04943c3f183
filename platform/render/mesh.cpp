/*
 * Stores a mesh's attributes and per-submesh triangles, and derives the joined index list, the
 * submesh runs and the bounds from them. Setters replace a whole list without comparing it to the
 * others, so they can be called in any order while a mesh is being built. IsDrawable tests
 * afterwards whether the lists agree. RecalculateNormals works from the current positions and
 * indices, so both must be set before it.
 */
#include "platform/render/mesh.h"

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/render/mesh_generator.h"

namespace engine {
namespace {

const bool registered = (RegisterType<Mesh>("Mesh").Field("name", &Mesh::name).Field("parts", &Mesh::parts), true);

// An empty list means the attribute is absent and passes. The reason is written only on a
// mismatch, and only if the caller passed a string.
template <class T>
bool SizeMatches(const std::vector<T>& list, std::size_t vertexCount, const char* what, std::string* reason) {
    if (list.empty() || list.size() == vertexCount) return true;
    if (reason)
        *reason = std::to_string(list.size()) + " " + what + " for " + std::to_string(vertexCount) + " vertices";
    return false;
}

}  // namespace

Mesh::Mesh() : Mesh("Mesh") {}

void Mesh::Loaded(ReadContext& context) {
    // Without parts the geometry is left as it is, rather than replaced by an empty result.
    if (parts.empty()) return;
    MeshGenerator generator;
    AddRecipeParts(parts, generator, context, "/parts");
    generator.Fill(*this);
}

// One empty submesh exists from the start, so SetTriangles works with its default submesh 0
// straight away.
Mesh::Mesh(std::string meshName) : name(std::move(meshName)) {
    triangleLists.resize(1);
    subMeshList.resize(1);
}

void Mesh::SetVertices(std::vector<Vector3> positions) {
    positionList = std::move(positions);
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> values) {
    normalList = std::move(values);
    Changed();
}

void Mesh::SetColors(std::vector<Color> values) {
    colorList = std::move(values);
    Changed();
}

void Mesh::SetUV(std::vector<Vector2> values) {
    uvList = std::move(values);
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 1) count = 1;
    triangleLists.resize(static_cast<std::size_t>(count));
    RebuildIndexList();
    Changed();
}

// Index values are not compared with the vertex count here, because the vertices may be set later;
// IsDrawable does that.
bool Mesh::SetTriangles(std::vector<std::uint32_t> values, int submesh) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::Error("Mesh '" + name + "': no submesh " + std::to_string(submesh) + " (it has " +
                   std::to_string(subMeshCount()) + ")");
        return false;
    }
    if (values.size() % 3 != 0) {
        Log::Error("Mesh '" + name + "': " + std::to_string(values.size()) +
                   " triangle indices is not a multiple of three");
        return false;
    }
    triangleLists[static_cast<std::size_t>(submesh)] = std::move(values);
    RebuildIndexList();
    Changed();
    return true;
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> values) {
    boneWeightList = std::move(values);
    Changed();
}

void Mesh::SetBindposes(std::vector<Matrix4x4> values) {
    bindposeList = std::move(values);
    Changed();
}

void Mesh::Clear() {
    positionList.clear();
    normalList.clear();
    colorList.clear();
    uvList.clear();
    boneWeightList.clear();
    bindposeList.clear();
    // Drops the extra submeshes too. The name and parts are kept.
    triangleLists.assign(1, {});
    RebuildIndexList();
    box = Bounds();
    Changed();
}

std::vector<std::uint32_t> Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) return {};
    return triangleLists[static_cast<std::size_t>(submesh)];
}

// Joins the triangle lists in submesh order: lists of 6 and 3 indices give the runs (0, 6) and (6,
// 3). Resizing subMeshList here is also what makes subMeshCount() follow triangleLists, so any
// change to those must end with this call.
void Mesh::RebuildIndexList() {
    indexList.clear();
    subMeshList.resize(triangleLists.size());
    for (std::size_t i = 0; i < triangleLists.size(); ++i) {
        subMeshList[i].indexStart = static_cast<std::uint32_t>(indexList.size());
        subMeshList[i].indexCount = static_cast<std::uint32_t>(triangleLists[i].size());
        indexList.insert(indexList.end(), triangleLists[i].begin(), triangleLists[i].end());
    }
}

void Mesh::RecalculateBounds() {
    if (positionList.empty()) {
        box = Bounds();
        return;
    }
    // Starting from the first vertex instead of zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 low = positionList.front();
    Vector3 high = low;
    for (const Vector3& p : positionList) {
        low = Vector3::Min(low, p);
        high = Vector3::Max(high, p);
    }
    box.SetMinMax(low, high);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(positionList.size());
    const std::size_t count = positionList.size();
    for (std::size_t i = 0; i + 2 < indexList.size(); i += 3) {
        const std::uint32_t a = indexList[i], b = indexList[i + 1], c = indexList[i + 2];
        // SetTriangles lets out-of-range indices in, so such triangles are skipped before they can
        // read or write past the lists.
        if (a >= count || b >= count || c >= count) continue;
        // Clockwise corners in a left-handed space: Cross(b - a, c - a) points out of the front.
        const Vector3 face = Vector3::Cross(positionList[b] - positionList[a], positionList[c] - positionList[a]);
        // The cross product is as long as twice the triangle's area, so large faces weigh more:
        // legs of 2 and 2 at a right angle add length 4, legs of 1 and 1 add 1.
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vector3& n : sums) n.Normalize();
    normalList = std::move(sums);
    Changed();
}

// Stops at the first mismatch, so the reason names one problem even if there are several.
bool Mesh::IsDrawable(std::string* reason) const {
    const std::size_t count = positionList.size();
    if (!SizeMatches(normalList, count, "normals", reason) || !SizeMatches(colorList, count, "colours", reason) ||
        !SizeMatches(uvList, count, "uv coordinates", reason) ||
        !SizeMatches(boneWeightList, count, "bone weights", reason))
        return false;
    for (std::uint32_t index : indexList) {
        if (index >= count) {
            if (reason)
                *reason = "triangle index " + std::to_string(index) + " is out of range (" + std::to_string(count) +
                          " vertices)";
            return false;
        }
    }
    const int bones = boneCount();
    for (const BoneWeight& weight : boneWeightList) {
        // All four entries are checked, even those with weight 0. Their default index 0 is valid
        // only if there is at least one bind pose, so a skinned mesh without bind poses fails
        // here.
        for (int bone : weight.boneIndex) {
            if (bone < 0 || bone >= bones) {
                if (reason)
                    *reason = "bone weight names bone " + std::to_string(bone) + " but there are " +
                              std::to_string(bones) + " bind poses";
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
