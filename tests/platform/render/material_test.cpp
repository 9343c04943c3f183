/*
 * Checks how materials are shared, copied, overridden and loaded, partly on the objects themselves
 * and partly through what the recording backend saw after a Step. A renderer starts with shared
 * materials; asking for its own material swaps a private copy into the slot, while property blocks
 * change a draw without touching any material. The remaining tests cover the draw queue a material
 * ends up in and the values read from a material file.
 */
#include "platform/render/material.h"

#include <gtest/gtest.h>

#include "platform/core/asset.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/material_property_block.h"
#include "platform/render/mesh_renderer.h"
#include "render_harness.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::MeshRenderer;
using engine::ShaderKind;

class MaterialTest : public RenderTest {
protected:
    // The list holds one material per slot, and a null entry leaves its slot empty.
    MeshRenderer* MakeRenderer(const std::string& name, std::vector<engine::Ref<Material>> materials,
                               engine::Mesh* mesh, const Vector3& position = {0, 0, 5}) {
        auto* renderer = Make(name, position)->AddComponent<MeshRenderer>();
        renderer->mesh = mesh;
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }
};

// Two renderers share one material, and only the first asks for its own. The test follows that
// copy from creation through drawing to its destruction with the renderer, checking at each stage
// that the shared material is unchanged.
TEST_F(MaterialTest, WritingToARenderersOwnMaterialLeavesTheSharedOneAndOtherRenderersAlone) {
    Make("Camera")->AddComponent<engine::Camera>();
    Material* shared = AddMaterial("Skin");
    shared->SetColor(Color::green());
    engine::Mesh* cube = Cube();
    MeshRenderer* first = MakeRenderer("First", {shared}, cube);
    MeshRenderer* second = MakeRenderer("Second", {shared}, cube);

    EXPECT_EQ(first->sharedMaterial(), shared) << "reading the shared material makes no copy";
    // This call is what makes the copy and puts it into the slot; from here on even
    // sharedMaterial() returns the copy.
    Material* own = first->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name, "Skin (Instance)");
    EXPECT_EQ(own->color(), Color::green()) << "the copy starts as the shared one";
    own->SetColor(Color::red());
    own->EnableKeyword("_EMISSION");

    EXPECT_EQ(first->material(), own) << "one copy per renderer";
    EXPECT_EQ(first->sharedMaterial(), own) << "the renderer now draws its copy";
    EXPECT_EQ(shared->color(), Color::green());
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(second->sharedMaterial(), shared);

    Step();
    ASSERT_EQ(backend.views.size(), 1u);
    // Two opaque draws, one per renderer; the loop tells them apart by object name, so their order
    // does not matter.
    ASSERT_EQ(backend.views[0].opaque.size(), 2u);
    for (const SeenDraw& draw : backend.views[0].opaque)
        EXPECT_EQ(draw.material, draw.object == "First" ? "Skin (Instance)" : "Skin") << draw.object;

    // The copy goes with its renderer.
    engine::Ref<Material> ownRef(own);
    // The raw pointer must not be used after this. ownRef is asked instead, since a Ref turns
    // false once its object is gone, and the Step gives the destruction a frame to take effect.
    engine::Object::Destroy(&first->gameObject());
    Step();
    EXPECT_FALSE(ownRef);
    EXPECT_EQ(shared->color(), Color::green());
}

// The second slot is null on purpose: asking for the materials must fill it with a usable one and
// not hand back a null.
TEST_F(MaterialTest, MaterialsCopiesEverySlotAndEmptySlotsGetAFreshMaterial) {
    Material* a = AddMaterial("A");
    MeshRenderer* renderer = MakeRenderer("R", {a, nullptr}, Triangles(2));
    const auto& own = renderer->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->name, "A (Instance)");
    EXPECT_EQ(own[1]->name, "Default (Instance)");
    EXPECT_EQ(renderer->materials()[0].Get(), own[0].Get());
    // A shared material put back in a slot is drawn as it is and copied again on the next write.
    renderer->SetSharedMaterial(a);
    EXPECT_EQ(renderer->sharedMaterial(), a);
    // The earlier copy must not come back: the slot now holds the shared material again, so
    // another copy is made for this write.
    EXPECT_NE(renderer->material(), a);
}

// Walks through the levels a block can be set on. A slot's own block wins over the renderer's, and
// a slot without one falls back to the renderer's block or, failing that, to the plain material.
TEST_F(MaterialTest, PropertyBlocksApplyPerSlotAndTheSlotBlockReplacesTheRendererBlock) {
    Make("Camera")->AddComponent<engine::Camera>();
    Material* body = AddMaterial("Body");
    Material* eyes = AddMaterial("Eyes");
    MeshRenderer* renderer = MakeRenderer("Croc", {body, eyes}, Triangles(2));

    MaterialPropertyBlock tint;
    tint.SetColor("_Color", Color::red());
    tint.SetFloat("_Mode", 3.0f);
    // The index picks the slot: 1 is Eyes, while Body in slot 0 stays without a block.
    renderer->SetPropertyBlock(tint, 1);

    MaterialPropertyBlock out;
    renderer->GetPropertyBlock(out, 1);
    EXPECT_EQ(out.GetColor("_Color"), Color::red());
    EXPECT_EQ(out.GetFloat("_Mode"), 3.0f);
    // The same block object is reused while it still holds the tint, so finding it empty shows
    // that the call replaces old contents instead of adding to them.
    renderer->GetPropertyBlock(out, 0);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(body->color(), Color::white()) << "blocks never touch the material";

    // The color counts only where hasBlock is true; elsewhere it is a filler.
    struct Expect {
        const char* material;
        bool hasBlock;
        Color color;
    };
    // Draws one frame and compares it with the expected list. Draws are matched by material name,
    // so their order is free, and a failed ASSERT leaves only this lambda, so later stages still
    // run.
    auto check = [&](const char* stage, std::vector<Expect> expected) {
        Step();
        ASSERT_EQ(backend.views.size(), 1u) << stage;
        const auto& draws = backend.views[0].opaque;
        ASSERT_EQ(draws.size(), expected.size()) << stage;
        for (const Expect& e : expected) {
            bool found = false;
            for (const SeenDraw& draw : draws) {
                if (draw.material != e.material) continue;
                found = true;
                EXPECT_EQ(draw.hasBlock, e.hasBlock) << stage << " " << e.material;
                if (e.hasBlock) {
                    EXPECT_EQ(draw.blockColor, e.color) << stage << " " << e.material;
                }
            }
            EXPECT_TRUE(found) << stage << " " << e.material;
        }
    };
    check("slot 1 only", {{"Body", false, {}}, {"Eyes", true, Color::red()}});

    MaterialPropertyBlock whole;
    whole.SetColor("_Color", Color::blue());
    // Without an index the block applies to the whole renderer. Body turns blue, while Eyes stays
    // red because its slot block hides this one.
    renderer->SetPropertyBlock(whole);
    check("renderer block under the slot block", {{"Body", true, Color::blue()}, {"Eyes", true, Color::red()}});

    // Setting an empty block removes the slot's block, which uncovers the renderer's blue for
    // Eyes.
    renderer->SetPropertyBlock(MaterialPropertyBlock(), 1);
    check("slot block removed", {{"Body", true, Color::blue()}, {"Eyes", true, Color::blue()}});

    engine::LogCapture log;
    // With two materials the valid slots are 0 and 1, so slot 2 is refused with one logged error,
    // and reading it gives an empty block.
    renderer->SetPropertyBlock(tint, 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no material 2"));
    renderer->GetPropertyBlock(out, 2);
    EXPECT_TRUE(out.isEmpty());
}

// Each row gives a shader kind, a mode and an override with the queue they must lead to. Lit goes
// to 2000, 2450 or 3000 by mode, and the unlisted mode 7 still lands in 3000. Unlit ignores the
// mode, and Particle is transparent without one. In the last row the override 2100 beats mode 3
// and also makes the material count as opaque.
TEST_F(MaterialTest, RenderQueueFollowsShaderKindModeAndOverride) {
    struct Case {
        ShaderKind shader;
        float mode;  // -1: "_Mode" unset
        int renderQueue;
        int expectedQueue;
        bool transparent;
    };
    const Case cases[] = {
        {ShaderKind::Lit, -1, -1, 2000, false},   {ShaderKind::Lit, 0, -1, 2000, false},
        {ShaderKind::Lit, 1, -1, 2450, false},    {ShaderKind::Lit, 2, -1, 3000, true},
        {ShaderKind::Lit, 3, -1, 3000, true},     {ShaderKind::Lit, 7, -1, 3000, true},
        {ShaderKind::Water, 3, -1, 3000, true},   {ShaderKind::Unlit, 3, -1, 2000, false},
        {ShaderKind::Particle, -1, -1, 3000, true}, {ShaderKind::Lit, 3, 2100, 2100, false},
    };
    for (const Case& c : cases) {
        Material material("M", c.shader);
        // A negative mode is never written, so the unset property is tested apart from an explicit
        // 0.
        if (c.mode >= 0) material.SetFloat("_Mode", c.mode);
        material.renderQueue = c.renderQueue;
        EXPECT_EQ(material.queue(), c.expectedQueue) << static_cast<int>(c.shader) << " mode " << c.mode;
        EXPECT_EQ(material.isTransparent(), c.transparent) << static_cast<int>(c.shader) << " mode " << c.mode;
    }
}

// Loads a material by its resource path and compares it with the values its data file is expected
// to hold.
TEST_F(MaterialTest, AMaterialFileSetsShaderColoursFloatsAndKeywords) {
    auto* material = engine::Resources::Load<Material>("render/materials/fade_body");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name, "FadeBody");
    EXPECT_EQ(material->shader, ShaderKind::Lit);
    // Byte colours are scaled by 255, so 0x8C becomes about 0.549 and 0x80 about 0.502; the small
    // tolerance absorbs rounding.
    EXPECT_NEAR(material->color().g, 0x8C / 255.0f, 1e-4f);
    EXPECT_NEAR(material->color().a, 0x80 / 255.0f, 1e-4f);
    EXPECT_EQ(material->GetColor("_EmissionColor"), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(material->surfaceMode(), engine::SurfaceMode::Fade);
    EXPECT_TRUE(material->IsKeywordEnabled("_EMISSION"));
    material->DisableKeyword("_EMISSION");
    EXPECT_FALSE(material->IsKeywordEnabled("_EMISSION"));
    // Unknown property names are no error: a colour reads as clear and a float as zero.
    EXPECT_EQ(material->GetColor("_Missing"), Color::clear());
    EXPECT_EQ(material->GetFloat("_Missing"), 0.0f);
}

}  // namespace
}  // namespace rendertest
