#include "platform/render/mesh_generator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/matrix4x4.h"

namespace engine {
namespace {

// Below this squared cross product a triangle has no area worth a normal
// (poles and cap centres, where two corners of a quad meet).
constexpr float kMinDoubleAreaSqr = 1e-20f;

/// Points of an arc in the (radius, y) plane around `centre`, the angle
/// measured from straight down (0) to straight up (PI). The poles get a
/// radius of exactly 0 so that the faces meeting there close up.
void AppendArc(std::vector<Vector2>& profile, Vector2 centre, float radius, float from, float to, int steps) {
    for (int k = 0; k <= steps; ++k) {
        const float angle = k == steps ? to : from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
        const float out = angle <= 0.0f || angle >= Mathf::PI ? 0.0f : radius * std::sin(angle);
        profile.push_back({centre.x + out, centre.y - radius * std::cos(angle)});
    }
}

/// Grid lines of a box side of half length `half` whose ends bend over a
/// rounding of `radius` (a zero-wide flat middle makes no faces).
std::vector<float> BoxLines(float half, float radius, int segments) {
    if (radius <= 0.0f) return {-half, half};
    // From the flat middle out: tangent steps give the rounding even facet angles.
    std::vector<float> outward;
    for (int k = 0; k <= segments; ++k) {
        const float step = k == segments ? 1.0f : std::tan(Mathf::PI * 0.25f * static_cast<float>(k) / segments);
        outward.push_back(half - radius + radius * step);
    }
    std::vector<float> lines(outward.rbegin(), outward.rend());
    for (float& line : lines) line = -line;
    lines.insert(lines.end(), outward.begin(), outward.end());
    return lines;
}

}  // namespace

struct MeshGenerator::Part {
    Matrix4x4 toMesh;
    bool mirrored = false;
    Color color;
    std::size_t submesh = 0;
};

bool MeshGenerator::MakePart(const PartPlacement& placement, const Color& color, int submesh, Part& part) {
    if (submesh < 0) {
        Log::Error("MeshGenerator: no submesh " + std::to_string(submesh) + "; the part is left out");
        return false;
    }
    part.toMesh = Matrix4x4::TRS(placement.position, placement.rotation, placement.scale);
    part.mirrored = placement.scale.x * placement.scale.y * placement.scale.z < 0.0f;
    part.color = color;
    part.submesh = static_cast<std::size_t>(submesh);
    return true;
}

MeshGenerator& MeshGenerator::Add(const MeshShape& shape, const Color& color, const PartPlacement& placement,
                                  int submesh) {
    Part part;
    if (!MakePart(placement, color, submesh, part)) return *this;

    struct Visit {
        MeshGenerator& gen;
        const Part& part;
        void operator()(const BoxShape& s) const { gen.Box(part, s); }
        void operator()(const SphereShape& s) const {
            std::vector<Vector2> profile;
            AppendArc(profile, {0, 0}, std::abs(s.radius), 0.0f, Mathf::PI, std::max(s.rings, 2));
            gen.Lathe(part, profile, false, s.sides);
        }
        void operator()(const CylinderShape& s) const {
            const float r = std::abs(s.radius), h = std::abs(s.height) * 0.5f;
            gen.Lathe(part, {{0, -h}, {r, -h}, {r, h}, {0, h}}, false, s.sides);
        }
        void operator()(const CapsuleShape& s) const {
            const float r = std::abs(s.radius);
            const float straight = std::max(std::abs(s.height) * 0.5f - r, 0.0f);
            const int rings = std::max(s.capRings, 1);
            std::vector<Vector2> profile;
            AppendArc(profile, {0, -straight}, r, 0.0f, Mathf::PI * 0.5f, rings);
            AppendArc(profile, {0, straight}, r, Mathf::PI * 0.5f, Mathf::PI, rings);
            gen.Lathe(part, profile, false, s.sides);
        }
        void operator()(const ConeShape& s) const {
            const float r = std::abs(s.radius), h = std::abs(s.height) * 0.5f;
            gen.Lathe(part, {{0, -h}, {r, -h}, {0, h}}, false, s.sides);
        }
        void operator()(const PlaneShape& s) const {
            const int cellsX = std::max(s.cellsX, 1), cellsZ = std::max(s.cellsZ, 1);
            const float sizeX = std::abs(s.size.x), sizeZ = std::abs(s.size.y);
            // Rows run along z and columns along x, so each cell's corners turn clockwise seen from above.
            gen.Grid(part, cellsZ, cellsX, [&](int i, int j) {
                return Vector3(sizeX * (static_cast<float>(j) / cellsX - 0.5f), 0.0f,
                               sizeZ * (static_cast<float>(i) / cellsZ - 0.5f));
            });
        }
        void operator()(const RingShape& s) const {
            const float outer = std::max(std::abs(s.outerRadius), std::abs(s.innerRadius));
            const float inner = std::min(std::abs(s.outerRadius), std::abs(s.innerRadius));
            const float h = std::abs(s.height) * 0.5f;
            std::vector<Vector2> profile;
            if (s.flat) {
                profile = {{outer, -h}, {outer, h}, {inner, h}, {inner, -h}};
            } else {
                const int sides = std::max(s.tubeSides, 3);
                const float middle = (outer + inner) * 0.5f, halfWidth = (outer - inner) * 0.5f;
                for (int k = 0; k < sides; ++k) {
                    const float angle = 2.0f * Mathf::PI * static_cast<float>(k) / static_cast<float>(sides);
                    profile.push_back({middle + halfWidth * std::cos(angle), h * std::sin(angle)});
                }
            }
            gen.Lathe(part, profile, true, s.segments);
        }
    };
    std::visit(Visit{*this, part}, shape);
    return *this;
}

MeshGenerator& MeshGenerator::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color,
                                          int submesh) {
    Part part;
    if (!MakePart({}, color, submesh, part)) return *this;
    Emit(part, a, b, c);
    return *this;
}

void MeshGenerator::Emit(const Part& part, Vector3 a, Vector3 b, Vector3 c) {
    a = part.toMesh.MultiplyPoint3x4(a);
    b = part.toMesh.MultiplyPoint3x4(b);
    c = part.toMesh.MultiplyPoint3x4(c);
    if (part.mirrored) std::swap(b, c);
    // Clockwise corners in a left-handed space: Cross(b - a, c - a) points out of the front.
    const Vector3 cross = Vector3::Cross(b - a, c - a);
    const float doubleAreaSqr = cross.sqrMagnitude();
    if (doubleAreaSqr < kMinDoubleAreaSqr) return;
    const Vector3 normal = cross / std::sqrt(doubleAreaSqr);

    if (triangles.size() <= part.submesh) triangles.resize(part.submesh + 1);
    std::vector<std::uint32_t>& list = triangles[part.submesh];
    for (const Vector3& corner : {a, b, c}) {
        list.push_back(static_cast<std::uint32_t>(positions.size()));
        positions.push_back(corner);
        normals.push_back(normal);
        colors.push_back(part.color);
    }
}

/// The one place quads are made: cell (i, j) has the corners (i, j),
/// (i + 1, j), (i + 1, j + 1), (i, j + 1), which must run clockwise seen
/// from the front.
template <class Corner>
void MeshGenerator::Grid(const Part& part, int rows, int cols, const Corner& corner) {
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            const Vector3 a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1), d = corner(i, j + 1);
            Emit(part, a, b, c);
            Emit(part, a, c, d);
        }
    }
}

/// Turns a profile of (radius, y) points around the y axis. The solid lies
/// to the left of the profile's walk (up the outside, in along the top).
void MeshGenerator::Lathe(const Part& part, const std::vector<Vector2>& profile, bool closed, int sides) {
    sides = std::max(sides, 3);
    std::vector<Vector2> turn(static_cast<std::size_t>(sides));  // cos, sin
    for (int j = 0; j < sides; ++j) {
        const float angle = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(sides);
        turn[static_cast<std::size_t>(j)] = {std::cos(angle), std::sin(angle)};
    }
    const int points = static_cast<int>(profile.size());
    const int rows = closed ? points : points - 1;
    Grid(part, rows, sides, [&](int i, int j) {
        const Vector2& p = profile[static_cast<std::size_t>(i % points)];
        const Vector2& t = turn[static_cast<std::size_t>(j % sides)];
        return Vector3(p.x * t.x, p.y, p.x * t.y);
    });
}

/// Six gridded sides; with a radius every grid point is pulled onto the
/// rounded surface around the inner box.
void MeshGenerator::Box(const Part& part, const BoxShape& box) {
    const Vector3 half(std::abs(box.size.x) * 0.5f, std::abs(box.size.y) * 0.5f, std::abs(box.size.z) * 0.5f);
    const float radius = box.segments < 1 ? 0.0f : std::clamp(box.radius, 0.0f, std::min({half.x, half.y, half.z}));
    const Vector3 inner = half - Vector3::one() * radius;
    const std::vector<float> lines[3] = {BoxLines(half.x, radius, box.segments),
                                         BoxLines(half.y, radius, box.segments),
                                         BoxLines(half.z, radius, box.segments)};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            // Cross(u, v) is the outward normal, so grid cells run clockwise seen from outside.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            if (side < 0.0f) std::swap(u, v);
            const std::vector<float>& us = lines[u];
            const std::vector<float>& vs = lines[v];
            Grid(part, static_cast<int>(us.size()) - 1, static_cast<int>(vs.size()) - 1, [&](int i, int j) {
                Vector3 p;
                p[axis] = side * half[axis];
                p[u] = us[static_cast<std::size_t>(i)];
                p[v] = vs[static_cast<std::size_t>(j)];
                if (radius <= 0.0f) return p;
                const Vector3 core = Vector3::Min(Vector3::Max(p, -inner), inner);
                const Vector3 out = p - core;
                return core + out * (radius / out.magnitude());
            });
        }
    }
}

void MeshGenerator::Clear() {
    positions.clear();
    normals.clear();
    colors.clear();
    triangles.clear();
}

std::unique_ptr<Mesh> MeshGenerator::Build(const std::string& name) const {
    auto mesh = std::make_unique<Mesh>(name);
    Fill(*mesh);
    return mesh;
}

void MeshGenerator::Fill(Mesh& mesh) const {
    mesh.Clear();
    mesh.SetVertices(positions);
    mesh.SetNormals(normals);
    mesh.SetColors(colors);
    mesh.SetSubMeshCount(std::max(static_cast<int>(triangles.size()), 1));
    for (std::size_t i = 0; i < triangles.size(); ++i) mesh.SetTriangles(triangles[i], static_cast<int>(i));
}

Mesh* MeshGenerator::AddAsset(AssetDatabase& assets, const std::string& path) const {
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string suffix = ".json";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    return static_cast<Mesh*>(assets.Add(path, Build(name)));
}

bool SkinAlongAxis(Mesh& mesh, const std::vector<Vector3>& bonePositions, const Vector3& axis) {
    const Vector3 along = axis.normalized();
    if (bonePositions.empty() || along == Vector3::zero()) {
        Log::Error("Mesh '" + mesh.name + "': skinning needs " +
                   (bonePositions.empty() ? "at least one bone" : "an axis that is not zero"));
        return false;
    }
    // Bones by their place along the axis.
    std::vector<int> order(bonePositions.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<float> place(bonePositions.size());
    for (std::size_t i = 0; i < bonePositions.size(); ++i) place[i] = Vector3::Dot(bonePositions[i], along);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return place[static_cast<std::size_t>(a)] < place[static_cast<std::size_t>(b)];
    });

    std::vector<BoneWeight> weights(mesh.vertices().size());
    for (std::size_t v = 0; v < weights.size(); ++v) {
        const float at = Vector3::Dot(mesh.vertices()[v], along);
        // The first bone at or past the vertex; the one before it is the other end of the blend.
        std::size_t next = 0;
        while (next < order.size() && place[static_cast<std::size_t>(order[next])] < at) ++next;
        BoneWeight& weight = weights[v];
        if (next == 0 || next == order.size()) {
            weight.boneIndex[0] = order[next == 0 ? 0 : order.size() - 1];
            weight.weight[0] = 1.0f;
            continue;
        }
        const int low = order[next - 1], high = order[next];
        const float from = place[static_cast<std::size_t>(low)], to = place[static_cast<std::size_t>(high)];
        const float t = (at - from) / (to - from);  // to > from: `next` is the first bone past `at`
        weight.boneIndex[0] = low;
        weight.weight[0] = 1.0f - t;
        weight.boneIndex[1] = high;
        weight.weight[1] = t;
    }
    std::vector<Matrix4x4> bindposes;
    bindposes.reserve(bonePositions.size());
    for (const Vector3& bone : bonePositions) bindposes.push_back(Matrix4x4::Translate(-bone));
    mesh.SetBoneWeights(std::move(weights));
    mesh.SetBindposes(std::move(bindposes));
    return true;
}

}  // namespace engine
