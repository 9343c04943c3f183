/*
 * Carries a switch's new value to the stored setting, the panel's looks, the reminder and the
 * game's sound. Both handlers go through Show first, because it sets the off flags that
 * ActivateReminder reads; the reminder is worked out from those flags, not from the store.
 * References that are unset are skipped one at a time, so a partly wired panel still stores its
 * settings.
 */
#include "presentation/sound/toggle_controller.h"

#include "platform/core/type_registry.h"
#include "platform/store/stored_settings.h"
#include "platform/tween/tween_animation.h"
#include "presentation/sound/sound_manager.h"

engine::ClassWide<Multicast<bool>> ToggleController::onVibrate{"ToggleController.onVibrate"};
engine::ClassWide<Multicast<bool>> ToggleController::onSFX{"ToggleController.onSFX"};

namespace {

constexpr const char* kVibrateKey = "Vibrate";
constexpr const char* kSfxKey = "SFX";

// The comma expression runs both registrations while statics are initialised and then yields true;
// the variable exists only to make that happen. The handle position and the slide are left out
// because they belong to the running panel.
const bool registered =
    (engine::RegisterType<ToggleController::TogleStruct>("TogleStruct")
         .Field("handleRectTransform", &ToggleController::TogleStruct::handleRectTransform)
         .Field("toggle", &ToggleController::TogleStruct::toggle)
         .Field("OnImage", &ToggleController::TogleStruct::OnImage)
         .Field("OffImage", &ToggleController::TogleStruct::OffImage),
     engine::RegisterType<ToggleController>("ToggleController")
         .State("state1", &ToggleController::state1)
         .State("state2", &ToggleController::state2)
         .Field("togleStructs", &ToggleController::togleStructs)
         .Field("reminder", &ToggleController::reminder)
         .Field("slideSeconds", &ToggleController::slideSeconds)
         .Method("ActivateReminder", &ToggleController::ActivateReminder),
     true);

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* set = object.Get()) set->SetActive(active);
}

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayButtonSound();
}

}  // namespace

int ToggleController::Vibration() { return engine::StoredSettings::GetInt(kVibrateKey); }
void ToggleController::SetVibration(int value) { engine::StoredSettings::SetInt(kVibrateKey, value); }
int ToggleController::SFX() { return engine::StoredSettings::GetInt(kSfxKey); }
void ToggleController::SetSFX(int value) { engine::StoredSettings::SetInt(kSfxKey, value); }

// Only the upper bound is checked, so the index must not be negative. The pointer leads into the
// vector and is good only until the list is resized.
ToggleController::TogleStruct* ToggleController::Entry(int index) {
    return index < static_cast<int>(togleStructs.size()) ? &togleStructs[static_cast<std::size_t>(index)] : nullptr;
}

// The flag and the stored value are written before the entry is looked up, so a short list loses
// the visuals but not the setting. Switching sound effects off, for example, sets state2 to true,
// stores 0 and sends the handle to +handlePosition.
void ToggleController::Show(int index, bool on, void (*store)(int), bool& offState) {
    offState = !on;
    store(on ? 1 : 0);
    TogleStruct* entry = Entry(index);
    if (!entry) return;

    // A new slide replaces one under way, so quick taps never leave two
    // tweens pulling the handle apart.
    entry->slide.Kill();
    // With a handle built at x = -30, on slides it to 30 and off back to -30.
    if (engine::RectTransform* handle = entry->handleRectTransform.Get())
        entry->slide = engine::Tween::AnchorPos(*handle, on ? -entry->handlePosition : entry->handlePosition,
                                                slideSeconds)
                           .SetEase(engine::Ease::InOutBack);
    SetActive(entry->OnImage, on);
    SetActive(entry->OffImage, !on);
    // The on look is already active here, so its animation restarts on a visible object; switching
    // off restarts nothing.
    if (on)
        if (engine::GameObject* look = entry->OnImage.Get())
            if (auto* animation = look->GetComponent<engine::TweenAnimation>()) animation->DORestart();
}

void ToggleController::SwitchVibbration(bool on) {
    Show(kVibration, on, &SetVibration, state1);
    ActivateReminder();
    PlayButtonSound();
}

void ToggleController::SwitchSFX(bool on) {
    Show(kSoundEffects, on, &SetSFX, state2);
    SoundManager* sound = SoundManager::instance.Get();
    // Audio is enabled before the click is requested, so the click of switching on is not asked of
    // a disabled sound.
    if (on) {
        if (sound) sound->EnableAudio(true);
        ActivateReminder();
    } else {
        ActivateReminder();
        if (sound) sound->EnableAudio(false);
    }
    PlayButtonSound();
}

void ToggleController::ActivateReminder() {
    if (engine::GameObject* shown = reminder.Get()) shown->SetActive(state1 || state2);
}

