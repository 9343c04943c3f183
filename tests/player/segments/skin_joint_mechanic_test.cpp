#include "player/segments/skin_joint_mechanic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object_cloner.h"
#include "platform/core/random.h"
#include "platform/render/mesh.h"
#include "player/segments/segment_meshes.h"
#include "tests/player/segments/body_harness.h"

namespace croctest {
namespace {

using Lines = std::vector<std::string>;
using engine::GameObject;
using engine::Ref;

/// The chain's bone names for a body of `mids` mid segments: the head's
/// front and back bones, each segment's, then the tail's; decorations
/// (the ridges, NotASpringBone) never appear.
Lines ChainFor(int mids) {
    Lines names;
    for (int i = 0; i <= mids; ++i) {
        names.push_back("Front");
        names.push_back("Back");
    }
    for (const char* bone : {"Root", "Mid", "Tip"}) names.push_back(bone);
    return names;
}

struct ChainCase {
    const char* name;
    int placedMids;
    std::string ops;  // '+' AddPart, '-' RemoveSkinPart
    int parts;        // after the ops
    Lines events;
};

const std::vector<ChainCase> kChainCases = {
    {"JoinToHeadAndTail", 0, "+", 3, {"onPartAdded"}},
    {"RemoveFromFour", 2, "-", 3, {"onPartRemoved"}},
    {"RemoveFromHeadAndTailDoesNothing", 0, "-", 2, {}},
    {"JoinsThenRemovalsDownToTwo", 0, "+++----", 2,
     {"onPartAdded", "onPartAdded", "onPartAdded", "onPartRemoved", "onPartRemoved", "onPartRemoved"}},
    {"RemoveTwiceFromThree", 1, "--", 2, {"onPartRemoved"}},
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ChainTest : public BodyTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainTest, PartsStayJoinedAndTheSpringChainRescans) {
    const ChainCase& c = GetParam();
    Build({.mids = c.placedMids});
    ExpectJoined();  // the placed parts were hung together on creation
    EXPECT_EQ(ChainNames(), ChainFor(c.placedMids));
    const Ref<SkinSinglePart> head = body->skinParts.front(), tail = body->skinParts.back();
    Heard().clear();

    for (char op : c.ops) {
        if (op == '+') body->AddPart();
        if (op == '-') body->RemoveSkinPart();
        ExpectJoined();
        // The rescan follows at once, within the frame.
        EXPECT_EQ(ChainNames(), ChainFor(static_cast<int>(body->skinParts.size()) - 2));
    }
    Step();  // end-of-frame destruction: copy roots and removed segments go
    EXPECT_EQ(Heard(), c.events);
    ASSERT_EQ(static_cast<int>(body->skinParts.size()), c.parts);
    EXPECT_EQ(body->skinParts.front(), head);
    EXPECT_EQ(body->skinParts.back(), tail);
    ExpectJoined();
    EXPECT_EQ(ChainNames(), ChainFor(c.parts - 2));
    // Only the parts' meshes and the placed roots (holding the head's bones
    // and the placed parts' joint stubs) are left: no copy root survives.
    std::vector<SkinSinglePart*> live;
    crocodile->GetComponentsInChildren(live, true);
    EXPECT_EQ(live.size(), static_cast<std::size_t>(c.parts));
    EXPECT_EQ(static_cast<int>(visual->transform().childCount()), c.parts);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChainTest, ::testing::ValuesIn(kChainCases),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

using SkinJointMechanicTest = BodyTest;

TEST_F(SkinJointMechanicTest, JoinHangsTheNewPartBehindTheHeadAndTheTailBehindIt) {
    Build();
    SkinSinglePart& head = *body->skinParts[0];
    SkinSinglePart& tail = *body->skinParts[1];
    const std::uint64_t tailRootId = springs->chains()[0].bones[2].id;
    body->AddPart();
    ASSERT_EQ(body->skinParts.size(), 3u);
    SkinSinglePart& added = *body->skinParts[1];
    EXPECT_EQ(added.meshBones[0].Get(), head.TailBone());
    EXPECT_EQ(tail.meshBones[0].Get(), added.TailBone());
    // The tail keeps its records (and so its swing); the new bones come before it.
    const auto& records = springs->chains()[0].bones;
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[4].id, tailRootId);
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].tail, i >= 4) << i;
}

TEST_F(SkinJointMechanicTest, RemovalTakesTheLastMidAndHangsTheTailBehindTheOneBefore) {
    Build({.mids = 2});
    const Ref<SkinSinglePart> m1 = body->skinParts[1], m2 = body->skinParts[2];
    const Ref<GameObject> m2Front = m2->NewHeadBone();
    body->RemoveSkinPart();
    ASSERT_EQ(body->skinParts.size(), 3u);
    EXPECT_EQ(body->skinParts[1], m1);
    EXPECT_EQ(body->skinParts[2]->meshBones[0].Get(), m1->TailBone());
    ASSERT_TRUE(m2) << "destroyed at the end of the frame, not at once";
    EXPECT_TRUE(m2->IsDestroyPending());
    EXPECT_EQ(m2->gameObject().parent(), nullptr) << "detached to the top of the scene";
    EXPECT_TRUE(m2Front->transform().IsChildOf(m2->transform())) << "its bones go with it";
    Step();
    EXPECT_FALSE(m2);
    EXPECT_FALSE(m2Front);
}

TEST_F(SkinJointMechanicTest, CreationSeedsTheRandomGeneratorAndGameplaySwitchesTheSpringsOn) {
    engine::Random::InitState(99);
    engine::Random::value();
    Build();
    const engine::Random::State seeded = engine::Random::GetState();
    engine::Random::InitState(1);
    EXPECT_EQ(seeded, engine::Random::GetState()) << "each level replays the same draws";
    springs->SetEnabled(false);
    RequestState(GameState::Gameplay);
    EXPECT_TRUE(springs->enabled());
}

TEST_F(SkinJointMechanicTest, JoinsBounceTheInsertedSegmentsAndPulseTheHead) {
    Build({.animateParts = true, .animateChain = true});
    body->tweenVector = {1.5f, 1.5f, 1.5f};
    GameObject& head = *body->head;
    for (int i = 0; i < 5; ++i) body->AddPart();  // an adding gate of 50: five joins in one frame
    ASSERT_EQ(body->midAnimators.size(), 5u);
    Step(6);  // each routine bounces every segment, one per frame
    for (const Ref<engine::Animator>& animator : body->midAnimators)
        EXPECT_EQ(animator->currentStateName(), "Pop");
    float largest = 0.0f;
    for (int frame = 0; frame < 15; ++frame) {
        Step();
        largest = std::max(largest, head.transform().localScale().x);
    }
    EXPECT_GT(largest, 1.2f) << "the head's scale pulses";
    EXPECT_NEAR(head.transform().localScale().x, 1.0f, 1e-4f) << "and comes back (yoyo), also after five joins";

    // A join in mid-pulse starts from the finished pulse, so the head never grows.
    body->AddPart();
    Step(8);
    body->AddPart();
    Step(20);
    EXPECT_NEAR(head.transform().localScale().x, 1.0f, 1e-4f) << "a pulse over a pulse";

    // A removed segment takes its animator out of the list.
    body->RemoveSkinPart();
    EXPECT_EQ(body->midAnimators.size(), 6u);
    Step();
    for (const Ref<engine::Animator>& animator : body->midAnimators) EXPECT_TRUE(animator);
}

TEST_F(SkinJointMechanicTest, MissingTemplateOrPartsAreReportedAndChangeNothing) {
    struct Case {
        const char* name;
        void (*spoil)(SkinJointSystem::SkinJointMechanic&);
        const char* text;
    };
    const Case cases[] = {
        {"no template", [](auto& b) { b.midPartTemplate.Reset(); }, "no segment template"},
        {"no visual", [](auto& b) { b.crocodileVisual.Reset(); }, "no crocodileVisual"},
        {"one part", [](auto& b) { b.skinParts.resize(1); }, "must hold the head and the tail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        c.spoil(*body);
        const std::size_t before = body->skinParts.size();
        Heard().clear();
        engine::LogCapture log;
        body->AddPart();
        EXPECT_TRUE(log.Contains(c.text));
        EXPECT_EQ(body->skinParts.size(), before);
        EXPECT_EQ(Heard(), Lines{});
        engine::Object::Destroy(crocodile);
        Step();
    }
}

TEST_F(SkinJointMechanicTest, LoadPickCounterTakesTheOneOnItsObjectOrReports) {
    Build();
    body->pickCounter.Reset();
    body->LoadPickCounter();
    EXPECT_EQ(body->pickCounter, counter);
    engine::Object::Destroy(counter);
    Step();
    engine::LogCapture log;
    body->LoadPickCounter();
    EXPECT_TRUE(log.Contains("No Componenet Found Named PickCounter !!!!"));
}

TEST_F(SkinJointMechanicTest, SegmentMeshesAreSkinnedToTheirTemplatesBones) {
    // A template copy stands in its bind pose: every skinning matrix is the
    // identity, so the templates' bones sit where the meshes were skinned to them.
    for (const char* path : {"prefabs/croc_segment", "prefabs/croc_tail"}) {
        SCOPED_TRACE(path);
        GameObject* copy = engine::Instantiate(*Template(path));
        auto* part = copy->GetComponentInChildren<SkinSinglePart>(true);
        ASSERT_TRUE(part && part->skinMesh && part->skinMesh->mesh);
        const engine::Mesh& mesh = *part->skinMesh->mesh;
        std::string reason;
        EXPECT_TRUE(mesh.IsDrawable(&reason)) << reason;
        ASSERT_EQ(mesh.boneCount(), static_cast<int>(part->meshBones.size()));
        part->skinMesh->UpdateSkinning();
        for (const engine::Matrix4x4& skin : part->skinMesh->skinMatrices())
            for (int i = 0; i < 16; ++i) EXPECT_NEAR(skin.m[i], engine::Matrix4x4::identity().m[i], 1e-5f) << i;
        // The crocodile looks along +z: the part runs back from its joint.
        EXPECT_LT(mesh.bounds().min().z, -kSegmentLength);
        EXPECT_GT(mesh.bounds().max().z, 0.0f);
    }
    EXPECT_EQ(engine.assets().errorCount(), 0u);
}

}  // namespace
}  // namespace croctest
