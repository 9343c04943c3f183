#pragma once
// The one random generator of the process (xorshift128). A seed gives the
// same sequence on every platform: only integer arithmetic, IEEE + - * / and
// sqrt are used, never the standard library's distributions or sin/cos,
// whose results differ between libraries. Not thread-safe: main thread only.
// Until InitState is called the state is that of InitState(0).
#include <cstdint>

#include "platform/core/quaternion.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"

namespace engine {

class Random {
public:
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend constexpr bool operator==(const State& a, const State& b) {
            return a.s0 == b.s0 && a.s1 == b.s1 && a.s2 == b.s2 && a.s3 == b.s3;
        }
    };

    static void InitState(int seed);
    static State GetState();
    /// An all-zero state would only ever give zeros; it is taken as InitState(0).
    static void SetState(const State& state);

    /// Uniform in [0, 1], both ends included (23-bit steps).
    static float value();
    /// Uniform between min and max, both included; the bounds may be given
    /// in either order.
    static float Range(float min, float max);
    /// Uniform in [min, max); min when max <= min. Unbiased for any span.
    static int Range(int min, int max);

    /// Uniform inside the unit ball (magnitude <= 1).
    static Vector3 insideUnitSphere();
    /// Uniform inside the unit disc (magnitude <= 1).
    static Vector2 insideUnitCircle();
    /// Uniform direction, unit length.
    static Vector3 onUnitSphere();
    /// Uniform over all rotations, unit length.
    static Quaternion rotation();

private:
    static std::uint32_t Next();
};

}  // namespace engine
