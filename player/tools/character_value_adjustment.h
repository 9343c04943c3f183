#pragma once
// A tuning panel for the crocodile's steering: two text fields show the
// free-play turning rate and the runner's drag sensitivity on creation, and
// SetValues (for the panel's button) writes what they hold back. The turning
// rate takes effect at once; the drag sensitivity reaches the runner's drag
// input at the runner's next set-up.
//
// A field that does not hold a number leaves its value as it was, shows that
// value again and says so in the log.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/input_field.h"
#include "player/character_controller.h"

class CharacterValueAdjustment : public engine::Component {
public:
    engine::Ref<KESTRAVO::CharacterController3::CharacterController> characterController;
    /// The runner's drag sensitivity.
    engine::Ref<engine::InputField> runnerSensi;
    /// The free-play turning rate.
    engine::Ref<engine::InputField> FreeplaySensi;
    /// Kept for data files; nothing reads it.
    engine::Ref<engine::InputField> splineSpeed;

    void SetValues();

    void Awake() override;

private:
    /// Parses `field` into `value`; a field without a number gets `value`
    /// shown again. False when nothing was parsed.
    bool Read(engine::InputField& field, const char* fieldName, const char* what, float& value) const;
};
