/*
 * Replaces one coordinate of a transform's position, with axes 0, 1 and 2 standing for x, y and z.
 */
#include "utilities/math/extention_vectors.h"

namespace Quorvel::VectorExtentions {

namespace {
void SetAxis(engine::Transform& obj, int axis, float value) {
    // Edits a copy and writes it back whole, so the other two coordinates keep their values.
    engine::Vector3 position = obj.position();
    position[axis] = value;
    obj.SetPosition(position);
}
}  // namespace

void ExtentionVectors::SetX(engine::Transform& obj, float x) { SetAxis(obj, 0, x); }
void ExtentionVectors::SetY(engine::Transform& obj, float y) { SetAxis(obj, 1, y); }
void ExtentionVectors::SetZ(engine::Transform& obj, float z) { SetAxis(obj, 2, z); }

}  // namespace Quorvel::VectorExtentions
