#pragma once
// The kinds of power-up a gunner may drop.
#include <cstdint>

enum class PowerUpType : std::int32_t { Heal = 0, Speed = 1 };
