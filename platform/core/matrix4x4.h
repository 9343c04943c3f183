#pragma once
// 4x4 transform acting on column vectors (M * v), stored column-major:
// element (row, col) is m[col * 4 + row], the translation is m[12..14].
// Default-constructed matrices are the identity.
#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero() {
        Matrix4x4 r;
        for (float& v : r.m) v = 0.0f;
        return r;
    }

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    /// Scales, then rotates, then translates: T * R * S.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    /// Projection for a camera looking along +z in view space (left-handed),
    /// vertical field of view in degrees. Output is clip space with NDC z in
    /// [-1, 1]: near maps to -1, far to +1, and clip w is the view depth.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);

    /// General inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;

    /// Full transform with the perspective divide (skipped when w is 0).
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Affine transform, ignoring the bottom row: the fast path for TRS matrices.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    /// Direction: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
};

}  // namespace engine
