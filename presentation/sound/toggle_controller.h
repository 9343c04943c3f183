#pragma once
// The two switches of the settings panel: entry 0 of `togleStructs` is the
// vibration switch, entry 1 the sound-effects switch. Each change is stored
// at once ("Vibrate", "SFX"), slides the switch handle, swaps the on and off
// looks, updates the reminder and clicks. The sound-effects switch also
// turns the game's sound on or off through SoundManager::instance.
//
// The handle is built at its off position; on is its mirror through the
// anchor (-handlePosition).
#include <vector>

#include "platform/core/class_wide.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "utilities/base/multicast.h"

class ToggleController : public engine::Component {
public:
    struct TogleStruct {
        engine::Ref<engine::RectTransform> handleRectTransform;
        engine::Ref<engine::Toggle> toggle;
        engine::Ref<engine::GameObject> OnImage;  // carries a TweenAnimation, restarted when switched on
        engine::Ref<engine::GameObject> OffImage;
        /// The handle's anchored position as built; taken at start, not stored.
        engine::Vector2 handlePosition;
        /// The slide under way, killed when the switch changes again.
        engine::Tween slide;
    };

    static engine::ClassWide<Multicast<bool>> onVibrate;
    static engine::ClassWide<Multicast<bool>> onSFX;

    /// Vibration is off.
    bool state1 = false;
    /// Sound effects are off.
    bool state2 = false;
    std::vector<TogleStruct> togleStructs;
    /// Shown while either setting is off; may be unset.
    engine::Ref<engine::GameObject> reminder;
    /// Seconds a switch handle takes to slide across.
    float slideSeconds = 0.4f;

    /// The stored "Vibrate" (1 = on), read and written on every access.
    static int Vibration();
    static void SetVibration(int value);
    /// The stored "SFX" (1 = on), read and written on every access.
    static int SFX();
    static void SetSFX(int value);

    /// Value-changed handler of the vibration switch.
    void SwitchVibbration(bool on);
    /// Value-changed handler of the sound-effects switch.
    void SwitchSFX(bool on);
    /// Shows the reminder exactly while either setting is off.
    void ActivateReminder();
    void OnVibrate(bool on) { onVibrate.Raise(on); }
    void OnSFX(bool on) { onSFX.Raise(on); }

    /// The start-up of each kind of switch panel.
    void Start() override = 0;

protected:
    static constexpr int kVibration = 0;
    static constexpr int kSoundEffects = 1;

    /// The entry, or nullptr when the list is too short.
    TogleStruct* Entry(int index);
    /// Stores the setting through `store`, slides the handle and swaps the
    /// looks of entry `index`.
    void Show(int index, bool on, void (*store)(int), bool& offState);
};
