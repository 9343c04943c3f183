// The body test panel of the SegmentTest scene: five additions counted down
// in the add button's caption, then the button goes non-interactable;
// removal down to head and tail; a full rescan of the spring-bone chain; and
// the key shortcuts, which work only where DoUpdate is wired up.
#include "player/tools/segment_test_script.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/packages/spring_bones.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/player/tools/segment_scene_harness.h"

namespace toolstest {
namespace {

constexpr int kPlaced = 4;  // head, two segments, tail

class SegmentTestScriptTest : public SegmentSceneTest {
protected:
    SegmentTestScript& Panel() { return The<SegmentTestScript>("SegmentTest"); }
    /// Record ids of the spring chain, head to tail; none before its first scan.
    std::vector<std::uint64_t> RecordIds() {
        std::vector<std::uint64_t> ids;
        for (const auto& chain : The<engine::SpringBoneChain>("Crocodile/SpringBones").chains())
            for (const engine::SpringBone& bone : chain.bones) ids.push_back(bone.id);
        return ids;
    }
    /// The add button's captions in the trace, from line `from` of the text lines on.
    std::vector<std::string> Captions(std::size_t from) {
        std::vector<nlohmann::json> lines = Trace("text");
        std::vector<std::string> texts;
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i]["object"] == "Canvas/AddButton/Label") texts.push_back(lines[i]["text"]);
        return texts;
    }
};

TEST_F(SegmentTestScriptTest, TheButtonsAddAtMostFiveSegmentsAndRemoveDownToHeadAndTail) {
    struct Case {
        const char* name;
        std::vector<const char*> taps;  // buttons under Canvas
        int parts;
        std::vector<std::string> captions;  // the add button's captions since the load
        int addCount;
        bool addInteractable;
    } cases[] = {
        {"as loaded", {}, kPlaced, {"Add 5"}, 5, true},
        {"two adds", {"AddButton", "AddButton"}, kPlaced + 2, {"Add 5", "Add 4", "Add 3"}, 3, true},
        {"six adds: the sixth only disables the button",
         {"AddButton", "AddButton", "AddButton", "AddButton", "AddButton", "AddButton"},
         kPlaced + 5,
         {"Add 5", "Add 4", "Add 3", "Add 2", "Add 1", "Add 0"},
         -1,
         false},
        {"the disabled button takes no press",
         {"AddButton", "AddButton", "AddButton", "AddButton", "AddButton", "AddButton", "AddButton"},
         kPlaced + 5,
         {"Add 5", "Add 4", "Add 3", "Add 2", "Add 1", "Add 0"},
         -1,
         false},
        {"two adds, one remove", {"AddButton", "AddButton", "RemoveButton"}, kPlaced + 1,
         {"Add 5", "Add 4", "Add 3"}, 3, true},
        {"removes stop at head and tail", {"RemoveButton", "RemoveButton", "RemoveButton"}, 2, {"Add 5"}, 5, true},
        {"a rescan keeps the body", {"RescanButton"}, kPlaced, {"Add 5"}, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t from = Trace("text").size();
        LoadScene("SegmentTest");
        for (const char* button : c.taps) Tap(std::string("Canvas/") + button);
        Step();  // end-of-frame removals
        EXPECT_EQ(Parts(), c.parts);
        EXPECT_EQ(Captions(from), c.captions);
        EXPECT_EQ(Panel().addCount, c.addCount);
        EXPECT_EQ(Panel().addbuttonString, "Add") << "the caption as authored";
        EXPECT_EQ(The<engine::Button>("Canvas/AddButton").interactable(), c.addInteractable);
    }
}

TEST_F(SegmentTestScriptTest, RescanRebuildsEverySpringRecordWhereAnAdditionKeepsTheTails) {
    // The chain is off on this scene's home screen, so it has not scanned yet.
    EXPECT_TRUE(RecordIds().empty());
    Tap("Canvas/RescanButton");
    const std::vector<std::uint64_t> loaded = RecordIds();
    ASSERT_GE(loaded.size(), 4u);
    Tap("Canvas/AddButton");
    const std::vector<std::uint64_t> added = RecordIds();
    EXPECT_EQ(added.back(), loaded.back()) << "an addition keeps the tail's records";
    Tap("Canvas/RescanButton");
    const std::vector<std::uint64_t> rescanned = RecordIds();
    ASSERT_EQ(rescanned.size(), added.size()) << "the same bones";
    for (std::uint64_t id : rescanned)
        for (std::uint64_t old : added) EXPECT_NE(id, old) << "every record is new";
}

TEST_F(SegmentTestScriptTest, KeyShortcutsWorkOnlyWhereDoUpdateIsWiredUp) {
    struct Case {
        const char* name;
        const char* key;
        bool wired;  // DoUpdate is called in the key's frame
        int parts;
        bool rescanned;
    } cases[] = {
        {"A adds", "A", true, kPlaced + 1, false},
        {"D removes", "D", true, kPlaced - 1, false},
        {"R rescans", "R", true, kPlaced, true},
        {"another key", "S", true, kPlaced, false},
        {"A without the wiring", "A", false, kPlaced, false},
        {"R without the wiring", "R", false, kPlaced, false},
    };
    const auto* doUpdate = Panel().type()->FindMethod("DoUpdate");
    ASSERT_NE(doUpdate, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadScene("SegmentTest");
        const std::vector<std::uint64_t> before = RecordIds();
        Press(c.key);
        if (c.wired) (*doUpdate)(Panel());
        Step();
        EXPECT_EQ(Parts(), c.parts);
        if (c.parts == kPlaced) {
            EXPECT_EQ(RecordIds() != before, c.rescanned);
        }
        EXPECT_EQ(Panel().addCount, 5) << "keys add past the button's count";
    }
}

}  // namespace
}  // namespace toolstest
