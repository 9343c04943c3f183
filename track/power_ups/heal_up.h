#pragma once
// A heal power-up: heals the crocodile's free-play health by `healAmount`
// (up to full), after adding `partsCount` segments when `addParts`.
#include <cstdint>

#include "track/animals/i_eatable.h"
#include "track/animals/i_effectable.h"
#include "track/power_ups/power_up_base.h"

class HealUp final : public PowerUpBase, public IEatable, public IEffectable {
public:
    std::int32_t healAmount = 10;
    bool addParts = false;
    std::int32_t partsCount = 0;

    /// Only once it has landed.
    bool CanEat(std::int32_t) override { return isActive; }
    void Effect() override {}
    void NullEffect() override {}
    void FireEvent() override;
};
