/*
 * Registers the sprite type, its data fields and the names of its shapes during static
 * initialization.
 */
#include "platform/ui/sprite.h"

#include "platform/core/type_registry.h"

namespace engine {

// The numbers follow the declaration order of SpriteShape and must change with it. The comma
// operator guarantees that the enum is registered before the type.
const bool Sprite::registered = (RegisterEnum<SpriteShape>({{"Panel", 0}, {"Ellipse", 1}, {"Generated", 2}}),
                                 RegisterType<Sprite>("Sprite")
                                     .Field("name", &Sprite::name)
                                     .Field("shape", &Sprite::shape)
                                     .Field("size", &Sprite::size)
                                     .Field("cornerRadius", &Sprite::cornerRadius)
                                     .Field("color", &Sprite::color)
                                     .Field("generator", &Sprite::generator),
                                 true);

}  // namespace engine
