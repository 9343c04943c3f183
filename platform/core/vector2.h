/*
 * Small value type for 2D arithmetic, built so that the simple operations also work in constant
 * expressions. The geometric helpers rest on a few primitives: squared length, dot product and the
 * 2D cross product x1*y2 - y1*x2. Comparisons of length use squares where they can, and a square
 * root is taken only when a real length is needed. Helpers return new values; only the compound
 * assignments, Normalize and writes through the index operator or the members change a vector.
 */
#pragma once
// 2D point or direction: +x right, +y up.
#include <cassert>
#include <cmath>

#include "platform/core/mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    /// 0 is x, 1 is y.
    constexpr float& operator[](int i) {
        assert(i == 0 || i == 1);
        // Yields the member itself, so v[1] = 3 writes y. With assertions compiled out, any index
        // other than 0 means y.
        return i == 0 ? x : y;
    }
    constexpr float operator[](int i) const {
        assert(i == 0 || i == 1);
        return i == 0 ? x : y;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector in the same direction; zero when the length is 1e-5 or less.
    Vector2 normalized() const {
        const float mag = magnitude();
        // The length is tested before dividing, so a zero vector gives zero instead of NaN.
        return mag > 1e-5f ? Vector2(x / mag, y / mag) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // s is a copy, so v /= v.x divides both components by the old x.
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
    /// Approximate: equal when closer than 1e-5 (squared distance below 1e-10).
    /// Not transitive; compare components when exactness matters.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude() < 1e-10f; }
    // With a NaN component == is false, so a vector holding NaN differs even from itself.
    friend constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        // t outside 0 to 1 extrapolates: from (0, 0) to (10, 4), t = 1.5 gives (15, 6), where Lerp
        // stops at (10, 4).
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Steps towards target by at most maxDistanceDelta, never past it.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const Vector2 to = target - current;
        const float sqrDist = to.sqrMagnitude();
        // The zero test protects the division below. The sign test is needed because squaring
        // would hide a negative step, which moves away from the target instead. From (0, 0) to (3,
        // 4) with step 2, 25 > 4, so the offset is scaled by 2/5 to (1.2, 1.6).
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + to * (maxDistanceDelta / std::sqrt(sqrDist));
    }
    /// Componentwise product.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    /// Unsigned angle in degrees, [0, 180]; 0 if either vector is zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        // Cross and dot carry the same factor, the product of both lengths, so atan2 needs no unit
        // vectors. From (1, 0) to (0, 2) they are 2 and 0, giving 90 degrees.
        const float cross = from.x * to.y - from.y * to.x;
        return std::atan2(Mathf::Abs(cross), Dot(from, to)) * Mathf::Rad2Deg;
    }
    /// Angle in degrees, positive when turning counter-clockwise (from +x towards +y).
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The cross product dropped its sign in Angle and supplies it again here: from (0, 1) to
        // (1, 0) it is -1, so the result is -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        // A zero vector always returns here, so the division below never sees a zero length. (6,
        // 8) limited to 5 has 100 > 25 and is scaled by 5/10 to (3, 4).
        if (sqr <= maxLength * maxLength) return v;
        return v * (maxLength / std::sqrt(sqr));
    }
    // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2), the
    // lower corner of the box around them.
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    /// v turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
};

}  // namespace engine
