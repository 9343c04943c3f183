#pragma once
// An axis-aligned box: a centre and half sizes (extents), in whatever space
// its owner states (mesh space for Mesh::bounds, world space for
// Renderer::bounds).
#include "platform/core/matrix4x4.h"
#include "platform/core/vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(const Vector3& centre, const Vector3& size) : center(centre), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return Bounds((min + max) * 0.5f, max - min); }

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }

    void Encapsulate(const Vector3& point) { *this = FromMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
    }
    bool Contains(const Vector3& point) const {
        const Vector3 low = min();
        const Vector3 high = max();
        return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y && point.z >= low.z &&
               point.z <= high.z;
    }

    /// The smallest box around this box after an affine transform.
    Bounds Transformed(const Matrix4x4& matrix) const;
};

}  // namespace engine
