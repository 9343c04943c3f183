/*
 * Exercises the vibration and sound switches and the panel that holds them, from stored settings
 * through to what is seen, heard and felt. Tests load the prefab scene, flip toggles or press
 * buttons, then compare the stored integers, the switch graphics, the audio calls and the haptic
 * pulses. Audio checks drain the list of started clips between steps, so the order of TakeStarted
 * calls matters. Slides and the click source's delayed switch-off need frames to run before their
 * results can be read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/packages/haptics.h"
#include "platform/store/stored_settings.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "tests/presentation/sound/sound_harness.h"

namespace soundtest {
namespace {

using engine::StoredSettings;

constexpr float kHandleOff = -55.0f;  // the handle's place as built in the prefab

// What one switch shows at a given moment, copied out so that all parts are compared from the same
// frame.
struct SwitchLook {
    bool on;
    bool onImage;
    bool offImage;
    float handleX;
};

class SettingsSwitchesTest : public SoundSceneTest {
protected:
    SwitchLook Look(int entry) {
        const auto& parts = switches().togleStructs.at(static_cast<std::size_t>(entry));
        return {parts.toggle->isOn(), parts.OnImage->activeSelf(), parts.OffImage->activeSelf(),
                parts.handleRectTransform->anchoredPosition().x};
    }
    // Call this only after the slide has finished: the images are expected to be exact opposites,
    // and the handle to rest at -55 for off or 55 for on.
    void ExpectLook(int entry, bool on) {
        SCOPED_TRACE(entry == kVibration ? "vibration switch" : "sound switch");
        const SwitchLook look = Look(entry);
        EXPECT_EQ(look.on, on);
        EXPECT_EQ(look.onImage, on);
        EXPECT_EQ(look.offImage, !on);
        EXPECT_FLOAT_EQ(look.handleX, on ? -kHandleOff : kHandleOff);
    }
    bool ReminderShown() { return settingsObject("SettingsButton/Reminder").activeSelf(); }
    bool MusicPlaying() { return sound().bgSoundSource->isPlaying(); }
};

TEST_F(SettingsSwitchesTest, StartPositionsComeFromTheStoredSettingsAndTheFirstRunSwitchesBothOn) {
    struct Case {
        const char* label;
        std::optional<int> vibrate, sfx;  // stored before the launch; none = first run
        bool vibrationOn, soundOn;
    };
    // For example, "sound off" stores Vibrate 1 and SFX 0, and should give state1 false, state2
    // true, a visible reminder and no music.
    const std::vector<Case> cases = {
        {"first run", std::nullopt, std::nullopt, true, true},
        {"sound off", 1, 0, true, false},
        {"vibration off", 0, 1, false, true},
        {"both off", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Settings outlive a scene load, so values from the previous case are wiped first;
        // otherwise "first run" would hold only for the first row.
        StoredSettings::DeleteAll();
        // Only vibrate is tested here, so a row must give both values or neither.
        if (c.vibrate) {
            StoredSettings::SetInt("firstInstall", 1);
            StoredSettings::SetInt("Vibrate", *c.vibrate);
            StoredSettings::SetInt("SFX", *c.sfx);
        }
        Load();
        StepSeconds(0.4);  // the handles' slide
        // Holds for every row: a first run has to write the mark itself, while the others find it
        // stored.
        EXPECT_EQ(StoredSettings::GetInt("firstInstall"), 1);
        EXPECT_EQ(StoredSettings::GetInt("Vibrate"), c.vibrationOn ? 1 : 0);
        EXPECT_EQ(StoredSettings::GetInt("SFX"), c.soundOn ? 1 : 0);
        ExpectLook(kVibration, c.vibrationOn);
        ExpectLook(kSound, c.soundOn);
        // These two flags are inverted: true means that the switch is off.
        EXPECT_EQ(switches().state1, !c.vibrationOn);
        EXPECT_EQ(switches().state2, !c.soundOn);
        EXPECT_EQ(ReminderShown(), !c.vibrationOn || !c.soundOn);
        // Music needs both the sound switch and the Home state.
        EXPECT_EQ(MusicPlaying(), c.soundOn);
        // The start-up clicks fall while the click source is still off.
        for (const std::string& clip : TakeStarted()) EXPECT_NE(clip, "click");
    }
}

TEST_F(SettingsSwitchesTest, SoundSwitchOffStoresAndSilencesEffectsAtOnceButItsOwnClick) {
    Load();
    StepSeconds(1.0);  // the click source is on from the start-up switching
    SoundManager& manager = sound();
    ASSERT_TRUE(MusicPlaying());
    // Drops the clips started so far, so that the next call returns only what the switch causes.
    TakeStarted();

    toggle(kSound).SetIsOn(false);
    EXPECT_EQ(StoredSettings::GetInt("SFX"), 0);
    EXPECT_TRUE(ReminderShown());
    EXPECT_FALSE(MusicPlaying());
    EXPECT_EQ(TakeStarted(), std::vector<std::string>{"click"});  // still heard
    EXPECT_EQ(Trace("sound").back()["op"], "play");               // the click, after the music's pause
    // Both effect paths are tried within the click's grace period, to show that the delay spares
    // clicks alone.
    manager.PlayOneShot(manager.EatStartClip, 0.5f);
    manager.PlayMainSounds(manager.failClip, 1.0f);
    Step();
    EXPECT_TRUE(TakeStarted().empty());

    // With the frame above, this stays just short of one second after the switch-off; the further
    // 0.2 s below crosses it.
    StepSeconds(0.8);
    manager.PlayButtonSound();
    EXPECT_EQ(TakeStarted(), std::vector<std::string>{"click"});  // clicks go on for a second
    StepSeconds(0.2);
    manager.PlayButtonSound();
    EXPECT_TRUE(TakeStarted().empty());

    toggle(kSound).SetIsOn(true);
    EXPECT_EQ(StoredSettings::GetInt("SFX"), 1);
    EXPECT_FALSE(ReminderShown());
    EXPECT_TRUE(MusicPlaying());
    manager.PlayOneShot(manager.EatStartClip, 0.5f);
    EXPECT_EQ(TakeStarted(), (std::vector<std::string>{"music", "eat"}));  // the switch's own click is not on yet
    StepSeconds(0.4);
    ExpectLook(kSound, true);
}

TEST_F(SettingsSwitchesTest, VibrationSwitchStoresItsValueAndGatesEveryPulse) {
    Load();
    auto pulseAll = [] {
        engine::Haptics::Pop();
        engine::Haptics::Peek();
        engine::Haptics::Nope();
    };
    pulseAll();
    // One recorded pulse for each of the three calls, the baseline for the counts below.
    ASSERT_EQ(services.haptics.pulses.size(), 3u);

    toggle(kVibration).SetIsOn(false);
    EXPECT_EQ(StoredSettings::GetInt("Vibrate"), 0);
    EXPECT_TRUE(ReminderShown());
    pulseAll();
    // Unchanged at three: blocked calls do not reach the phone at all.
    EXPECT_EQ(services.haptics.pulses.size(), 3u);

    toggle(kVibration).SetIsOn(true);
    EXPECT_EQ(StoredSettings::GetInt("Vibrate"), 1);
    pulseAll();
    EXPECT_EQ(services.haptics.pulses.size(), 6u);

    std::vector<bool> fired;
    // Blocked calls leave a trace line too, with fired false, so the nine calls read as three
    // true, three false and three true. The init line is skipped as it is no pulse.
    for (const auto& line : Trace("haptic"))
        if (line["op"] != "init") fired.push_back(line["fired"].get<bool>());
    EXPECT_EQ(fired, (std::vector<bool>{true, true, true, false, false, false, true, true, true}));
    StepSeconds(0.4);
    ExpectLook(kVibration, true);
}

TEST_F(SettingsSwitchesTest, QuickTapsLeaveTheHandleWhereTheLastTapSent) {
    Load();
    StepSeconds(0.4);
    toggle(kVibration).SetIsOn(false);
    // The taps come 0.1 s and then about 0.07 s apart, well inside the 0.4 s allowed for a slide
    // elsewhere, so each one can catch the handle on its way.
    Step(3);
    toggle(kVibration).SetIsOn(true);
    Step(2);
    toggle(kVibration).SetIsOn(false);
    Step();
    // One slide pulls the handle, and ends where the last tap sent it.
    EXPECT_EQ(engine::Tween::KillByTarget(*switches().togleStructs[kVibration].handleRectTransform, true), 1);
    // No frame runs after the kill, so the handle is at -55 only because killing the tween also
    // completed it.
    ExpectLook(kVibration, false);
}

TEST_F(SettingsSwitchesTest, SettingsButtonOpensThePanelWithOutAndThenPlaysIn) {
    Load();
    engine::GameObject& panelObject = settingsObject("Panel");
    engine::Button* button = settingsObject("SettingsButton").GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    auto contentY = [&] { return settingsObject("Panel/Content").GetComponent<engine::RectTransform>()->anchoredPosition().y; };
    ASSERT_FALSE(panelObject.activeSelf());

    // The same button opens and closes: this first press shows the panel, and the next one sends
    // it away.
    button->onClick.Invoke();
    EXPECT_TRUE(panel().isvibratePanel);
    EXPECT_TRUE(panelObject.activeSelf());
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(contentY(), 0.0f);

    button->onClick.Invoke();
    EXPECT_FALSE(panel().isvibratePanel);
    StepSeconds(0.3);
    EXPECT_TRUE(panelObject.activeSelf());  // "in" moves the contents away; the panel stays
    EXPECT_FLOAT_EQ(contentY(), -3000.0f);

    // The close control and the dimmed backdrop close it the same way.
    for (const char* closer : {"Panel/Content/Card/CloseButton", "Panel/Content/Backdrop"}) {
        SCOPED_TRACE(closer);
        // Opens the panel again for each closer, since the one before left it closed.
        button->onClick.Invoke();
        StepSeconds(0.35);
        settingsObject(closer).GetComponent<engine::Button>()->onClick.Invoke();
        StepSeconds(0.3);
        EXPECT_FALSE(panel().isvibratePanel);
        EXPECT_FLOAT_EQ(contentY(), -3000.0f);
    }
}

TEST_F(SettingsSwitchesTest, FingerTapsOpenThePanelFlipTheSwitchesAndCloseItAgain) {
    Load();
    engine::LogCapture log;
    // Times count from the engine's start, and Load has used only one frame of them. The gaps
    // after the opening and closing taps leave the contents time to slide; the last tap uses
    // screen fractions because it aims at a place, not an object.
    PlayScript(R"({"t":0.2,"op":"tap","at":"Canvas/SettingsUI/SettingsButton"}
{"t":0.9,"op":"tap","at":"Canvas/SettingsUI/Panel/Content/Card/SoundRow/Switch"}
{"t":1.2,"op":"tap","at":"Canvas/SettingsUI/Panel/Content/Card/VibrationRow/Switch"}
{"t":1.7,"op":"tap","at":"Canvas/SettingsUI/Panel/Content/Card/CloseButton"}
{"t":2.4,"op":"tap","x":0.75,"y":0.411})",
               3.0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Also guards the last tap: had it reached the sound switch, SFX would be back at 1.
    EXPECT_EQ(StoredSettings::GetInt("SFX"), 0);
    EXPECT_EQ(StoredSettings::GetInt("Vibrate"), 0);
    ExpectLook(kSound, false);
    ExpectLook(kVibration, false);
    EXPECT_TRUE(ReminderShown());
    // Closed, the panel keeps out of the way: the last tap, where the sound
    // switch was, reaches nothing.
    EXPECT_FALSE(panel().isvibratePanel);
}

TEST_F(SettingsSwitchesTest, APanelActivatorWithoutItsPanelSaysSo) {
    Load();
    engine::LogCapture log;
    // Added by hand outside the prefab, so nothing has assigned its panel.
    PanelActivator* loose = engine::GameObject::Create("Loose")->AddComponent<PanelActivator>();
    loose->ActivateVibratePanel();
    // Counts lines of every level, and is fatal because the checks below index the first one.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "panel not Assigned");
    // The failed call must not mark the panel as open.
    EXPECT_FALSE(loose->isvibratePanel);
}

}  // namespace
}  // namespace soundtest
