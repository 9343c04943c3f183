/*
 * Registers the button type and passes a click on to onClick's listeners if the button is
 * interactable then.
 */
#include "platform/ui/button.h"

#include "platform/core/type_registry.h"

namespace engine {

const bool Button::registered =
    (RegisterType<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick), true);

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
