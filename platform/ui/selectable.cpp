/*
 * Tracks whether a control is held down and picks its tint from that and from whether it can be
 * used. A press sets the flag; release, disabling or switching the interactable flag off clears
 * it.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas_group.h"

namespace engine {

const bool Selectable::registered = (RegisterType<Selectable>("Selectable")
                                         .Field("interactable", &Selectable::interactableValue)
                                         .Field("targetGraphic", &Selectable::target)
                                         .Field("normalColor", &Selectable::normalColor)
                                         .Field("pressedColor", &Selectable::pressedColor)
                                         .Field("disabledColor", &Selectable::disabledColor),
                                     true);

void Selectable::SetInteractable(bool value) {
    interactableValue = value;
    if (!value) pressed = false;
}

bool Selectable::IsInteractable() const {
    return interactableValue && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Color Selectable::currentTint() const {
    // Disabled wins over pressed: a canvas group can forbid interaction in the middle of a hold,
    // which leaves the pressed flag set.
    if (!IsInteractable()) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

// A press on an unusable control doesn't count, even if the control becomes usable before release.
void Selectable::OnPointerDown(const PointerEventData&) { pressed = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEventData&) { pressed = false; }

void Selectable::OnDisable() { pressed = false; }

}  // namespace engine
