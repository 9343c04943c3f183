#pragma once
// A push button: onClick runs when a press that went down on the button is
// released over it while the button is interactable.
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Button final : public Selectable {
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData&) override;

private:
    static const bool registered;
};

}  // namespace engine
