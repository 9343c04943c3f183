#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_harness.h"

namespace uitest {
namespace {

using namespace engine;

/// The scene's manager: its Play operation is bound to the level button in
/// the scene file and records where the pointer was.
class MenuProbe : public Component {
public:
    void Play() { plays.push_back(Input::PointerPosition()); }
    static std::vector<Vector2> plays;
};
std::vector<Vector2> MenuProbe::plays;
const bool registered = (RegisterType<MenuProbe>("MenuProbe").Method("Play", &MenuProbe::Play), true);

class ScriptedTapTest : public UITest {
protected:
    void SetUp() override {
        MenuProbe::plays.clear();
        host.input().SetScreenSize(540, 960);  // half the reference: 0.5 pixels per canvas unit
        running.scenes().SetBuildList({{"Menu", "ui/menu.json", nullptr}});
        ASSERT_TRUE(running.scenes().LoadNow(0));
    }
    void Play(const std::string& script, int frames) {
        auto source = std::make_unique<ScriptedInput>();
        std::string error;
        ASSERT_TRUE(source->Parse(script, "taps.jsonl", error)) << error;
        host.input().AddSource(std::move(source));
        Step(frames);
    }
};

TEST_F(ScriptedTapTest, ATapByPathPressesTheCentreOfTheObjectThroughTheFingerPath) {
    LogCapture log;
    Play(R"({"t":0.1,"op":"tap","at":"Canvas/Home/LevelButton"}
{"t":0.3,"op":"tap","at":"Canvas/Home/LevelButton"})",
         15);
    // Centre of a 400 x 160 button standing 200 units above the bottom middle.
    ASSERT_EQ(MenuProbe::plays.size(), 2u);
    EXPECT_EQ(MenuProbe::plays[0], Vector2(270, 140));
    // The misspelt listener of the scene is reported once, and the good one still runs.
    int reported = 0;
    for (auto& line : log.Lines())
        reported += line.text == "Manager: a UI listener calls \"Pley\", which MenuProbe does not have";
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ScriptedTapTest, ATapAtAPathThatCannotBeTappedIsAnErrorNamingIt) {
    LogCapture log;
    Play(R"({"t":0.0,"op":"tap","at":"Canvas/Home/Nope"}
{"t":0.1,"op":"tap","at":"Canvas/Home/Logo"}
{"t":0.2,"op":"tap","at":"Canvas/Hidden"})",
         12);
    EXPECT_TRUE(log.Contains("taps.jsonl:1: cannot tap \"Canvas/Home/Nope\": no object at this path"));
    EXPECT_TRUE(log.Contains("taps.jsonl:2: cannot tap \"Canvas/Home/Logo\": it has no RectTransform"));
    EXPECT_TRUE(log.Contains("taps.jsonl:3: cannot tap \"Canvas/Hidden\": it is inactive"));
    EXPECT_TRUE(MenuProbe::plays.empty());
}

TEST_F(ScriptedTapTest, TheSceneFileBuildsWorkingWidgets) {
    Step();
    GameObject* button = GameObject::Find("Canvas/Home/LevelButton");
    ASSERT_NE(button, nullptr);
    Image* image = button->GetComponent<Image>();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->displayName(), "round button");
    EXPECT_FLOAT_EQ(image->sprite()->cornerRadius, 48);
    const auto& runs = GameObject::Find("Canvas/Home/LevelButton/Label")->GetComponent<Text>()->runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "Play");
    EXPECT_EQ(runs[0].color, Color::yellow());
    // The label fills the button, so its screen rectangle is the button's.
    Rect label = GameObject::Find("Canvas/Home/LevelButton/Label")->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_FLOAT_EQ(label.x, 170);
    EXPECT_FLOAT_EQ(label.y, 100);
    EXPECT_FLOAT_EQ(label.width, 200);
    EXPECT_FLOAT_EQ(label.height, 80);
}

}  // namespace
}  // namespace uitest
