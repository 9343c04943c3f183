/*
 * Registers Rigidbody2D by name during static initialization, without data fields.
 */
#include "platform/ui/rigidbody_2d.h"

#include "platform/core/type_registry.h"

namespace engine {

const bool Rigidbody2D::registered = (RegisterType<Rigidbody2D>("Rigidbody2D"), true);

}  // namespace engine
