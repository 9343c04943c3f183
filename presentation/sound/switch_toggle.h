#pragma once
// The settings panel's switches as the game uses them: at start they take
// their places from the stored settings and listen to their toggles.
#include "presentation/sound/toggle_controller.h"

class SwitchToggle final : public ToggleController {
public:
    /// Remembers the handles as built, hooks up the toggles, and switches
    /// vibration and sound effects to their stored values (which turns the
    /// game's sound on or off).
    void Start() override;

private:
    /// Sets the toggle to `on` without a notice, so it shows what the handler
    /// below is told.
    void SetToggle(int index, bool on);
};
