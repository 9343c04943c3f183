#pragma once
// An on/off switch. A click flips it; every change of the value, by click or
// by SetIsOn, runs onValueChanged with the new value. The optional graphic
// (a check mark, an "on" look) is enabled exactly while the toggle is on.
#include "platform/core/ref.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Toggle final : public Selectable {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return on; }
    /// Notifies only when the value changes.
    void SetIsOn(bool value);
    /// Changes the value (and the graphic) without notifying.
    void SetIsOnWithoutNotify(bool value);

    Graphic* graphic() const { return shownWhenOn.Get(); }
    void SetGraphic(Graphic* value);

    void Awake() override;
    void OnPointerClick(const PointerEventData&) override;

private:
    static const bool registered;
    void ShowGraphic() const;

    bool on = true;
    Ref<Graphic> shownWhenOn;
};

}  // namespace engine
