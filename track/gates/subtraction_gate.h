#pragma once
// The gate authored with the subtraction look; it works as its flags say (see GateBase).
#include "track/gates/gate_base.h"

class SubtractionGate : public GateBase {
public:
    void OnTriggerEnter(engine::Collider& other) override { PassThrough(other); }

private:
    static const bool registered;
};
