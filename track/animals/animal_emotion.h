#pragma once
// What an animal's animator shows.
#include <cstdint>

enum class AnimalEmotion : std::int32_t { Idle = 0, RandomIdle = 1, Run = 2, Walk = 3, Fly = 4 };
