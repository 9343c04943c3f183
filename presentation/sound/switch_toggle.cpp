/*
 * Prepares the vibration and sound-effects switches when the scene starts. Start first reports
 * missing parts and records the handle positions, then connects the toggles, and last shows the
 * stored settings. That order lets the closing calls work on entries that are already recorded and
 * connected.
 */
#include "presentation/sound/switch_toggle.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace {

const bool registered = (engine::RegisterType<SwitchToggle>("SwitchToggle").Base<ToggleController>(), true);

}  // namespace

void SwitchToggle::Start() {
    static constexpr const char* kParts[] = {"handleRectTransform", "toggle", "OnImage", "OffImage"};
    // Only reported: an entry that is missing is skipped here and in the steps below, so the other
    // switch can still work.
    if (togleStructs.size() < 2)
        engine::Log::Error("SwitchToggle on " + gameObject().Path() +
                           ": togleStructs needs two entries (vibration, sound effects), has " +
                           std::to_string(togleStructs.size()));
    for (int index : {kVibration, kSoundEffects}) {
        TogleStruct* entry = Entry(index);
        if (!entry) continue;
        // Same order as kParts, so the index of a false flag also names the missing part.
        const bool set[] = {bool(entry->handleRectTransform), bool(entry->toggle), bool(entry->OnImage),
                            bool(entry->OffImage)};
        for (int part = 0; part < 4; ++part)
            if (!set[part])
                engine::Log::Error("SwitchToggle on " + gameObject().Path() + ": togleStructs[" +
                                   std::to_string(index) + "]." + kParts[part] + " is not set");
        // Recorded before the switch calls below, while the handle is still where the scene placed
        // it.
        if (engine::RectTransform* handle = entry->handleRectTransform.Get())
            entry->handlePosition = handle->anchoredPosition();
    }
    // Held weakly: a toggle may outlive this component.
    const engine::Ref<SwitchToggle> self(this);
    if (TogleStruct* entry = Entry(kVibration); entry && entry->toggle)
        entry->toggle->onValueChanged.AddListener([self](bool on) {
            if (self) self->SwitchVibbration(on);
        });
    if (TogleStruct* entry = Entry(kSoundEffects); entry && entry->toggle)
        entry->toggle->onValueChanged.AddListener([self](bool on) {
            if (self) self->SwitchSFX(on);
        });

    // Exactly 1 counts as on; any other stored value shows the switch as off.
    if (Vibration() == 1) {
        // SetToggle does not notify the listener added above, so the switch method is called by
        // hand and runs once. It also runs when the toggle is unset.
        SetToggle(kVibration, true);
        SwitchVibbration(true);
        ActivateReminder();
    } else {
        ActivateReminder();
        SetToggle(kVibration, false);
        SwitchVibbration(false);
    }
    const bool soundOn = SFX() == 1;
    SetToggle(kSoundEffects, soundOn);
    SwitchSFX(soundOn);
    ActivateReminder();
}

void SwitchToggle::SetToggle(int index, bool on) {
    if (TogleStruct* entry = Entry(index); entry && entry->toggle) entry->toggle->SetIsOnWithoutNotify(on);
}
