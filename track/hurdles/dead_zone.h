#pragma once
// Water beside and beyond the runway: the crocodile falling into it drops
// through (its main collider off) with a splash, and the level fails 0.5 s
// later (Fail, then onPlayerDeath), once, and only while the level is still
// under way: a crocodile that finished or failed already fails nothing.
#include "platform/core/component.h"

class DeadZone : public engine::Component {
public:
    /// Set on the first entry of the crocodile; later entries are ignored.
    bool isTriggered = false;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    static const bool registered;
};
