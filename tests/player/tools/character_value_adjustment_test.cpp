// The tuning panel of the SegmentTest scene: it shows the crocodile's two
// steering values (the shipped behaviour assets: drag sensitivity 1,
// free-play turning rate 8) and its Set button writes the fields back; a
// field without a number keeps its value, shows it again and says so.
#include "player/tools/character_value_adjustment.h"

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/input_field.h"
#include "player/character_controller.h"
#include "tests/player/tools/segment_scene_harness.h"

namespace toolstest {
namespace {

using KESTRAVO::CharacterController3::CharacterController;

class CharacterValueAdjustmentTest : public SegmentSceneTest {
protected:
    CharacterController& Controller() { return The<CharacterController>("Crocodile"); }
    engine::InputField& RunnerField() { return The<engine::InputField>("Canvas/Tuning/RunnerField"); }
    engine::InputField& FreePlayField() { return The<engine::InputField>("Canvas/Tuning/FreePlayField"); }
};

TEST_F(CharacterValueAdjustmentTest, TheFieldsShowTheControllersSteeringValues) {
    EXPECT_EQ(RunnerField().text(), "1");
    EXPECT_EQ(FreePlayField().text(), "8");
    EXPECT_EQ(The<engine::Text>("Canvas/Tuning/RunnerField/Text").text(), "1");
    // The values live in the behaviour assets, which outlive the scene: a
    // new load shows what the last one set.
    Controller().SetDragSensitivity(0.5f);
    Controller().SetRotationSpeed(12.25f);
    LoadScene("SegmentTest");
    EXPECT_EQ(RunnerField().text(), "0.5");
    EXPECT_EQ(FreePlayField().text(), "12.25");
}

TEST_F(CharacterValueAdjustmentTest, SetWritesWhatTheFieldsHoldAndKeepsAValueWhoseFieldIsNoNumber) {
    struct Case {
        const char* name;
        const char* runnerText;
        const char* freePlayText;
        float drag;      // the controller's DragSensitivity afterwards
        float rotation;  // its RotationSpeed afterwards
        const char* runnerShown;
        const char* freePlayShown;
        std::vector<std::string> errors;
    } cases[] = {
        {"two numbers", "2.5", "12", 2.5f, 12.0f, "2.5", "12", {}},
        {"blanks around a number", " 0.75 ", "8", 0.75f, 8.0f, " 0.75 ", "8", {}},
        {"negative and exponent", "-1", "1e1", -1.0f, 10.0f, "-1", "1e1", {}},
        {"letters in the runner field", "abc", "10", 1.0f, 10.0f, "1", "10",
         {"Canvas/Tuning: runnerSensi holds \"abc\", not a number; the drag sensitivity stays 1"}},
        {"an empty field and an overflow", "", "1e99", 1.0f, 8.0f, "1", "8",
         {"Canvas/Tuning: FreeplaySensi holds \"1e99\", not a number; the turning rate stays 8",
          "Canvas/Tuning: runnerSensi holds \"\", not a number; the drag sensitivity stays 1"}},
        {"a number with trailing letters", "2x", "nan", 1.0f, 8.0f, "1", "8",
         {"Canvas/Tuning: FreeplaySensi holds \"nan\", not a number; the turning rate stays 8",
          "Canvas/Tuning: runnerSensi holds \"2x\", not a number; the drag sensitivity stays 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Controller().SetDragSensitivity(1.0f);
        Controller().SetRotationSpeed(8.0f);
        RunnerField().SetText(c.runnerText);
        FreePlayField().SetText(c.freePlayText);
        engine::LogCapture log;
        Tap("Canvas/Tuning/SetButton");
        EXPECT_FLOAT_EQ(Controller().DragSensitivity(), c.drag);
        EXPECT_FLOAT_EQ(Controller().RotationSpeed(), c.rotation);
        EXPECT_EQ(RunnerField().text(), c.runnerShown);
        EXPECT_EQ(FreePlayField().text(), c.freePlayShown);
        std::vector<std::string> errors;
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        EXPECT_EQ(errors, c.errors);
    }
}

TEST_F(CharacterValueAdjustmentTest, WithoutAControllerThePanelLeavesItsFieldsAlone) {
    auto& panel = The<CharacterValueAdjustment>("Canvas/Tuning");
    panel.characterController = nullptr;
    RunnerField().SetText("3");
    engine::LogCapture log;
    panel.SetValues();
    EXPECT_EQ(RunnerField().text(), "3");
    EXPECT_FLOAT_EQ(Controller().DragSensitivity(), 1.0f);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace toolstest
