/*
 * Plain four-component value type with componentwise arithmetic, a dot product and conversion to
 * and from Vector3. All four components are treated alike: w takes part in lengths, comparison and
 * scaling, and nothing here divides by it. Code working with homogeneous points has to handle w
 * itself.
 */
#pragma once
// Four floats for homogeneous coordinates and shader/colour math.
#include <cassert>
#include <cmath>

#include "platform/core/vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // In homogeneous use, w = 1 makes v a point that a matrix can translate, and w = 0 a direction
    // that translation leaves alone.
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3).
    constexpr Vector3 xyz() const { return {x, y, z}; }

    /// 0 is x ... 3 is w.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i <= 3);
        // Yields the member itself, so an assignment through the index changes the vector.
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i <= 3);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    // w counts too: (3, 4, 0, 1) gives 26, not the 25 of its xyz part.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator*(float s, const Vector4& v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
    /// Approximate, like Vector3: squared distance below 1e-10.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) { return (a - b).sqrMagnitude() < 1e-10f; }
    friend constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

    // With a plane stored as unit normal and offset, the dot with a point of w = 1 is the signed
    // distance: (0, 1, 0, -5) and (2, 7, 3, 1) give 2.
    static constexpr float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

}  // namespace engine
