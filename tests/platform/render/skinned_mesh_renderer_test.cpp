/*
 * Checks that a skinned mesh follows its bones by summing the renderer's skin matrices on the CPU
 * and comparing the result with world positions worked out by hand. The fixture takes the bind
 * poses from the scene as first built, so the tests turn or destroy bones only after that. Some
 * tests call UpdateSkinning themselves, while others step whole frames and read the draw list that
 * the test backend recorded. The last test swaps in damaged copies of the mesh and counts the
 * errors logged.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "render_harness.h"

namespace rendertest {
namespace {

using engine::BoneWeight;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::SkinnedMeshRenderer;

/// Where the renderer puts vertex `index`: the weighted sum of its bones' skin matrices.
Vector3 Skinned(const SkinnedMeshRenderer& renderer, int index) {
    const Mesh& mesh = *renderer.mesh;
    const BoneWeight& weights = mesh.boneWeights()[static_cast<std::size_t>(index)];
    Vector3 sum;
    // All four slots are read even when their weight is zero, so the bone index in an unused slot
    // must still lie inside skinMatrices().
    for (int i = 0; i < 4; ++i)
        sum += renderer.skinMatrices()[static_cast<std::size_t>(weights.boneIndex[i])].MultiplyPoint3x4(
                   mesh.vertices()[static_cast<std::size_t>(index)]) *
               weights.weight[i];
    return sum;
}

// Fills the first two influence slots and leaves the other two at BoneWeight's defaults. Nothing
// is normalised, so callers pass weights that add up to 1.
BoneWeight Weights(int a, float weightA, int b = 0, float weightB = 0.0f) {
    BoneWeight weight;
    weight.boneIndex[0] = a;
    weight.weight[0] = weightA;
    weight.boneIndex[1] = b;
    weight.weight[1] = weightB;
    return weight;
}

class SkinnedMeshTest : public RenderTest {
protected:
    // A two-bone chain standing up from the origin: the root bone at 0, the
    // second bone one unit above it. The mesh object sits at (5, 0, 0); the
    // skinned vertices do not depend on it.
    void SetUp() override {
        GameObject* body = Make("Body", {5, 0, 0});
        root = Make("Root", {0, 0, 0});
        tip = Make("Tip", {0, 1, 0}, &root->transform());

        auto mesh = std::make_unique<Mesh>("chain");
        // Body stands at x = 5, so mesh x = -5 lands on world x = 0: one vertex halfway up the
        // root bone, one on the joint and one halfway up the tip.
        mesh->SetVertices({{-5, 0.5f, 0}, {-5, 1.0f, 0}, {-5, 1.5f, 0}});
        mesh->SetTriangles({0, 1, 2});
        mesh->SetBoneWeights({Weights(0, 1), Weights(0, 0.5f, 1, 0.5f), Weights(1, 1)});
        // A bind pose takes a mesh-space point into the bone's space, so it must be computed while
        // the bones still stand unturned. For the tip, vertex 2 goes from (-5, 1.5, 0) to world
        // (0, 1.5, 0) and then to (0, 0.5, 0) above the joint.
        const Matrix4x4& meshToWorld = body->transform().localToWorldMatrix();
        mesh->SetBindposes({root->transform().worldToLocalMatrix() * meshToWorld,
                            tip->transform().worldToLocalMatrix() * meshToWorld});
        Mesh* added = static_cast<Mesh*>(engine.assets().Add("meshes/chain", std::move(mesh)));

        renderer = body->AddComponent<SkinnedMeshRenderer>();
        renderer->mesh = added;
        renderer->bones = {root, tip};
        renderer->rootBone = root;
    }

    GameObject* root = nullptr;
    GameObject* tip = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshTest, SkinningMatricesBendTheChainWithItsBones) {
    struct Case {
        const char* pose;
        float rootTurn;  // degrees about +z
        float tipTurn;
        Vector3 expected[3];
    };
    // In "both turned" the root swings the joint from (0, 1, 0) to (-1, 0, 0). The tip inherits
    // that turn and adds its own, 180 degrees in all, so its half unit up becomes half a unit down
    // and vertex 2 ends at (-1, -0.5, 0).
    const Case cases[] = {
        {"bind pose", 0, 0, {{0, 0.5f, 0}, {0, 1, 0}, {0, 1.5f, 0}}},
        {"root turned", 90, 0, {{-0.5f, 0, 0}, {-1, 0, 0}, {-1.5f, 0, 0}}},
        {"tip turned", 0, 90, {{0, 0.5f, 0}, {0, 1, 0}, {-0.5f, 1, 0}}},
        {"both turned", 90, 90, {{-0.5f, 0, 0}, {-1, 0, 0}, {-1, -0.5f, 0}}},
    };
    for (const Case& c : cases) {
        root->transform().SetLocalRotation(Quaternion::AngleAxis(c.rootTurn, Vector3::forward()));
        tip->transform().SetLocalRotation(Quaternion::AngleAxis(c.tipTurn, Vector3::forward()));
        renderer->UpdateSkinning();
        ASSERT_EQ(renderer->skinMatrices().size(), 2u);
        for (int v = 0; v < 3; ++v) {
            const Vector3 at = Skinned(*renderer, v);
            EXPECT_NEAR(at.x, c.expected[v].x, 1e-5f) << c.pose << " vertex " << v;
            EXPECT_NEAR(at.y, c.expected[v].y, 1e-5f) << c.pose << " vertex " << v;
            EXPECT_NEAR(at.z, c.expected[v].z, 1e-5f) << c.pose << " vertex " << v;
            // The box must follow the pose. It is grown a little because the vertices can lie
            // exactly on its faces, where rounding could put them just outside.
            engine::Bounds box = renderer->bounds();
            box.extents += Vector3::one() * 1e-4f;
            EXPECT_TRUE(box.Contains(at)) << c.pose << " vertex " << v;
        }
        // Body is at x = 5, so drawing with the object's own matrix would show (5, 0, 0) here and
        // shift the skinned vertices a second time.
        EXPECT_EQ(renderer->meshToWorld().GetPosition(), Vector3::zero()) << "skinned vertices are in world space";
    }
}

TEST_F(SkinnedMeshTest, AMissingBoneLeavesItsVerticesUnbentAtTheRenderer) {
    // Turning the root tells the outcomes apart: a vertex that fell back to the root bone would
    // land at (-1.5, 0, 0), not at (0, 1.5, 0).
    root->transform().SetLocalRotation(Quaternion::AngleAxis(90, Vector3::forward()));
    engine::Object::Destroy(tip);
    Step();
    renderer->UpdateSkinning();
    ASSERT_EQ(renderer->skinMatrices().size(), 2u);
    const Vector3 unbent = Skinned(*renderer, 2);  // weighted to the tip only
    EXPECT_NEAR(unbent.x, 0.0f, 1e-5f);
    EXPECT_NEAR(unbent.y, 1.5f, 1e-5f);
    renderer->bones.resize(1);  // a short bone list behaves the same
    renderer->UpdateSkinning();
    // Vertex 2 reads skinMatrices()[1], so the matrix list must keep an entry for a bone that
    // `bones` no longer holds.
    EXPECT_NEAR(Skinned(*renderer, 2).y, 1.5f, 1e-5f);
}

TEST_F(SkinnedMeshTest, TheDrawListCarriesTheSkinEveryFrame) {
    Make("Camera", {0, 1, -5})->AddComponent<engine::Camera>();
    Step();
    ASSERT_EQ(backend.views.size(), 1u);
    ASSERT_EQ(backend.views[0].opaque.size(), 1u);
    EXPECT_EQ(backend.views[0].opaque[0].skinCount, 2u);
    // Bones that move between frames are picked up without a call from the game.
    root->transform().SetLocalRotation(Quaternion::AngleAxis(90, Vector3::forward()));
    Step();
    EXPECT_NEAR(Skinned(*renderer, 2).x, -1.5f, 1e-5f);
}

TEST_F(SkinnedMeshTest, AnUndrawableMeshIsSkippedWithOneErrorPerChange) {
    Make("Camera", {0, 1, -5})->AddComponent<engine::Camera>();
    Mesh* good = renderer->mesh.Get();
    struct Case {
        const char* fault;
        std::function<void(Mesh&)> breakIt;
        const char* reason;
    };
    // Each reason quotes the offending value. With a single bind pose left, for example, only bone
    // 0 is covered, and the weights of vertices 1 and 2 still refer to bone 1.
    const Case cases[] = {
        {"index past the vertices", [](Mesh& m) { m.SetTriangles({0, 1, 7}); }, "triangle index 7"},
        {"short colour list", [](Mesh& m) { m.SetColors({engine::Color::red()}); }, "1 colours for 3 vertices"},
        {"bone without bind pose", [](Mesh& m) { m.SetBindposes({Matrix4x4()}); }, "names bone 1"},
        {"negative bone", [](Mesh& m) { m.SetBoneWeights({Weights(-1, 1), Weights(0, 1), Weights(0, 1)}); },
         "names bone -1"},
    };
    int made = 0;
    for (const Case& c : cases) {
        // A fresh copy of the good mesh for each case keeps the faults from adding up.
        auto copy = std::make_unique<Mesh>("broken");
        copy->SetVertices(good->vertices());
        copy->SetTriangles(good->GetTriangles(0));
        copy->SetBoneWeights(good->boneWeights());
        copy->SetBindposes(good->bindposes());
        c.breakIt(*copy);
        auto* broken = static_cast<Mesh*>(engine.assets().Add("meshes/broken" + std::to_string(made++), std::move(copy)));
        renderer->mesh = broken;

        engine::LogCapture log;
        // Three frames with an unchanged mesh must give one error, not three.
        Step(3);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.fault;
        EXPECT_TRUE(log.Contains(c.reason)) << c.fault;
        EXPECT_TRUE(log.Contains("'broken' on 'Body'")) << c.fault;
        EXPECT_TRUE(backend.views[0].opaque.empty()) << c.fault;
        // The same data is set again, so it is the act of changing the mesh that brings a new
        // check, not a difference in its contents.
        c.breakIt(*broken);  // a new change is checked (and reported) again
        Step();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << c.fault;

        // Going back to the good mesh must draw at once; a skipped mesh leaves no lasting mark on
        // the renderer.
        renderer->mesh = good;
        Step();
        EXPECT_EQ(backend.views[0].opaque.size(), 1u) << c.fault;
    }
}

}  // namespace
}  // namespace rendertest
