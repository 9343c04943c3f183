/*
 * Flips a stored value on click and keeps an optional graphic enabled to match. SetIsOn updates
 * value and graphic before the listeners run, so they see the new state.
 */
#include "platform/ui/toggle.h"

#include "platform/core/type_registry.h"

namespace engine {

const bool Toggle::registered = (RegisterType<Toggle>("Toggle")
                                     .Base<Selectable>()
                                     .Field("isOn", &Toggle::on)
                                     .Field("graphic", &Toggle::shownWhenOn)
                                     .Field("onValueChanged", &Toggle::onValueChanged),
                                 true);

void Toggle::SetIsOn(bool value) {
    // Also stops a listener that sets the same value again from recursing.
    if (value == on) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    on = value;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* value) {
    shownWhenOn.Reset(value);
    ShowGraphic();
}

// The starting value needn't have passed through a setter, so the graphic is matched here.
void Toggle::Awake() { ShowGraphic(); }

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!on);
}

void Toggle::ShowGraphic() const {
    if (Graphic* shown = shownWhenOn.Get()) shown->SetEnabled(on);
}

}  // namespace engine
