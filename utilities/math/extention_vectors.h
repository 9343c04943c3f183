#pragma once
#include "platform/core/transform.h"

namespace Quorvel::VectorExtentions {

/// Replace one coordinate of an object's world position.
class ExtentionVectors {
public:
    ExtentionVectors() = delete;

    static void SetX(engine::Transform& obj, float x);
    static void SetY(engine::Transform& obj, float y);
    static void SetZ(engine::Transform& obj, float z);
};

}  // namespace Quorvel::VectorExtentions
