#pragma once
// A ray: an origin and a unit direction (world space unless stated).
#include "platform/core/vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(const Vector3& from, const Vector3& towards) : origin(from), direction(towards.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
