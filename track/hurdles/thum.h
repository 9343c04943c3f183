#pragma once
// A thumper: costs a level, knocks the crocodile back 6 units and stays soft
// (collider off) for 3 s, so one pound hits once.
#include "track/hurdles/hurdle_base.h"

class Thum : public HurdleBase {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    static const bool registered;
};
