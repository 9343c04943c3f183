#include "player/segments/segment_meshes.h"

#include <vector>

#include "platform/core/color.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_generator.h"

using engine::Color;
using engine::ConeShape;
using engine::CylinderShape;
using engine::MeshGenerator;
using engine::PartPlacement;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr Color kBody{0.30f, 0.62f, 0.24f};
constexpr Color kBelly{0.62f, 0.74f, 0.40f};
constexpr Color kScales{0.12f, 0.32f, 0.11f};
constexpr float kLip = 0.15f;
constexpr float kWidth = 1.0f;   // across (x)
constexpr float kHeight = 0.6f;  // up (y)
constexpr int kSides = 8;

/// Lays a +y shape along z.
const Quaternion& AlongZ() {
    static const Quaternion turn = Quaternion::Euler({90.0f, 0.0f, 0.0f});
    return turn;
}

/// Body from z = kLip back to z = -length in `pieces` rings (so the skin has
/// vertices to bend along), narrowing from `startScale` to `endScale` of the
/// full width, with a pale belly plate and a row of dark scales on top.
void AddBody(MeshGenerator& mesh, float length, int pieces, float startScale, float endScale) {
    const float total = length + kLip;
    const float step = total / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(pieces);
        const float size = startScale + (endScale - startScale) * t;
        const float z = kLip - step * (static_cast<float>(i) + 0.5f);
        mesh.Add(CylinderShape{0.5f, step * 1.02f, kSides}, kBody,
                 {.position = {0.0f, 0.0f, z}, .rotation = AlongZ(), .scale = {kWidth * size, 1.0f, kHeight * size}});
        mesh.Add(engine::BoxShape{{kWidth * size * 0.6f, 0.05f, step}}, kBelly,
                 {.position = {0.0f, -kHeight * size * 0.48f, z}});
        mesh.Add(ConeShape{0.07f * size, 0.16f * size, 4}, kScales,
                 {.position = {0.0f, kHeight * size * 0.5f + 0.05f * size, z}});
        for (float side : {-1.0f, 1.0f})
            mesh.Add(ConeShape{0.05f * size, 0.1f * size, 4}, kScales,
                     {.position = {side * kWidth * size * 0.22f, kHeight * size * 0.45f + 0.03f, z}});
    }
}

/// The mesh built so far, skinned along -z: the joint (first, at z = 0)
/// takes the lip, the bones behind share the body.
std::unique_ptr<engine::Asset> Skinned(const MeshGenerator& mesh, const char* name, const std::vector<Vector3>& bones) {
    std::unique_ptr<engine::Mesh> built = mesh.Build(name);
    engine::SkinAlongAxis(*built, bones, {0.0f, 0.0f, -1.0f});
    return built;
}

std::unique_ptr<engine::Asset> MakeSegment() {
    MeshGenerator segment;
    AddBody(segment, kSegmentLength, 4, 1.0f, 1.0f);
    return Skinned(segment, "croc_segment", {Vector3::zero(), Vector3::zero(), {0.0f, 0.0f, -kSegmentLength}});
}

std::unique_ptr<engine::Asset> MakeTail() {
    MeshGenerator tail;
    AddBody(tail, 2.0f * kSegmentLength, 6, 0.95f, 0.3f);
    tail.Add(ConeShape{0.5f, 0.45f, kSides}, kBody,
             {.position = {0.0f, 0.0f, -2.0f * kSegmentLength - 0.2f},
              .rotation = Quaternion::Euler({-90.0f, 0.0f, 0.0f}),
              .scale = {kWidth * 0.3f, 1.0f, kHeight * 0.3f}});
    return Skinned(tail, "croc_tail",
                   {Vector3::zero(), Vector3::zero(), {0.0f, 0.0f, -kSegmentLength}, {0.0f, 0.0f, -2.0f * kSegmentLength}});
}

std::unique_ptr<engine::Asset> MakeRidge() {
    MeshGenerator ridge;
    for (float x : {-0.18f, 0.0f, 0.18f})
        ridge.Add(ConeShape{0.08f, x == 0.0f ? 0.3f : 0.2f, 4}, kScales, {.position = {x, kHeight * 0.5f + 0.1f, 0.0f}});
    return ridge.Build("croc_ridge");
}

const bool registered = (engine::RegisterCodeAsset("meshes/croc_segment", MakeSegment),
                         engine::RegisterCodeAsset("meshes/croc_tail", MakeTail),
                         engine::RegisterCodeAsset("meshes/croc_ridge", MakeRidge), true);

}  // namespace
