#pragma once
// Axis-aligned regions, in two copies of one implementation: in GameDevUtils
// and in KESTRAVO, each a type of its own. Every interval includes its ends.
// The sphere and circle boundaries test and clamp each coordinate on its own,
// so their regions are the cube and the square of half-size `radius`.
namespace snapjaw::math {

template <class Owner>
class BasicRectangleBoundary {
public:
    float width = 0.0f, height = 0.0f, centerX = 0.0f, centerY = 0.0f;

    BasicRectangleBoundary() = default;
    BasicRectangleBoundary(float centerX, float centerY, float width, float height)
        : width(width), height(height), centerX(centerX), centerY(centerY) {}

    bool Validate(float x, float y) const;
    /// Moves each coordinate into its interval.
    void Clamp(float& x, float& y) const;
};

template <class Owner>
class BasicCubicBoundary {
public:
    float width = 0.0f, height = 0.0f, length = 0.0f;  // length is along z
    float centerX = 0.0f, centerY = 0.0f, centerZ = 0.0f;

    BasicCubicBoundary() = default;
    BasicCubicBoundary(float centerX, float centerY, float centerZ, float width, float height, float length)
        : width(width), height(height), length(length), centerX(centerX), centerY(centerY), centerZ(centerZ) {}

    bool Validate(float x, float y, float z) const;
    void Clamp(float& x, float& y, float& z) const;
};

template <class Owner>
class BasicSphereBoundary {
public:
    float radius = 0.0f, centerX = 0.0f, centerY = 0.0f, centerZ = 0.0f;

    BasicSphereBoundary() = default;
    BasicSphereBoundary(float centerX, float centerY, float centerZ, float radius)
        : radius(radius), centerX(centerX), centerY(centerY), centerZ(centerZ) {}

    bool Validate(float x, float y, float z) const;
    void Clamp(float& x, float& y, float& z) const;
};

template <class Owner>
class BasicCircleBoundary {
public:
    float radius = 0.0f, centerX = 0.0f, centerY = 0.0f;

    BasicCircleBoundary() = default;
    BasicCircleBoundary(float centerX, float centerY, float radius)
        : radius(radius), centerX(centerX), centerY(centerY) {}

    void Clamp(float& x, float& y) const;
};

struct GameDevUtilsBoundaries;
struct KestravoBoundaries;

}  // namespace snapjaw::math

namespace GameDevUtils {
using RectangleBoundary = snapjaw::math::BasicRectangleBoundary<snapjaw::math::GameDevUtilsBoundaries>;
using CubicBoundary = snapjaw::math::BasicCubicBoundary<snapjaw::math::GameDevUtilsBoundaries>;
using SphereBoundary = snapjaw::math::BasicSphereBoundary<snapjaw::math::GameDevUtilsBoundaries>;
using CircleBoundary = snapjaw::math::BasicCircleBoundary<snapjaw::math::GameDevUtilsBoundaries>;
}  // namespace GameDevUtils

namespace KESTRAVO {
using RectangleBoundary = snapjaw::math::BasicRectangleBoundary<snapjaw::math::KestravoBoundaries>;
using CubicBoundary = snapjaw::math::BasicCubicBoundary<snapjaw::math::KestravoBoundaries>;
using SphereBoundary = snapjaw::math::BasicSphereBoundary<snapjaw::math::KestravoBoundaries>;
using CircleBoundary = snapjaw::math::BasicCircleBoundary<snapjaw::math::KestravoBoundaries>;
}  // namespace KESTRAVO
