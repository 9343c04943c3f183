#pragma once
// Rotation as a unit quaternion (x, y, z, w). `a * b` applies b first, then a.
// Euler angles are degrees applied z first, then x, then y:
//   Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)
// so yaw turns about +y (Euler(0, 90, 0) * forward == right), pitch about +x
// (Euler(90, 0, 0) * forward == down) and roll about +z.
// Functions taking quaternions expect them normalised unless they say otherwise.
#include "platform/core/vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// Angles that Euler() turns back into this rotation, each in [0, 360).
    /// At ±90° pitch (gimbal lock) roll is folded into yaw and returned as 0.
    Vector3 eulerAngles() const;

    /// Turn of `degrees` about `axis` (any non-zero length); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    /// Angle in [0, 360] degrees and unit axis; (1, 0, 0) when there is no turn.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    /// Rotation whose +z points along forward and whose +y is as close to
    /// upwards as possible. Identity for a zero forward; when forward is
    /// parallel to upwards the shortest turn from +z to forward is used.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    /// Shortest turn taking the direction of `from` to that of `to`.
    /// Opposite vectors turn 180° about some perpendicular axis; identity if either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    /// Conjugate over squared length, so it also inverts non-unit quaternions.
    static constexpr Quaternion Inverse(const Quaternion& q) {
        const float sqr = Dot(q, q);
        if (sqr <= 0.0f) return identity();
        return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
    }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Degrees between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);

    /// Constant-speed interpolation along the shorter arc (t clamped).
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Cheaper normalised linear blend along the shorter arc (t clamped).
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// Turns from towards to by at most maxDegrees, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

    /// Unit length; identity when the length is too small to trust.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    /// Rotates v (q must be unit length).
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const Vector3 u(q.x, q.y, q.z);
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    /// Same rotation: q and -q compare equal. Tolerance is |Dot| > 1 - 1e-6,
    /// which lets through differences up to about 0.16°.
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        const float d = Dot(a, b);
        return (d < 0.0f ? -d : d) > 1.0f - 1e-6f;
    }
    friend constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
};

}  // namespace engine
