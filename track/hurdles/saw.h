#pragma once
// A saw: cuts a segment off the crocodile (none while only head and tail are
// left), costs a level and 10 maximum health, and lets it pass: its collider
// is off for 1 s. No knock-back; the spring bones are left alone. Its effect
// plays where it stands, without the hit sound or a haptic pulse.
#include "track/hurdles/hurdle_base.h"

class Saw : public HurdleBase {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    static const bool registered;
};
