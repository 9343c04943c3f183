#pragma once
// Marks the object whose 2D colliders move (the bonus needle): triggers only
// fire for pairs where at least one side has a body. The body's object and
// its children move it; it has no physics of its own.
#include "platform/core/component.h"

namespace engine {

class Rigidbody2D final : public Component {
private:
    static const bool registered;
};

}  // namespace engine
