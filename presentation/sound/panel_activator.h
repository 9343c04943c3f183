#pragma once
// Opens and closes the settings panel from the settings button, and writes
// the first-run settings: vibration and sound effects on.
//
// Opening activates the panel and plays the TweenAnimation "out" of its first
// child; closing plays "in" on that child and leaves the panel active, so
// the "in" animation must take the panel's contents out of the way.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class PanelActivator final : public engine::Component {
public:
    static constexpr const char* kNotAssigned = "panel not Assigned";

    engine::Ref<engine::GameObject> settingsPanel;
    /// The panel is open.
    bool isvibratePanel = false;

    /// The settings button's handler: opens a closed panel, closes an open one.
    void ActivateVibratePanel();

    /// On the first run ("firstInstall" 0) stores "firstInstall", "Vibrate"
    /// and "SFX" as 1.
    void Awake() override;
};
