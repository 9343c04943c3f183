#pragma once
// Boxes under transforms, for renderer bounds (Bounds itself is the shared
// value type of platform/physics/bounds.h).
#include "platform/core/matrix4x4.h"
#include "platform/core/bounds.h"

namespace engine {

/// The smallest axis-aligned box around `box` after an affine transform.
Bounds TransformBounds(const Bounds& box, const Matrix4x4& matrix);

}  // namespace engine
