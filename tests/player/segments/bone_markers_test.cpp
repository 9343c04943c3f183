// The bone markers as the spring-bone chain reads them, set from a data file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/object_reader.h"
#include "platform/core/scene.h"
#include "platform/packages/spring_bones.h"
#include "player/segments/freeze_bone.h"
#include "tests/player/health/croc_harness.h"

namespace croctest {
namespace {

// Root - A - B - C - D along -z; B also carries a side fin (Fin - FinTip).
const char* const kRig = R"({ "name": "Rig",
  "components": [ { "type": "SpringBoneChain", "chainRoots": [ { "ref": "Root" } ] } ],
  "children": [ { "name": "Root", "children": [
    { "name": "A", "position": [0, 0, -1],
      "components": [ { "type": "FreezeBone", "freezeRotationAndPosition": true } ],
      "children": [
        { "name": "B", "position": [0, 0, -1], "components": [ { "type": "FreezeBone", "clampRotation": true } ],
          "children": [
            { "name": "Fin", "position": [1, 0, 0], "components": [ { "type": "NotASpringBone" } ],
              "children": [ { "name": "FinTip", "position": [1, 0, 0] } ] },
            { "name": "C", "position": [0, 0, -1], "components": [ { "type": "TailBone" } ],
              "children": [ { "name": "D", "position": [0, 0, -1] } ] } ] } ] } ] } ] })";

// One chain record as the test expects it. The tail flag goes by record order: it holds from the
// first TailBone's record onward, so a bone outside that branch can carry it too.
struct Expected {
    const char* bone;
    bool freeze;
    bool clamp;
    bool tail;
};

// Stands the rig in the active scene and runs one frame, so each test starts with the chain
// scanned. Root gets no record of its own; the records begin at A.
class BoneMarkersTest : public CrocTest {
protected:
    BoneMarkersTest() {
        engine::ReadContext context("rig (test)", &engine.assets());
        auto root = engine::ObjectReader::ReadTemplate(nlohmann::json::parse(kRig), context, engine.assets());
        for (const engine::DataError& error : context.errors()) ADD_FAILURE() << error.Text();
        // Taken before the move below, which hands the object to the engine and leaves root empty.
        rig = root.get();
        engine.Adopt(std::move(root), engine.EnsureActiveScene());
        springs = rig->GetComponent<engine::SpringBoneChain>();
        Step();
    }
    // A wrong count returns before the loop can index past the records, but only from this helper:
    // the calling test carries on.
    void ExpectRecords(const std::vector<Expected>& expected) const {
        const auto& records = springs->chains().at(0).bones;
        ASSERT_EQ(records.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].bone);
            EXPECT_EQ(records[i].bone->name(), expected[i].bone);
            EXPECT_EQ(records[i].freeze, expected[i].freeze);
            EXPECT_EQ(records[i].clamp, expected[i].clamp);
            EXPECT_EQ(records[i].tail, expected[i].tail);
        }
    }
    // The path starts below the rig and must name a bone that has a FreezeBone, here A or B,
    // because both lookups are dereferenced.
    FreezeBone& FreezeOf(const char* path) const { return *rig->transform().Find(path)->gameObject().GetComponent<FreezeBone>(); }

    engine::GameObject* rig = nullptr;
    engine::SpringBoneChain* springs = nullptr;
};

TEST_F(BoneMarkersTest, FlagsExclusionAndTailComeFromTheMarkers) {
    // FinTip is absent though only Fin is marked, as NotASpringBone cuts off the whole branch. D
    // has no marker and is still tail, coming after C.
    ExpectRecords({{"A", true, false, false}, {"B", false, true, false}, {"C", false, false, true}, {"D", false, false, true}});
    const std::uint64_t tailId = springs->chains()[0].bones[2].id;

    // Changed flags and a fin that joins the chain are taken up by the next
    // rescan, which keeps the tail's records.
    FreezeOf("Root/A").freezeRotationAndPosition = false;
    FreezeOf("Root/A/B").freezeRotationAndPosition = true;
    // Destruction takes effect at the end of the frame, so the Step has to come before the rescan
    // for Fin to be taken in.
    engine::Object::Destroy(rig->transform().Find("Root/A/B/Fin")->gameObject().GetComponent<engine::Component>());
    Step();
    springs->RescanBoneChainsWithoutBoneDataReset();
    ExpectRecords({{"A", false, false, false},
                   {"B", true, true, false},
                   {"Fin", false, false, false},
                   {"C", false, false, true},
                   {"FinTip", false, false, true},  // breadth first, it comes after the tail's first bone
                   {"D", false, false, true}});
    // Fin now stands before C, which moves from index 2 to 3; the equal id shows its record was
    // kept.
    EXPECT_EQ(springs->chains()[0].bones[3].id, tailId);
}

}  // namespace
}  // namespace croctest
