#pragma once
// Meshes on the GPU: one vertex array per mesh, uploaded when first drawn
// and again whenever Mesh::revision() moves on. Entries hold a weak Ref to
// their mesh, so a destroyed mesh (or a new one at the same address) is
// noticed; Sweep frees entries whose mesh is gone or that went unused for a
// while. Needs the GL context current in every call, the destructor too.
//
// Vertex layout, one buffer per mesh, attribute after attribute:
//   location 0  position  vec3
//   location 1  normal    vec3   (left disabled when the mesh has none:
//                                 the shader then reads (0, 0, 0))
//   location 2  colour    vec4   (disabled when none: reads (1, 1, 1, 1))
//   location 3  rim normal vec3  (outline pass only, made on first request)
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/mesh.h"

namespace engine {

class GlMeshCache {
public:
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kNormal = 1;
    static constexpr GLuint kColor = 2;
    static constexpr GLuint kRimNormal = 3;

    struct Entry {
        Ref<Mesh> mesh;
        std::uint32_t revision = 0;
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLuint rimBuffer = 0;  // 0 until the outline pass asks
        std::size_t colorOffset = 0;  // bytes into vertexBuffer
        bool hasNormals = false;
        bool hasColors = false;
        std::int64_t lastUsed = 0;
        /// Rim normals kept on the CPU too for skinned meshes (skinned on the CPU).
        std::vector<Vector3> rimNormals;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    /// The mesh's entry, uploaded if it is new or changed; `frame` marks it used.
    Entry& Get(const Mesh& mesh, std::int64_t frame);
    /// Makes sure the entry has rim normals (see RimNormals).
    void EnsureRimNormals(Entry& entry, const Mesh& mesh);
    /// Frees entries whose mesh is gone or unused since `frame - unusedFrames`.
    void Sweep(std::int64_t frame, std::int64_t unusedFrames);
    std::size_t size() const { return entries.size(); }

    /// Per vertex, the normalised sum of the face normals of every triangle
    /// touching any vertex at the same position: one direction per corner,
    /// so a flat-shaded mesh grown along them stays closed.
    static std::vector<Vector3> RimNormals(const Mesh& mesh);

private:
    void Upload(Entry& entry, const Mesh& mesh);
    static void Release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries;
};

}  // namespace engine
