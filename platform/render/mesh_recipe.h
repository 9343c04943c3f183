#pragma once
// A mesh described in a data file: parts of the mesh generator's shapes,
// each with a colour and a placement, built into the mesh when the file
// loads. Adding a model needs no code:
//
//   {"type": "Mesh", "name": "Rock", "parts": [
//     {"shape": "Sphere", "radius": 0.6, "color": "#7A7F86", "scale": [1.4, 0.7, 1]},
//     {"shape": "Box", "size": [0.5, 0.3, 0.5], "radius": 0.1, "color": "#6B7077",
//      "position": [0.5, 0.1, 0], "rotation": [0, 30, 0]}]}
//
// Fields a part reads by shape (0 or unset takes the generator's default):
//   Box      size, radius (rounded edges), segments
//   Sphere   radius, sides, rings
//   Cylinder radius, height, sides          Cone  radius, height, sides
//   Capsule  radius, height, sides, rings (of each cap)
//   Plane    size (x and z), cells (along x and z, as [x, z])
//   Ring     radius (outer), innerRadius, height, segments, sides (of the tube), flat
// Every part: color, position, rotation (Euler degrees), scale, submesh.
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"

namespace engine {

class MeshGenerator;
class ReadContext;

enum class MeshPartShape { Box, Sphere, Cylinder, Capsule, Cone, Plane, Ring };

struct MeshPartRecipe {
    MeshPartShape shape = MeshPartShape::Box;
    Vector3 size = Vector3::zero();
    float radius = 0.0f;
    float innerRadius = 0.0f;
    float height = 0.0f;
    int segments = 0;
    int sides = 0;
    int rings = 0;
    Vector2 cells = Vector2::zero();
    bool flat = false;
    Color color = Color::white();
    Vector3 position = Vector3::zero();
    Vector3 rotation = Vector3::zero();
    Vector3 scale = Vector3::one();
    int submesh = 0;
};

/// Adds every part to `generator`; a part that cannot be built (a negative
/// submesh) is reported to `context` at `pointer`/<index>.
void AddRecipeParts(const std::vector<MeshPartRecipe>& parts, MeshGenerator& generator, ReadContext& context,
                    const std::string& pointer);

}  // namespace engine
