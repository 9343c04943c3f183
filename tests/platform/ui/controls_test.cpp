/*
 * Exercises event listeners, a toggle and a text field by comparing what their callbacks recorded
 * with exact lists, so a missing, repeated or misplaced call fails. The control tests build a
 * canvas, attach listeners that append to local vectors, and call Step before the first input. A
 * tap's effect is checked straight after Tap, while queued keys are checked only after a further
 * Step.
 */
#include <string>
#include <vector>

#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_event.h"
#include "tests/platform/ui/ui_harness.h"

namespace uitest {
namespace {

using namespace engine;

TEST(UIEventTest, ListenersChangedDuringAnInvokeTakeEffectSafely) {
    UIEvent<int> event;
    std::vector<std::string> calls;
    // Captured by reference because each id exists only once AddListener has returned; the running
    // listener reads them during Invoke.
    int self = 0, later = 0;
    event.AddListener([&](int v) { calls.push_back("first " + std::to_string(v)); });
    self = event.AddListener([&](int v) {
        calls.push_back("self " + std::to_string(v));
        event.RemoveListener(self);  // removes the listener that is running
        event.RemoveListener(later);  // and one still to come
        event.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    later = event.AddListener([&](int v) { calls.push_back("later " + std::to_string(v)); });
    EXPECT_NE(self, 0);
    EXPECT_NE(self, later);

    event.Invoke(1);
    // "later" was registered when the invoke began, yet its removal holds at once, while the
    // listener added midway waits for the next invoke.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "self 1"}));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
    EXPECT_EQ(event.listenerCount(), 2);

    event.AddListener([&](int) {
        calls.push_back("clearing");
        event.RemoveAllListeners();
    });
    event.AddListener([&](int) { calls.push_back("after clear"); });
    calls.clear();
    event.Invoke(3);
    // The listener that clears the list finishes its own call, but "after clear" no longer gets
    // its turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 3", "added 3", "clearing"}));
    EXPECT_EQ(event.listenerCount(), 0);
}

class ControlsTest : public UITest {};

TEST_F(ControlsTest, ToggleNotifiesEveryValueChangeAndShowsItsGraphicWhileOn) {
    GameObject* canvas = AddCanvas("Canvas");
    Image* background = AddImage(*canvas, "Switch", {0, 0}, {200, 100});
    Image* check = AddImage(background->gameObject(), "Check", {0, 0}, {50, 50});
    auto* toggle = background->gameObject().AddComponent<Toggle>();
    toggle->SetGraphic(check);
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    Step();
    ASSERT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());

    // The screen's centre, where the check lies on top of the switch; the tap still reaches the
    // toggle on the parent object.
    Tap({540, 960});
    EXPECT_EQ(values, std::vector<bool>{false});
    EXPECT_FALSE(check->enabled());

    toggle->SetIsOn(false);  // no change, no notice
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->enabled());
    // The silent change above really turned the toggle on, so this is a true change and adds the
    // second false.
    toggle->SetIsOn(false);
    EXPECT_EQ(values, (std::vector<bool>{false, false}));

    toggle->SetInteractable(false);
    Tap({540, 960});
    EXPECT_FALSE(toggle->isOn());
    toggle->SetInteractable(true);
    Tap({540, 960});
    EXPECT_EQ(values, (std::vector<bool>{false, false, true}));
}

TEST_F(ControlsTest, InputFieldTakesTheKeysOfTheFrameWhileFocused) {
    GameObject* canvas = AddCanvas("Canvas");
    Image* box = AddImage(*canvas, "Sensitivity", {0, 300}, {400, 100});
    auto* field = box->gameObject().AddComponent<InputField>();
    Text* shown = AddPanel(box->gameObject(), "Text", {0, 0}, {380, 80})->gameObject().AddComponent<Text>();
    field->SetTextComponent(shown);
    field->SetCharacterLimit(4);
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](std::string text) { changes.push_back(text); });
    field->onEndEdit.AddListener([&](std::string text) { ends.push_back(text); });
    Step();

    finger->Key(KeyCode::Alpha1);  // not focused yet: ignored
    Step();
    // The box is centred 300 above the screen's middle, so 960 + 300 = 1260.
    Tap({540, 1260});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(host.ui().focusedField(), field);
    // With a limit of 4, "12 a" is full and B is dropped without a notice; Backspace then makes
    // room for the 5.
    for (KeyCode key : {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Space, KeyCode::A, KeyCode::B, KeyCode::Backspace,
                        KeyCode::Alpha5})
        finger->Key(key);
    Step(3);
    EXPECT_EQ(field->text(), "12 5");
    EXPECT_EQ(shown->text(), "12 5");
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "12 ", "12 a", "12 ", "12 5"}));
    EXPECT_TRUE(ends.empty());

    finger->Key(KeyCode::Return);
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"12 5"});

    Tap({540, 1260});
    ASSERT_TRUE(field->isFocused());
    Tap({540, 100});  // a press elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(host.ui().focusedField(), nullptr);
    // The second edit changed no text but still reports its end, so the count goes from one to
    // two.
    EXPECT_EQ(ends.size(), 2u);
}

}  // namespace
}  // namespace uitest
