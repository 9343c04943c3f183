#include "platform/render/bounds_transform.h"

#include "platform/core/mathf.h"

namespace engine {

Bounds TransformBounds(const Bounds& box, const Matrix4x4& matrix) {
    // The new half size on each axis is the sum of the absolute matrix
    // entries of that row times the old half sizes.
    Bounds result;
    result.center = matrix.MultiplyPoint3x4(box.center);
    for (int row = 0; row < 3; ++row) {
        float half = 0.0f;
        for (int col = 0; col < 3; ++col) half += Mathf::Abs(matrix(row, col)) * box.extents[col];
        result.extents[row] = half;
    }
    return result;
}

}  // namespace engine
