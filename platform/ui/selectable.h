#pragma once
// Base of the controls (Button, Toggle, InputField): the interactable flag
// and the pressed state, with the tint the renderer puts on the control's
// target graphic for its state.
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    bool interactable() const { return interactableValue; }
    void SetInteractable(bool value);
    /// Its own flag, active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    /// Held down by the pointer right now.
    bool isPressed() const { return pressed; }

    /// The graphic that shows the state; may be unset.
    Graphic* targetGraphic() const { return target.Get(); }
    void SetTargetGraphic(Graphic* value) { target.Reset(value); }
    /// Normal, pressed or disabled tint, by the current state.
    Color currentTint() const;

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnDisable() override;

protected:
    Selectable() = default;

private:
    static const bool registered;

    bool interactableValue = true;
    Ref<Graphic> target;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    bool pressed = false;
};

}  // namespace engine
