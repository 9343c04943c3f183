/*
 * Tests and clamps points against axis-aligned regions by treating each coordinate as an interval
 * around a centre. Widths, heights and lengths are full extents and are halved before they reach
 * the two helpers, while a radius is passed on as it is. The template bodies live in this source
 * file, so the explicit instantiations below are what other source files link against. During
 * static initialisation, the region types of both owners are recorded in the type registry.
 */
#include "utilities/math/boundaries.h"

#include <string>

#include "platform/core/type_registry.h"

namespace snapjaw::math {

namespace {
/// [center - half, center + half], ends included.
bool Inside(float value, float center, float half) { return center - half <= value && value <= center + half; }
// A value inside the interval or exactly on an end stays as it is. With center 10 and half 2, 7
// becomes 8 and 13 becomes 12.
void ClampInto(float& value, float center, float half) {
    if (value < center - half)
        value = center - half;
    else if (value > center + half)
        value = center + half;
}
}  // namespace

template <class Owner>
bool BasicRectangleBoundary<Owner>::Validate(float x, float y) const {
    // Width 4 around centerX 10 accepts x from 8 to 12. A default-constructed rectangle accepts
    // only the point (0, 0).
    return Inside(x, centerX, width / 2) && Inside(y, centerY, height / 2);
}

template <class Owner>
void BasicRectangleBoundary<Owner>::Clamp(float& x, float& y) const {
    ClampInto(x, centerX, width / 2);
    ClampInto(y, centerY, height / 2);
}

template <class Owner>
bool BasicCubicBoundary<Owner>::Validate(float x, float y, float z) const {
    return Inside(x, centerX, width / 2) && Inside(y, centerY, height / 2) && Inside(z, centerZ, length / 2);
}

template <class Owner>
void BasicCubicBoundary<Owner>::Clamp(float& x, float& y, float& z) const {
    ClampInto(x, centerX, width / 2);
    ClampInto(y, centerY, height / 2);
    ClampInto(z, centerZ, length / 2);
}

template <class Owner>
bool BasicSphereBoundary<Owner>::Validate(float x, float y, float z) const {
    // With radius 1 around the origin, (1, 1, 1) passes although it lies about 1.73 from the
    // centre.
    return Inside(x, centerX, radius) && Inside(y, centerY, radius) && Inside(z, centerZ, radius);
}

template <class Owner>
void BasicSphereBoundary<Owner>::Clamp(float& x, float& y, float& z) const {
    ClampInto(x, centerX, radius);
    ClampInto(y, centerY, radius);
    ClampInto(z, centerZ, radius);
}

template <class Owner>
void BasicCircleBoundary<Owner>::Clamp(float& x, float& y) const {
    // With radius 1 around the origin, (3, 0.5) becomes (1, 0.5): y is not scaled along with x.
    ClampInto(x, centerX, radius);
    ClampInto(y, centerY, radius);
}

namespace {
// Records, so components and data assets can hold them as fields.
template <class Owner>
bool RegisterBoundaries(const std::string& prefix) {
    using Rect = BasicRectangleBoundary<Owner>;
    using Cube = BasicCubicBoundary<Owner>;
    using Sphere = BasicSphereBoundary<Owner>;
    using Circle = BasicCircleBoundary<Owner>;
    // The prefix keeps the two copies apart in the registry, as in
    // "GameDevUtils::RectangleBoundary" and "KESTRAVO::RectangleBoundary".
    engine::RegisterType<Rect>(prefix + "RectangleBoundary")
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Field("centerX", &Rect::centerX)
        .Field("centerY", &Rect::centerY);
    engine::RegisterType<Cube>(prefix + "CubicBoundary")
        .Field("width", &Cube::width)
        .Field("height", &Cube::height)
        .Field("length", &Cube::length)
        .Field("centerX", &Cube::centerX)
        .Field("centerY", &Cube::centerY)
        .Field("centerZ", &Cube::centerZ);
    engine::RegisterType<Sphere>(prefix + "SphereBoundary")
        .Field("radius", &Sphere::radius)
        .Field("centerX", &Sphere::centerX)
        .Field("centerY", &Sphere::centerY)
        .Field("centerZ", &Sphere::centerZ);
    engine::RegisterType<Circle>(prefix + "CircleBoundary")
        .Field("radius", &Circle::radius)
        .Field("centerX", &Circle::centerX)
        .Field("centerY", &Circle::centerY);
    return true;
}
}  // namespace

// A further owner tag needs its own instantiations here, or calls to its Validate and Clamp will
// not link.
template class BasicRectangleBoundary<GameDevUtilsBoundaries>;
template class BasicCubicBoundary<GameDevUtilsBoundaries>;
template class BasicSphereBoundary<GameDevUtilsBoundaries>;
template class BasicCircleBoundary<GameDevUtilsBoundaries>;
template class BasicRectangleBoundary<KestravoBoundaries>;
template class BasicCubicBoundary<KestravoBoundaries>;
template class BasicSphereBoundary<KestravoBoundaries>;
template class BasicCircleBoundary<KestravoBoundaries>;

namespace {
// RegisterBoundaries returns true on completion, so && goes on to the second owner.
const bool registered =
    RegisterBoundaries<GameDevUtilsBoundaries>("GameDevUtils::") && RegisterBoundaries<KestravoBoundaries>("KESTRAVO::");
}  // namespace

}  // namespace snapjaw::math
