#pragma once
// A value-by-time curve for the hop's height profile: keys (time, value)
// with times increasing, straight lines between them, the end keys' values
// beyond the ends. No keys evaluate to 0.
#include <vector>

#include "platform/core/vector2.h"

namespace KESTRAVO::CharacterController3 {

struct HopCurve {
    std::vector<engine::Vector2> keys;

    float Evaluate(float time) const;
};

}  // namespace KESTRAVO::CharacterController3
