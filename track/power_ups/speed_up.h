#pragma once
// A speed power-up: a burst of `speedAmount` on the crocodile's free-play walk.
#include <cstdint>

#include "track/animals/i_eatable.h"
#include "track/animals/i_effectable.h"
#include "track/power_ups/power_up_base.h"

class SpeedUp final : public PowerUpBase, public IEatable, public IEffectable {
public:
    std::int32_t speedAmount = 5;

    /// Only once it has landed.
    bool CanEat(std::int32_t) override { return isActive; }
    void Effect() override {}
    void NullEffect() override {}
    void FireEvent() override;
};
