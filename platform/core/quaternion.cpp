#include "platform/core/quaternion.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Degrees wrapped into [0, 360), done in double so that rounding cannot
// produce 360 itself after the cast; -0 comes out as +0.
float WrapDegrees(double radians) {
    double deg = std::fmod(radians * kRad2Deg, 360.0);
    if (deg < 0.0) deg += 360.0;
    float out = static_cast<float>(deg) + 0.0f;
    if (out >= 360.0f) out = 0.0f;
    return out;
}

// Rotation from an orthonormal basis given as the columns of a matrix
// (right, up, forward). Picks the largest of w, x, y, z to divide by, which
// keeps the result accurate for every rotation.
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;  // 4w
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;  // 4x
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;  // 4y
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;  // 4z
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Expanded AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    const double hx = xDegrees * kDeg2Rad * 0.5, hy = yDegrees * kDeg2Rad * 0.5, hz = zDegrees * kDeg2Rad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    // With R = Ry * Rx * Rz, column 2 is (sin y cos x, -sin x, cos y cos x)
    // and row 1 is (cos x sin z, cos x cos z, -sin x). Double precision keeps
    // yaw and roll exact for the float quaternion down to cos x of ~1e-12.
    double qx = x, qy = y, qz = z, qw = w;
    const double len = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (len <= 0.0) return Vector3::zero();
    qx /= len, qy /= len, qz /= len, qw /= len;
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    const double cosX = std::sqrt(m02 * m02 + m22 * m22);
    const double ax = std::atan2(-m12, cosX);
    double ay = 0.0;
    double az = 0.0;
    if (cosX < 1e-5) {
        // Gimbal lock: only yaw - roll (or yaw + roll) is defined. Put it all
        // in yaw, read from column 0, which is (cos y, 0, -sin y) when roll is
        // 0. The rotation this gives is off by at most about cos x radians.
        ay = std::atan2(-m20, m00);
    } else {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    }
    return {WrapDegrees(ax), WrapDegrees(ay), WrapDegrees(az)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const double ax = axis.x, ay = axis.y, az = axis.z;
    const double len = std::sqrt(ax * ax + ay * ay + az * az);
    if (len < Mathf::Epsilon) return identity();
    const double half = degrees * kDeg2Rad * 0.5;
    const double s = std::sin(half) / len;
    return {static_cast<float>(ax * s), static_cast<float>(ay * s), static_cast<float>(az * s),
            static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = normalized();
    const double s = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    if (s < 1e-7) {
        degrees = 0.0f;
        axis = Vector3::right();
        return;
    }
    degrees = static_cast<float>(2.0 * std::atan2(s, double(q.w)) * kRad2Deg);
    axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(upwards.normalized(), f);
    if (r.sqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float d = Vector3::Dot(a, b);
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The turn from a to b is Inverse(a) * b; its half angle via atan2 stays
    // accurate for tiny differences, where acos of the dot would not.
    const Quaternion d = Inverse(a.normalized()) * b.normalized();
    const float s = Vector3(d.x, d.y, d.z).magnitude();
    return 2.0f * std::atan2(s, Mathf::Abs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double d = Dot(a, b);
    double sign = 1.0;
    if (d < 0.0) {
        d = -d;
        sign = -1.0;
    }
    double wa;
    double wb;
    if (d > 0.9995) {
        // Nearly the same: the arc is flat enough for a normalised blend.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(d);
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    wb *= sign;
    return Normalize({static_cast<float>(a.x * wa + b.x * wb), static_cast<float>(a.y * wa + b.y * wb),
                      static_cast<float>(a.z * wa + b.z * wb), static_cast<float>(a.w * wa + b.w * wb)});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const float wb = Dot(a, b) < 0.0f ? -t : t;
    const float wa = 1.0f - t;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float len = std::sqrt(Dot(q, q));
    if (len < Mathf::Epsilon) return identity();
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

}  // namespace engine
