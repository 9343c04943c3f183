/*
 * Looks up a value by walking the keys in order and interpolating inside the first segment that
 * ends at or after the given time.
 */
#include "player/behaviours/hop_curve.h"

#include "platform/core/type_registry.h"

namespace KESTRAVO::CharacterController3 {

float HopCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const engine::Vector2& a = keys[i - 1];
        const engine::Vector2& b = keys[i];
        // Time is already past a.x here. Between (0, 0) and (0.5, 1), time 0.25 gives 0.5.
        if (time <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (time - a.x) / (b.x - a.x) : b.y;
    }
    return keys.back().y;
}

namespace {
const bool registered = (engine::RegisterType<HopCurve>("HopCurve").Field("keys", &HopCurve::keys), true);
}  // namespace

}  // namespace KESTRAVO::CharacterController3
