#pragma once
// Low-poly meshes made in code: the game's art. A MeshGenerator gathers
// primitives (boxes, spheres, cylinders...) placed, scaled and coloured into
// one mesh with flat shading: every triangle has its own three vertices, its
// face normal and its part's vertex colour. No UVs: surfaces are coloured by
// vertex colours and materials.
//
// Every shape is centred on the origin; shapes with an axis (cylinder,
// capsule, cone, ring) stand along +y, and the plane faces +y. Sizes are
// taken as magnitudes; segment counts below a shape's minimum are raised to
// it. Extremes land exactly on the size parameters when round counts
// (sides, segments) are multiples of four.
//
// A head made of parts:
//   MeshGenerator head;
//   head.Add(BoxShape{{1, 0.6f, 1.4f}, 0.15f}, green);
//   head.Add(ConeShape{0.05f, 0.15f}, white,  // a tooth, tip down
//            {.position = {0.3f, -0.3f, 0.6f}, .rotation = Quaternion::Euler(180, 0, 0)});
//   Mesh* mesh = head.AddAsset(engine.assets(), "meshes/croc_head");  // {"asset": "meshes/croc_head"}
//
// Generation is deterministic: the same calls give the same mesh.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/color.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "platform/render/mesh.h"

namespace engine {

/// A box; with a radius, its edges and corners are rounded with `segments`
/// facets each (the radius is capped at half the smallest side).
struct BoxShape {
    Vector3 size = Vector3::one();
    float radius = 0.0f;
    int segments = 2;
};

/// A UV sphere: `sides` around the y axis (min 3), `rings` from pole to pole (min 2).
struct SphereShape {
    float radius = 0.5f;
    int sides = 12;
    int rings = 6;
};

struct CylinderShape {
    float radius = 0.5f;
    float height = 1.0f;
    int sides = 12;  // min 3
};

/// `height` is the whole length, caps included (at least 2 * radius);
/// each cap is a half sphere of `capRings` rings (min 1).
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;
    int sides = 12;
    int capRings = 3;
};

/// Base at y = -height / 2, tip at +height / 2.
struct ConeShape {
    float radius = 0.5f;
    float height = 1.0f;
    int sides = 12;
};

/// One-sided grid in the xz plane facing +y (water, ground), `cells` squares
/// along x and z (min 1 each).
struct PlaneShape {
    Vector2 size = {10.0f, 10.0f};  // x, z
    int cellsX = 10;
    int cellsZ = 10;
};

/// A ring around the y axis between innerRadius and outerRadius, `height`
/// thick along y: a round tube of `tubeSides` facets (min 3), or with `flat`
/// a washer of rectangular section (a flat annulus with a thickness).
struct RingShape {
    float outerRadius = 1.0f;
    float innerRadius = 0.8f;
    float height = 0.2f;
    int segments = 24;  // around the ring, min 3
    int tubeSides = 8;
    bool flat = false;
};

using MeshShape = std::variant<BoxShape, SphereShape, CylinderShape, CapsuleShape, ConeShape, PlaneShape, RingShape>;

/// Where a part goes in the mesh: scaled, then rotated, then moved. A
/// mirroring scale (an odd number of negative axes) keeps faces outward.
struct PartPlacement {
    Vector3 position = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
    Vector3 scale = Vector3::one();
};

class MeshGenerator {
public:
    /// Adds one shape in `color` to `submesh` (drawn with material slot
    /// `submesh`; the mesh gets as many submeshes as the highest one used).
    /// A negative submesh is an error: logged, nothing added.
    MeshGenerator& Add(const MeshShape& shape, const Color& color, const PartPlacement& placement = {},
                       int submesh = 0);
    /// One flat triangle in mesh space, front face where its corners run
    /// clockwise; a triangle without area is dropped.
    MeshGenerator& AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color,
                               int submesh = 0);

    int vertexCount() const { return static_cast<int>(positions.size()); }
    /// Empties the generator for the next mesh.
    void Clear();

    /// A mesh with everything added so far.
    std::unique_ptr<Mesh> Build(const std::string& name) const;
    /// Replaces `mesh`'s geometry with everything added so far.
    void Fill(Mesh& mesh) const;
    /// Builds and keeps the mesh in `assets` under `path` ("meshes/croc_head"),
    /// named after the path's last part.
    Mesh* AddAsset(AssetDatabase& assets, const std::string& path) const;

private:
    struct Part;
    static bool MakePart(const PartPlacement& placement, const Color& color, int submesh, Part& part);
    void Emit(const Part& part, Vector3 a, Vector3 b, Vector3 c);
    template <class Corner>
    void Grid(const Part& part, int rows, int cols, const Corner& corner);
    void Lathe(const Part& part, const std::vector<Vector2>& profile, bool closed, int sides);
    void Box(const Part& part, const BoxShape& box);

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<std::vector<std::uint32_t>> triangles;  // per submesh
};

/// Skins a mesh to a chain of bones laid along `axis` (bone positions in
/// mesh space, in any order): each vertex goes with the two bones around it
/// along the axis, weighted by how close it is to each; vertices before the
/// first bone or past the last follow that bone alone. Bind poses are the
/// bones at their positions, unturned and unscaled relative to the mesh:
/// place the bone objects so at bind time (see skinned_mesh_renderer.h).
/// False (logged, mesh unchanged) with no bones or a zero axis.
bool SkinAlongAxis(Mesh& mesh, const std::vector<Vector3>& bonePositions, const Vector3& axis);

}  // namespace engine
