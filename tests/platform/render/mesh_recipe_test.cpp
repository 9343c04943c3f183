/*
 * Checks two ways an AssetDatabase comes by a mesh: from a file that lists parts, and from a
 * function registered under a path. The file tests look at the submeshes, bounds and colours of a
 * good file, then at the messages a bad one causes. The last test shows that two databases each
 * run the function for themselves.
 */
#include "platform/render/mesh_recipe.h"

#include <gtest/gtest.h>

#include "platform/core/asset.h"
#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_generator.h"

namespace {

using namespace engine;

TEST(MeshRecipeTest, AMeshFileBuildsItsPartsWhereTheyArePlaced) {
    AssetDatabase assets(SNAPJAW_FIXTURES);
    std::string error;
    auto* mesh = dynamic_cast<Mesh*>(assets.LoadAsset("render/meshes/rock", error));
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->name, "Rock");
    EXPECT_TRUE(mesh->IsDrawable());
    ASSERT_EQ(mesh->subMeshCount(), 2);
    EXPECT_GT(mesh->subMesh(0).indexCount, 0u);
    EXPECT_EQ(mesh->subMesh(1).indexCount, 36u);  // a sharp box: 12 triangles
    // The sphere is stretched along x; the box sits at x = 3, turned.
    EXPECT_NEAR(mesh->bounds().min().x, -1.0f, 1e-3f);
    EXPECT_NEAR(mesh->bounds().max().x, 3.25f, 1e-3f);
    EXPECT_NEAR(mesh->bounds().max().y, 0.5f, 1e-3f);
    bool red = false;
    for (const Color& c : mesh->colors()) red = red || (c.r > 0.99f && c.g < 0.01f);
    EXPECT_TRUE(red);
}

TEST(MeshRecipeTest, BadPartsAreReportedWithTheirPlace) {
    AssetDatabase assets(SNAPJAW_FIXTURES);
    LogCapture log;
    std::string error;
    Asset* mesh = assets.LoadAsset("render/meshes/bad_part", error);
    // Messages may come back in error or go to the log, so both are joined before the search.
    // Finding both places shows that the first bad part does not end the check.
    std::string all = error;
    for (const auto& line : log.Lines()) all += "\n" + line.text;
    EXPECT_NE(all.find("/parts/0/shape"), std::string::npos) << all;
    EXPECT_NE(all.find("/parts/1/submesh"), std::string::npos) << all;
    (void)mesh;
}

TEST(CodeAssetTest, ACodeMeshIsMadeOnFirstUseOncePerDatabase) {
    static int made = 0;
    RegisterCodeAsset("meshes/test_code_pebble", [] {
        ++made;
        return MeshGenerator().Add(SphereShape{}, Color::white()).Build("pebble");
    });
    AssetDatabase first(SNAPJAW_FIXTURES), second(SNAPJAW_FIXTURES);
    std::string error;
    Asset* a = first.LoadAsset("meshes/test_code_pebble", error);
    ASSERT_NE(a, nullptr) << error;
    // The path with and without .json names one asset, so this returns the same pointer and made
    // stays at 1; the second database raises it to 2.
    EXPECT_EQ(first.LoadAsset("meshes/test_code_pebble.json", error), a);
    EXPECT_EQ(a->path(), "meshes/test_code_pebble.json");
    EXPECT_NE(second.LoadAsset("meshes/test_code_pebble", error), nullptr);
    EXPECT_EQ(made, 2);
}

}  // namespace
