#pragma once
// What the crocodile's jaw trigger asks of anything it can eat.
#include <cstdint>

class IEatable {
public:
    virtual ~IEatable() = default;
    /// Whether it can be eaten by a crocodile of `level`; may also show it.
    virtual bool CanEat(std::int32_t level) = 0;
};
