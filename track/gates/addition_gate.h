#pragma once
// The gate authored with the addition look; it works as its flags say (see GateBase).
#include "track/gates/gate_base.h"

class AdditionGate : public GateBase {
public:
    void OnTriggerEnter(engine::Collider& other) override { PassThrough(other); }

private:
    static const bool registered;
};
