/*
 * Awake seeds the stored settings once, and the button handler flips the panel between open and
 * closed. The `isvibratePanel` flag, not the panel's active state, says which way the next press
 * goes, since a closed panel stays active.
 */
#include "presentation/sound/panel_activator.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/store/stored_settings.h"
#include "platform/tween/tween_animation.h"

namespace {

const bool registered = (engine::RegisterType<PanelActivator>("PanelActivator")
                             .Field("settingsPanel", &PanelActivator::settingsPanel)
                             .Field("isvibratePanel", &PanelActivator::isvibratePanel)
                             .Method("ActivateVibratePanel", &PanelActivator::ActivateVibratePanel),
                         true);

}  // namespace

void PanelActivator::Awake() {
    // Later runs stop here, so the player's own choices for vibration and sound are not
    // overwritten.
    if (engine::StoredSettings::GetInt("firstInstall") != 0) return;
    engine::StoredSettings::SetInt("firstInstall", 1);
    engine::StoredSettings::SetInt("Vibrate", 1);
    engine::StoredSettings::SetInt("SFX", 1);
}

void PanelActivator::ActivateVibratePanel() {
    engine::GameObject* panel = settingsPanel.Get();
    if (!panel) {
        engine::Log::Error(kNotAssigned);
        return;
    }
    // The state before the flip picks the animation below. An unset panel has already returned,
    // leaving the flag as it was.
    const bool wasOpen = isvibratePanel;
    isvibratePanel = !isvibratePanel;
    if (!wasOpen) panel->SetActive(true);
    engine::Transform& frame = panel->transform();
    if (frame.childCount() == 0) {
        engine::Log::Error("PanelActivator on " + gameObject().Path() + ": the panel " + panel->Path() +
                           " has no child to animate");
        return;
    }
    // A first child without a TweenAnimation is passed over silently; the flag has still flipped.
    if (auto* animation = frame.GetChild(0)->gameObject().GetComponent<engine::TweenAnimation>())
        animation->DORestartById(wasOpen ? "in" : "out");
}
