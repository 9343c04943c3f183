/*
 * Checks that a SkinSinglePart and the SkinnedMeshRenderer it points to keep the same bone list.
 * The first test builds a small bone tree, lets activation push the part's bones into the
 * renderer, and then swaps the head bone. The second runs the authoring operations by hand, first
 * with nothing to work on, to see what they log, and then with a renderer whose bones are read
 * back and cleared.
 */
#include "player/segments/skin_single_part.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "tests/player/health/croc_harness.h"

namespace croctest {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::SkinnedMeshRenderer;

using SkinSinglePartTest = CrocTest;

TEST_F(SkinSinglePartTest, CreationTakesTheBonesIntoTheMesh) {
    GameObject* mesh = GameObject::Create("Mesh");
    // The object stays inactive until the part's fields are filled in. Adding the part to an
    // active object runs its start-up check at once, as the next test shows, and that would find
    // no renderer.
    mesh->SetActive(false);
    GameObject* a = GameObject::Create("A", &mesh->transform());
    GameObject* b = GameObject::Create("B", &a->transform());
    auto* renderer = mesh->AddComponent<SkinnedMeshRenderer>();
    auto* part = mesh->AddComponent<SkinSinglePart>();
    part->skinMesh = renderer;
    // The repeated bone has to reach the renderer as it stands, since the two lists are compared
    // slot by slot.
    part->meshBones = {a, a, b};
    mesh->SetActive(true);
    EXPECT_EQ(renderer->bones, part->meshBones);
    EXPECT_EQ(part->Player.Get(), mesh);
    EXPECT_EQ(part->NewHeadBone(), a);
    EXPECT_EQ(part->TailBone(), b);

    part->SwipeBonesAndAssign(b);
    EXPECT_EQ(renderer->rootBone.Get(), b);
    EXPECT_EQ(renderer->bones[0].Get(), b);
    // The swap has to change the part's own list too, or the two would drift apart.
    EXPECT_EQ(part->meshBones, renderer->bones);
}

TEST_F(SkinSinglePartTest, AuthoringOperationsAndTheirReports) {
    GameObject* bare = GameObject::Create("Bare");
    SkinSinglePart* part = nullptr;
    {
        LogCapture log;
        part = bare->AddComponent<SkinSinglePart>();
        EXPECT_TRUE(log.Contains("SkinSinglePart on 'Bare': no skinned mesh renderer set"));
    }
    struct Case {
        const char* what;
        void (SkinSinglePart::*operation)();
        const char* line;  // nullptr: nothing logged
        LogLevel level;
    };
    const Case cases[] = {
        {"get bones without a mesh", &SkinSinglePart::GetBones, "Componont Not Selected..", LogLevel::Info},
        {"select without a renderer", &SkinSinglePart::SelectComponont,
         "There seen to be No Skin Renderer in the Selected Object", LogLevel::Error},
    };
    // Both rows depend on the object having no renderer yet, so this loop must stay ahead of the
    // AddComponent below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        (part->*c.operation)();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.line);
        EXPECT_EQ(log.Lines()[0].level, c.level);
    }

    auto* renderer = bare->AddComponent<SkinnedMeshRenderer>();
    renderer->bones = {bare, bare};
    part->SelectComponont();
    EXPECT_EQ(part->skinMesh.Get(), renderer);
    part->GetBones();
    EXPECT_EQ(part->meshBones, renderer->bones);
    part->ClearBones();
    // Clearing empties the slots but keeps their number: two bones become two null entries.
    ASSERT_EQ(part->meshBones.size(), 2u);
    EXPECT_FALSE(part->meshBones[0]);
    EXPECT_FALSE(part->meshBones[1]);
}

}  // namespace
}  // namespace croctest
