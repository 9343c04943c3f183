/*
 * Turns mesh parts read from data into calls on a MeshGenerator. Static registration ties the data
 * keys to MeshPartRecipe's fields, so parts are already filled in when AddRecipeParts receives
 * them. For each part it converts the rotation, has ShapeOf choose the shape variant, and appends
 * the result to the caller's generator. Unset numbers stay 0 in a recipe, and ShapeOf leaves the
 * generator's own default in place for them.
 */
#include "platform/render/mesh_recipe.h"

#include "platform/core/data_context.h"
#include "platform/core/quaternion.h"
#include "platform/core/type_registry.h"
#include "platform/render/mesh_generator.h"

namespace engine {
namespace {

// The comma expression registers the enum and the type during static initialisation, then yields
// true. The numbers follow the declaration order of MeshPartShape, so a new shape needs an entry
// here and a case in ShapeOf.
const bool registered =
    (RegisterEnum<MeshPartShape>({{"Box", 0},
                                  {"Sphere", 1},
                                  {"Cylinder", 2},
                                  {"Capsule", 3},
                                  {"Cone", 4},
                                  {"Plane", 5},
                                  {"Ring", 6}}),
     RegisterType<MeshPartRecipe>("MeshPart")
         .Field("shape", &MeshPartRecipe::shape)
         .Field("size", &MeshPartRecipe::size)
         .Field("radius", &MeshPartRecipe::radius)
         .Field("innerRadius", &MeshPartRecipe::innerRadius)
         .Field("height", &MeshPartRecipe::height)
         .Field("segments", &MeshPartRecipe::segments)
         .Field("sides", &MeshPartRecipe::sides)
         .Field("rings", &MeshPartRecipe::rings)
         .Field("cells", &MeshPartRecipe::cells)
         .Field("flat", &MeshPartRecipe::flat)
         .Field("color", &MeshPartRecipe::color)
         .Field("position", &MeshPartRecipe::position)
         .Field("rotation", &MeshPartRecipe::rotation)
         .Field("scale", &MeshPartRecipe::scale)
         .Field("submesh", &MeshPartRecipe::submesh),
     true);

/// `value` when set, else the shape's own default.
template <class T>
void Take(T& field, T value) {
    // Negative values keep the default too, so a recipe cannot ask for an explicit 0.
    if (value > T(0)) field = value;
}

MeshShape ShapeOf(const MeshPartRecipe& part) {
    switch (part.shape) {
        case MeshPartShape::Box: {
            BoxShape box;
            // The size is taken whole: [2, 1, 0] replaces all three defaults and leaves z at 0.
            if (part.size != Vector3::zero()) box.size = part.size;
            Take(box.radius, part.radius);
            Take(box.segments, part.segments);
            return box;
        }
        case MeshPartShape::Sphere: {
            SphereShape sphere;
            Take(sphere.radius, part.radius);
            Take(sphere.sides, part.sides);
            Take(sphere.rings, part.rings);
            return sphere;
        }
        case MeshPartShape::Cylinder: {
            CylinderShape cylinder;
            Take(cylinder.radius, part.radius);
            Take(cylinder.height, part.height);
            Take(cylinder.sides, part.sides);
            return cylinder;
        }
        case MeshPartShape::Capsule: {
            CapsuleShape capsule;
            Take(capsule.radius, part.radius);
            Take(capsule.height, part.height);
            Take(capsule.sides, part.sides);
            Take(capsule.capRings, part.rings);
            return capsule;
        }
        case MeshPartShape::Cone: {
            ConeShape cone;
            Take(cone.radius, part.radius);
            Take(cone.height, part.height);
            Take(cone.sides, part.sides);
            return cone;
        }
        case MeshPartShape::Plane: {
            PlaneShape plane;
            // The recipe's z becomes the Vector2's y, which the generator reads as the extent
            // along z.
            if (part.size != Vector3::zero()) plane.size = Vector2(part.size.x, part.size.z);
            // The cast truncates before the test: cells of [0.5, 4] give 0 and 4, so x keeps its
            // default of 10 and z gets 4.
            Take(plane.cellsX, static_cast<int>(part.cells.x));
            Take(plane.cellsZ, static_cast<int>(part.cells.y));
            return plane;
        }
        case MeshPartShape::Ring: {
            RingShape ring;
            Take(ring.outerRadius, part.radius);
            Take(ring.innerRadius, part.innerRadius);
            Take(ring.height, part.height);
            Take(ring.segments, part.segments);
            Take(ring.tubeSides, part.sides);
            ring.flat = part.flat;
            return ring;
        }
    }
    // Reached only if shape holds a value outside the enumerators.
    return BoxShape{};
}

}  // namespace

void AddRecipeParts(const std::vector<MeshPartRecipe>& parts, MeshGenerator& generator, ReadContext& context,
                    const std::string& pointer) {
    (void)registered;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const MeshPartRecipe& part = parts[i];
        // Checked before Add, which would only log and drop the part; here the error carries its
        // place, such as "/2/submesh" after the pointer. Later parts are still added.
        if (part.submesh < 0) {
            context.Error(pointer + "/" + std::to_string(i) + "/submesh", "a submesh index cannot be negative");
            continue;
        }
        PartPlacement placement;
        placement.position = part.position;
        placement.rotation = Quaternion::Euler(part.rotation);
        placement.scale = part.scale;
        generator.Add(ShapeOf(part), part.color, placement, part.submesh);
    }
}

}  // namespace engine
