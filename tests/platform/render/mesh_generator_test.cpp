/*
 * Checks generated meshes by measuring their geometry, then by using them in the engine. Each
 * shape is built, split into triangles by TrianglesOf and tested for size, flat outward faces and
 * a closed surface; further tests cover placed parts, hand-made triangles and refused input.
 * SkinAlongAxis is tested first on bare vertices, and then with a SkinnedMeshRenderer whose bones
 * are turned. The last test finds a generated mesh again by its asset path, from code and from a
 * prefab.
 */
#include "platform/render/mesh_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "platform/core/log.h"
#include "platform/core/object_cloner.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "render_harness.h"

namespace rendertest {
namespace {

using engine::BoxShape;
using engine::CapsuleShape;
using engine::Color;
using engine::ConeShape;
using engine::CylinderShape;
using engine::Mesh;
using engine::MeshGenerator;
using engine::MeshShape;
using engine::PartPlacement;
using engine::PlaneShape;
using engine::Quaternion;
using engine::RingShape;
using engine::SphereShape;

// Allowed error for positions, for the length of normals and for the dot product of directions.
constexpr float kTolerance = 1e-4f;

// Compares axis by axis, so a failure shows which coordinate is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// corner[k] and normal[k] come from the same mesh vertex.
struct Triangle {
    Vector3 corner[3];
    Vector3 normal[3];
    Vector3 centre() const { return (corner[0] + corner[1] + corner[2]) / 3.0f; }
    /// Where the front face looks: the corners run clockwise seen from there.
    Vector3 clockwiseNormal() const {
        // With corners (0,0,0), (0,1,0) and (1,0,0) the cross product is (0,0,-1), pointing at a
        // viewer on the -z side, who sees them run clockwise. A triangle without area has no such
        // direction.
        return Vector3::Cross(corner[1] - corner[0], corner[2] - corner[0]).normalized();
    }
};

// Looks up corners and normals with the same index, so the mesh needs one normal per vertex.
std::vector<Triangle> TrianglesOf(const Mesh& mesh, int submesh) {
    std::vector<Triangle> out;
    const std::vector<std::uint32_t> indices = mesh.GetTriangles(submesh);
    // Written as i + 2 < size because size - 2 would wrap round to a huge number for an empty
    // list.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            t.corner[k] = mesh.vertices()[indices[i + static_cast<std::size_t>(k)]];
            t.normal[k] = mesh.normals()[indices[i + static_cast<std::size_t>(k)]];
        }
        out.push_back(t);
    }
    return out;
}

/// Flat shading with unit normals, and every front face looking away from
/// `inside(point)`, the point of the solid's core nearest to the face.
void ExpectFlatAndOutward(const std::vector<Triangle>& triangles, const std::function<Vector3(Vector3)>& inside,
                          const std::string& what) {
    // Faults are counted and reported once per shape, so one bad shape does not flood the log with
    // a line per triangle.
    int wrong = 0;
    for (const Triangle& t : triangles) {
        const Vector3 face = t.clockwiseNormal();
        for (const Vector3& n : t.normal) {
            // Both tests are needed: the dot product reaches 1 only for a unit normal along the
            // face, but an overlong normal could pass it while leaning away.
            if (std::abs(n.magnitude() - 1.0f) > kTolerance || Vector3::Dot(n, face) < 1.0f - kTolerance) ++wrong;
        }
        // The vector from the core to the face must point the same way as the face. On the top of
        // a box 2 high it is (x, 1, z) against (0, 1, 0), giving 1; a flipped face would give -1.
        if (Vector3::Dot(face, t.centre() - inside(t.centre())) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << what << ": faces not flat, unit and outward";
}

/// Closed surface without holes or flipped faces: every edge is met once in
/// each direction by the triangles on both sides of it.
void ExpectClosed(const std::vector<Triangle>& triangles, const std::string& what) {
    using Key = std::tuple<long, long, long>;
    // Triangles do not share vertices, so corners are matched by position, rounded to a grid of
    // 0.0001: 0.5 and 0.50001 both become 5000.
    const auto key = [](const Vector3& p) {
        return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::pair<Key, Key>, int> edges;
    // The modulo closes the loop, so the third edge runs from corner 2 back to corner 0.
    for (const Triangle& t : triangles)
        for (int k = 0; k < 3; ++k) ++edges[{key(t.corner[k]), key(t.corner[(k + 1) % 3])}];
    int unpaired = 0;
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        // A hole leaves an edge without its way back, and a flipped neighbour runs along it in the
        // same direction, giving a count of 2 and again no way back.
        if (count != 1 || back == edges.end() || back->second != 1) ++unpaired;
    }
    EXPECT_EQ(unpaired, 0) << what << ": open or doubled edges";
}

// The core of solids built around the origin; the point asked about makes no difference.
Vector3 Centre(Vector3) { return Vector3::zero(); }

// One table drives the same checks for every shape. The rows include parameters beyond their
// limits, where the expected size shows the value the generator falls back to.
TEST(MeshGeneratorTest, EveryShapeIsAClosedOutwardFlatSolidOfItsSize) {
    // The sine of 60 degrees. A cylinder asked for 1 side gets 3, with corners at 0, 120 and 240
    // degrees; at radius 1 they reach x from -0.5 to 1 and z to plus or minus this value.
    const float c60 = std::sqrt(3.0f) / 2.0f;
    struct Case {
        const char* shape;
        MeshShape params;
        Vector3 min, max;
        std::function<Vector3(Vector3)> inside = Centre;
        bool closed = true;
        // How far a vertex is off the ideal surface, for shapes whose every vertex lies on it.
        std::function<float(Vector3)> offSurface = nullptr;
    };
    // The core of a ring is the circle halfway between its radii, so outer 2 and inner 1.5 give
    // 1.75. The nearest point on it is found by flattening p to y = 0 and stretching it to that
    // radius.
    const auto ringCore = [](float radius) {
        return [radius](Vector3 p) { return Vector3(p.x, 0, p.z).normalized() * radius; };
    };
    // Clamps p to the box shrunk by the radius; a point on the surface is exactly one radius from
    // there. For half size (1, 0.5, 0.75) and radius 0.2, the point (1, 0, 0) clamps to (0.8, 0,
    // 0), is 0.2 away and so gives 0.
    const auto roundedBox = [](Vector3 half, float radius) {
        const Vector3 inner = half - Vector3::one() * radius;
        return [=](Vector3 p) { return (p - Vector3::Min(Vector3::Max(p, -inner), inner)).magnitude() - radius; };
    };
    // Here straight is half the length between the caps: height 3 and radius 0.5 give 1.5 - 0.5 =
    // 1. The top point (0, 1.5, 0) clamps to y = 1, which leaves 0.5 - 0.5 = 0.
    const auto capsule = [](float straight, float radius) {
        return [=](Vector3 p) {
            return (p - Vector3(0, std::clamp(p.y, -straight, straight), 0)).magnitude() - radius;
        };
    };
    // Radius 9 is held to 0.5, half the box's shortest side, and a capsule of height 1 with radius
    // 1 becomes a sphere. The plane is a single sheet, so its core lies below it and it is not
    // tested for closure. Side counts of 8, 12 and 16 put corners on the axes, so the bounds reach
    // the full radius.
    const Case cases[] = {
        {"box", BoxShape{{1, 2, 3}}, {-0.5f, -1, -1.5f}, {0.5f, 1, 1.5f}},
        {"rounded box", BoxShape{{2, 1, 1.5f}, 0.2f, 3}, {-1, -0.5f, -0.75f}, {1, 0.5f, 0.75f}, Centre, true,
         roundedBox({1, 0.5f, 0.75f}, 0.2f)},
        {"box rounded as far as it goes", BoxShape{{2, 1, 1}, 9.0f, 1}, {-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}, Centre,
         true, roundedBox({1, 0.5f, 0.5f}, 0.5f)},
        {"sphere", SphereShape{1.5f, 8, 4}, {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}, Centre, true,
         [](Vector3 p) { return p.magnitude() - 1.5f; }},
        {"cylinder", CylinderShape{0.5f, 2, 12}, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"cylinder below the fewest sides", CylinderShape{1, 1, 1}, {-0.5f, -0.5f, -c60}, {1, 0.5f, c60}},
        {"capsule", CapsuleShape{0.5f, 3, 8, 2}, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, Centre, true,
         capsule(1, 0.5f)},
        {"capsule shorter than its caps", CapsuleShape{1, 1, 8, 2}, {-1, -1, -1}, {1, 1, 1}, Centre, true,
         capsule(0, 1)},
        {"cone", ConeShape{1, 2, 8}, {-1, -1, -1}, {1, 1, 1}},
        {"plane", PlaneShape{{4, 6}, 4, 3}, {-2, 0, -3}, {2, 0, 3}, [](Vector3 p) { return Vector3(p.x, -1, p.z); },
         false},
        {"round ring", RingShape{2, 1.5f, 0.4f, 16, 8}, {-2, -0.2f, -2}, {2, 0.2f, 2}, ringCore(1.75f)},
        {"flat ring", RingShape{1, 0.5f, 0.1f, 12, 8, true}, {-1, -0.05f, -1}, {1, 0.05f, 1}, ringCore(0.75f)},
    };
    const Color tint(0.2f, 0.6f, 0.3f);
    for (const Case& c : cases) {
        MeshGenerator generator;
        generator.Add(c.params, tint);
        std::unique_ptr<Mesh> mesh = generator.Build(c.shape);
        std::string reason;
        EXPECT_TRUE(mesh->IsDrawable(&reason)) << c.shape << ": " << reason;
        // ASSERT stops here on an empty mesh, for which the loops below would pass without testing
        // a thing.
        ASSERT_GT(mesh->vertexCount(), 0) << c.shape;
        EXPECT_EQ(mesh->normals().size(), mesh->vertices().size()) << c.shape;
        ASSERT_EQ(mesh->colors().size(), mesh->vertices().size()) << c.shape;
        for (const Color& color : mesh->colors()) ASSERT_EQ(color, tint) << c.shape;
        // Flat shading needs this: a corner shared by two faces could hold only one of their
        // normals.
        EXPECT_EQ(mesh->indices().size(), mesh->vertices().size()) << c.shape << ": corners are not shared";
        ExpectNear(mesh->bounds().min(), c.min, std::string(c.shape) + " bounds min");
        ExpectNear(mesh->bounds().max(), c.max, std::string(c.shape) + " bounds max");
        const std::vector<Triangle> triangles = TrianglesOf(*mesh, 0);
        ExpectFlatAndOutward(triangles, c.inside, c.shape);
        if (c.closed) ExpectClosed(triangles, c.shape);
        if (c.offSurface) {
            float worst = 0.0f;
            // Keeps the largest distance on either side of the surface, so vertices too far in
            // count as much as those too far out.
            for (const Vector3& p : mesh->vertices()) worst = std::max(worst, std::abs(c.offSurface(p)));
            EXPECT_LT(worst, kTolerance) << c.shape << ": vertices off the surface";
        }
    }
}

// Puts four parts into one mesh, each with its own placement, and finds them again by submesh and
// colour. Sizes follow from the placement: the sphere of radius 1, scaled by 2 along z and moved
// to z = -4, must span -6 to -2.
TEST(MeshGeneratorTest, PartsLandWherePlacedInTheirColourAndSubmesh) {
    struct Case {
        const char* part;
        MeshShape shape;
        PartPlacement placement;
        Color color;
        int submesh;
        Vector3 min, max;
    };
    // The mirrored cone matters most for the face test: a negative scale reverses the order in
    // which corners run, so without a correction its faces would look inward.
    const Case cases[] = {
        {"moved box", BoxShape{}, {.position = {2, 0, 0}}, Color::red(), 0, {1.5f, -0.5f, -0.5f}, {2.5f, 0.5f, 0.5f}},
        {"cylinder laid along x", CylinderShape{0.5f, 4, 8}, {.position = {0, 3, 0}, .rotation = Quaternion::Euler(0, 0, 90)},
         Color::blue(), 2, {-2, 2.5f, -0.5f}, {2, 3.5f, 0.5f}},
        {"squashed sphere", SphereShape{1, 8, 4}, {.position = {0, 0, -4}, .scale = {1, 0.25f, 2}}, Color::yellow(), 1,
         {-1, -0.25f, -6}, {1, 0.25f, -2}},
        {"mirrored cone", ConeShape{1, 2, 8}, {.position = {-3, 0, 0}, .scale = {-1, 1, 1}}, Color::green(), 1,
         {-4, -1, -1}, {-2, 1, 1}},
    };
    MeshGenerator generator;
    for (const Case& c : cases) generator.Add(c.shape, c.color, c.placement, c.submesh);
    std::unique_ptr<Mesh> mesh = generator.Build("parts");
    ASSERT_TRUE(mesh->IsDrawable());
    // The highest submesh index used is 2, so there are three, although the parts were not added
    // in that order.
    ASSERT_EQ(mesh->subMeshCount(), 3);
    // Each index must belong to a submesh; a shortfall would be geometry that no material draws.
    EXPECT_EQ(mesh->GetTriangles(1).size() + mesh->GetTriangles(0).size() + mesh->GetTriangles(2).size(),
              mesh->indices().size());
    for (const Case& c : cases) {
        // A part is the run of its colour in its submesh.
        Vector3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
        int corners = 0;
        for (std::uint32_t index : mesh->GetTriangles(c.submesh)) {
            // Submesh 1 holds both the sphere and the cone, so colour has to separate them.
            if (mesh->colors()[index] != c.color) continue;
            low = Vector3::Min(low, mesh->vertices()[index]);
            high = Vector3::Max(high, mesh->vertices()[index]);
            ++corners;
        }
        ASSERT_GT(corners, 0) << c.part;
        ExpectNear(low, c.min, std::string(c.part) + " min");
        ExpectNear(high, c.max, std::string(c.part) + " max");
        // Triangle carries no colour, so parts sharing a submesh are separated by where their
        // triangles' centres lie. The sphere covers x from -1 to 1 and the cone x from -4 to -2,
        // so no triangle falls into both.
        std::vector<Triangle> own;
        for (const Triangle& t : TrianglesOf(*mesh, c.submesh))
            if (t.centre().x >= c.min.x && t.centre().x <= c.max.x && t.centre().z >= c.min.z && t.centre().z <= c.max.z)
                own.push_back(t);
        const Vector3 centre = (c.min + c.max) * 0.5f;
        // Convex parts, even stretched or mirrored, still face away from their centre.
        ExpectFlatAndOutward(own, [centre](Vector3) { return centre; }, c.part);
    }
}

// Covers triangles given corner by corner and input the generator turns away, then clearing it for
// reuse.
TEST(MeshGeneratorTest, HandMadeTrianglesFaceWhereTheirCornersRunClockwise) {
    MeshGenerator generator;
    // Seen from -z (a camera looking along +z): up, then right and down, is clockwise.
    generator.AddTriangle({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, Color::white());
    generator.AddTriangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, Color::white());  // no area: dropped
    {
        engine::LogCapture log;
        generator.Add(BoxShape{}, Color::white(), {}, -1);
        EXPECT_TRUE(log.Contains("no submesh -1")) << "a negative submesh is refused";
    }
    std::unique_ptr<Mesh> mesh = generator.Build("hand");
    // Three vertices are those of the first triangle alone: the one without area and the refused
    // box left nothing behind.
    ASSERT_EQ(mesh->vertexCount(), 3);
    for (const Vector3& n : mesh->normals()) ExpectNear(n, Vector3::back(), "hand-made normal");
    generator.Clear();
    EXPECT_EQ(generator.vertexCount(), 0);
    // A cleared generator still builds a mesh, one without vertices, and does not return null.
    EXPECT_EQ(generator.Build("empty")->vertexCount(), 0);
}

// Places one vertex per case along a chain of bones and checks the weights, then the bind poses,
// and finally that bad input is refused without touching the mesh.
TEST(MeshGeneratorTest, SkinWeightsBlendTheTwoBonesAroundEachVertex) {
    // Bones given out of order along the axis: index 0 at z = 3, 1 at z = 0, 2 at z = 1.
    const std::vector<Vector3> bones = {{0, 0, 3}, {0, 0, 0}, {0, 0, 1}};
    struct Case {
        float z;
        int boneA;
        float weightA;
        int boneB;
        float weightB;
    };
    // Sorted by z the bones are 1, 2, 0 at 0, 1 and 3. A vertex at z = 2 is halfway between bones
    // 2 and 0, as (2 - 1) / (3 - 1) = 0.5, and one at 0.25 gives a quarter to bone 2. Beyond
    // either end the nearest bone takes all the weight.
    const Case cases[] = {
        {-1.0f, 1, 1.0f, 0, 0.0f},  // before the first bone
        {0.0f, 1, 1.0f, 0, 0.0f},   {0.25f, 1, 0.75f, 2, 0.25f}, {1.0f, 1, 0.0f, 2, 1.0f},
        {2.0f, 2, 0.5f, 0, 0.5f},   {5.0f, 0, 1.0f, 0, 0.0f},  // past the last
    };
    Mesh mesh("chain");
    std::vector<Vector3> vertices;
    for (const Case& c : cases) vertices.push_back({0.3f, -0.2f, c.z});  // off the axis: only z counts
    mesh.SetVertices(vertices);
    // The axis is given with length 2 on purpose: only its direction may affect the weights.
    ASSERT_TRUE(engine::SkinAlongAxis(mesh, bones, {0, 0, 2}));
    ASSERT_EQ(mesh.boneWeights().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const engine::BoneWeight& w = mesh.boneWeights()[i];
        float sum = 0.0f, onA = 0.0f, onB = 0.0f;
        // Weights are summed per bone over all four slots, so the test does not depend on which
        // slot holds which bone. The last case names bone 0 twice, and its weight must then count
        // for A alone.
        for (int k = 0; k < 4; ++k) {
            sum += w.weight[k];
            if (w.boneIndex[k] == c.boneA) onA += w.weight[k];
            if (w.boneIndex[k] == c.boneB && c.boneB != c.boneA) onB += w.weight[k];
        }
        EXPECT_NEAR(sum, 1.0f, 1e-6f) << "z " << c.z;
        EXPECT_NEAR(onA, c.weightA, 1e-6f) << "z " << c.z;
        EXPECT_NEAR(onB, c.weightB, 1e-6f) << "z " << c.z;
    }
    ASSERT_EQ(mesh.boneCount(), 3);
    // A bind pose takes mesh space into its bone's own space, so the bone's position must land on
    // the origin.
    for (std::size_t i = 0; i < bones.size(); ++i)
        ExpectNear(mesh.bindposes()[i].MultiplyPoint3x4(bones[i]), Vector3::zero(), "bone " + std::to_string(i));
    EXPECT_TRUE(mesh.IsDrawable());

    struct Bad {
        std::vector<Vector3> bones;
        Vector3 axis;
        const char* reason;
    };
    const Bad bad[] = {{{}, Vector3::forward(), "at least one bone"}, {bones, Vector3::zero(), "axis"}};
    for (const Bad& b : bad) {
        engine::LogCapture log;
        // The revision must stay the same: a refused call may not alter the weights that the
        // successful call above stored.
        const std::uint32_t before = mesh.revision();
        EXPECT_FALSE(engine::SkinAlongAxis(mesh, b.bones, b.axis)) << b.reason;
        EXPECT_TRUE(log.Contains("'chain'")) << b.reason;
        EXPECT_TRUE(log.Contains(b.reason)) << b.reason;
        EXPECT_EQ(mesh.revision(), before) << b.reason;
    }
}

// The generated weights and bind poses drive SkinnedMeshRenderer as they should:
// at bind pose the body is where the mesh says, a turned bone bends its end.
class MeshGeneratorSkinTest : public RenderTest {};

// Skins a capsule along three nested bones and computes vertex positions from the renderer's
// matrices, first at rest and then with the last bone turned.
TEST_F(MeshGeneratorSkinTest, ASkinnedBodyRestsAtBindPoseAndBendsWithItsBones) {
    MeshGenerator generator;
    // The capsule is built along y; the quarter turn about x lays it along z, with its tips at -2
    // and 2.
    generator.Add(CapsuleShape{0.5f, 4, 8, 2}, Color::green(), {.rotation = Quaternion::Euler(90, 0, 0)});
    Mesh* mesh = generator.AddAsset(engine.assets(), "meshes/body");
    const std::vector<Vector3> joints = {{0, 0, -1}, {0, 0, 0}, {0, 0, 1}};
    ASSERT_TRUE(engine::SkinAlongAxis(*mesh, joints, Vector3::forward()));

    GameObject* body = Make("Body", {5, 0, 2});
    engine::Transform* parent = &body->transform();
    std::vector<engine::Ref<GameObject>> bones;
    for (std::size_t i = 0; i < joints.size(); ++i) {
        GameObject* bone = Make("Bone" + std::to_string(i), {}, parent);
        // Joints are given in mesh space but each bone hangs from the one before it, so its local
        // position is the difference: bone 2 gets (0,0,1) - (0,0,0).
        bone->transform().SetLocalPosition(i == 0 ? joints[0] : joints[i] - joints[i - 1]);
        bones.push_back(bone);
        parent = &bone->transform();
    }
    auto* renderer = body->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->mesh = mesh;
    renderer->bones = bones;

    // Blends the vertex as moved by each of its four bones, by weight, and gives a world position.
    // It reads the renderer's current matrices, so UpdateSkinning must run after each change to a
    // bone.
    const auto skinned = [&](std::size_t v) {
        const engine::BoneWeight& w = mesh->boneWeights()[v];
        Vector3 sum;
        for (int k = 0; k < 4; ++k)
            sum += renderer->skinMatrices()[static_cast<std::size_t>(w.boneIndex[k])].MultiplyPoint3x4(
                       mesh->vertices()[v]) *
                   w.weight[k];
        return sum;
    };
    renderer->UpdateSkinning();
    // At rest the bones cancel out and only the body's own position, (5, 0, 2), is added.
    for (std::size_t v = 0; v < mesh->vertices().size(); ++v)
        ExpectNear(skinned(v), mesh->vertices()[v] + Vector3(5, 0, 2), "bind pose vertex " + std::to_string(v));

    // The tail bone turns a quarter about y: the capsule's far end swings to +x around it.
    bones[2]->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    renderer->UpdateSkinning();
    // Searches for the vertex farthest along z, the capsule's tip at (0, 0, 2). It lies beyond the
    // last joint, so bone 2 alone moves it.
    std::size_t tip = 0;
    for (std::size_t v = 0; v < mesh->vertices().size(); ++v)
        if (mesh->vertices()[v].z > mesh->vertices()[tip].z) tip = v;
    // The tip is 1 past the joint along z, and the turn makes that 1 along x. With the joint at
    // (5, 0, 3) in the world, the tip lands on (6, 0, 3).
    ExpectNear(skinned(tip), Vector3(5 + 1, 0, 2 + 1), "bent tip");
}

// A mesh made in code must act like one loaded from a file: the same path finds it from
// Resources::Load and from a prefab's data.
TEST_F(MeshGeneratorSkinTest, AGeneratedMeshIsFoundByItsPathFromCodeAndFromDataFiles) {
    MeshGenerator generator;
    generator.Add(BoxShape{Vector3::one(), 0.1f}, Color::gray());
    Mesh* mesh = generator.AddAsset(engine.assets(), "meshes/cube");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "cube");
    // AddAsset appends the .json ending to the stored path, while the name is the last part and
    // Load takes the path without the ending.
    EXPECT_EQ(mesh->path(), "meshes/cube.json");
    EXPECT_EQ(engine::Resources::Load<Mesh>("meshes/cube"), mesh);

    // The crate template names {"asset": "meshes/cube"}.
    auto* crate = engine::Resources::Load<GameObject>("render/prefabs/crate");
    ASSERT_NE(crate, nullptr);
    GameObject* copy = engine::Instantiate(*crate, Vector3(0, 0, 4), Quaternion::identity());
    // The instantiated copy must point to the very mesh generated above and not to a duplicate.
    EXPECT_EQ(copy->GetComponent<engine::MeshRenderer>()->mesh.Get(), mesh);
    Make("Camera")->AddComponent<engine::Camera>();
    Step();
    ASSERT_EQ(backend.views.size(), 1u);
    EXPECT_EQ(backend.views[0].transparent.size(), 1u) << "the render system draws it";
}

}  // namespace
}  // namespace rendertest
