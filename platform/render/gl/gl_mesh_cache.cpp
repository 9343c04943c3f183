/*
 * Copies meshes into GL vertex arrays and keeps those copies in step with their source. Get is the
 * way in: it finds or creates a mesh's entry, lets Upload rebuild the buffers when the mesh or its
 * revision differs, and stamps the frame that Sweep later judges by. Rim normals are a second
 * step, so a caller that needs them passes the entry from Get on to EnsureRimNormals. Release
 * serves re-uploading, sweeping and destruction alike, because an Entry does not free its GL names
 * by itself.
 */
#include "platform/render/gl/gl_mesh_cache.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries) Release(entry);
}

GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh, std::int64_t frame) {
    // A new key makes an entry with an empty Ref, which fails the test below and so uploads. The
    // reference survives later insertions, since unordered_map does not move its elements, but not
    // a Sweep that erases the entry.
    Entry& entry = entries[&mesh];
    if (entry.mesh.Get() != &mesh || entry.revision != mesh.revision()) Upload(entry, mesh);
    entry.lastUsed = frame;
    return entry;
}

void GlMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    // This drops the rim buffer too, so a changed mesh gets new rim normals at the next
    // EnsureRimNormals.
    Release(entry);
    entry.mesh = const_cast<Mesh*>(&mesh);
    entry.revision = mesh.revision();
    entry.hasNormals = !mesh.normals().empty();
    entry.hasColors = !mesh.colors().empty();

    // Normals and colours, when present, must hold one element per vertex, because the sizes below
    // come from the vertex count. With 12-byte vectors and 16-byte colours, 100 full vertices take
    // 1200 + 1200 + 1600 bytes and colorOffset is 2400.
    const std::size_t count = mesh.vertices().size();
    const std::size_t positionBytes = count * sizeof(Vector3);
    const std::size_t normalBytes = entry.hasNormals ? count * sizeof(Vector3) : 0;
    const std::size_t colorBytes = entry.hasColors ? count * sizeof(Color) : 0;
    glGenVertexArrays(1, &entry.vertexArray);
    glGenBuffers(1, &entry.vertexBuffer);
    glGenBuffers(1, &entry.indexBuffer);
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positionBytes + normalBytes + colorBytes), nullptr,
                 GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(positionBytes), mesh.vertices().data());
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), Offset(0));
    if (entry.hasNormals) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(positionBytes), static_cast<GLsizeiptr>(normalBytes),
                        mesh.normals().data());
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), Offset(positionBytes));
    }
    entry.colorOffset = positionBytes + normalBytes;
    if (entry.hasColors) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(positionBytes + normalBytes),
                        static_cast<GLsizeiptr>(colorBytes), mesh.colors().data());
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Color), Offset(positionBytes + normalBytes));
    }
    // The index buffer binding is part of the vertex array, so this must happen while the array is
    // still bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlMeshCache::EnsureRimNormals(Entry& entry, const Mesh& mesh) {
    if (entry.rimBuffer != 0) return;
    entry.rimNormals = RimNormals(mesh);
    glGenBuffers(1, &entry.rimBuffer);
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.rimBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(entry.rimNormals.size() * sizeof(Vector3)),
                 entry.rimNormals.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kRimNormal);
    glVertexAttribPointer(kRimNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), Offset(0));
    glBindVertexArray(0);
    // SkinFrame hands a skinned mesh's rim normals to SkinVertices, so those stay; for others the
    // GPU copy is enough.
    if (!mesh.isSkinned()) entry.rimNormals = {};
}

std::vector<Vector3> GlMeshCache::RimNormals(const Mesh& mesh) {
    const std::vector<Vector3>& positions = mesh.vertices();
    const std::vector<std::uint32_t>& indices = mesh.indices();
    // Vertices at one position share a slot: sort the indices by position.
    std::vector<std::uint32_t> order(positions.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    auto less = [&](std::uint32_t a, std::uint32_t b) {
        const Vector3& p = positions[a];
        const Vector3& q = positions[b];
        if (p.x != q.x) return p.x < q.x;
        if (p.y != q.y) return p.y < q.y;
        return p.z < q.z;
    };
    std::sort(order.begin(), order.end(), less);
    std::vector<std::uint32_t> slot(positions.size());
    std::uint32_t slots = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // In sorted order a neighbour is either equal or greater, so "less" means a new position.
        // For positions A, B, A with A before B, vertices 0 and 2 get slot 0 and vertex 1 gets
        // slot 1.
        if (i > 0 && less(order[i - 1], order[i])) ++slots;
        slot[order[i]] = slots;
    }
    // Each triangle adds its face normal at its corners, weighted by the
    // corner's angle, so that how a face is cut into triangles does not matter.
    std::vector<Vector3> sums(positions.empty() ? 0 : slots + 1, Vector3::zero());
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vector3 corners[3] = {positions[indices[t]], positions[indices[t + 1]], positions[indices[t + 2]]};
        // Clockwise front faces: (b - a) x (c - a) points out of the front.
        const Vector3 face = Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]).normalized();
        for (int k = 0; k < 3; ++k) {
            const Vector3 toNext = corners[(k + 1) % 3] - corners[k];
            const Vector3 toPrevious = corners[(k + 2) % 3] - corners[k];
            // A square's corner adds 90 degrees of weight whether one triangle fills it or two of
            // 45 degrees share it. At a cube's corner the three faces therefore count equally.
            const float angle = Vector3::Angle(toNext, toPrevious) * Mathf::Deg2Rad;
            sums[slot[indices[t + static_cast<std::size_t>(k)]]] += face * angle;
        }
    }
    std::vector<Vector3> normals(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) normals[i] = sums[slot[i]].normalized();
    return normals;
}

void GlMeshCache::Sweep(std::int64_t frame, std::int64_t unusedFrames) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->second.mesh || frame - it->second.lastUsed > unusedFrames) {
            Release(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Release(Entry& entry) {
    if (entry.vertexArray) glDeleteVertexArrays(1, &entry.vertexArray);
    if (entry.vertexBuffer) glDeleteBuffers(1, &entry.vertexBuffer);
    if (entry.indexBuffer) glDeleteBuffers(1, &entry.indexBuffer);
    if (entry.rimBuffer) glDeleteBuffers(1, &entry.rimBuffer);
    // Zeroed names make a second Release harmless and make EnsureRimNormals build again.
    entry.vertexArray = entry.vertexBuffer = entry.indexBuffer = entry.rimBuffer = 0;
    entry.rimNormals.clear();
}

}  // namespace engine
