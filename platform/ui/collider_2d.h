#pragma once
// Base of the 2D trigger volumes on UI rectangles. Two colliders meet when
// their shapes overlap in the x-y plane of world space (screen pixels for
// screen-space canvases), at least one of them is a trigger and at least one
// has a Rigidbody2D (on its object or above), not the same one. The UI
// system compares the meeting pairs at every physics step and calls
// OnTriggerEnter2D / OnTriggerExit2D on the enabled components of both
// objects. A collider that is disabled, deactivated or destroyed while it
// meets others leaves them at once: the objects that are not being
// destroyed get OnTriggerExit2D.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value) { trigger = value; }
    /// The Rigidbody2D on this object or the nearest one above; nullptr when none.
    Rigidbody2D* attachedRigidbody() const;

    /// The shape's corners in world x-y, counter-clockwise from bottom-left.
    virtual void GetWorldQuad(Vector2 (&corners)[4]) const = 0;

    /// Enabled colliders on active objects, in the order they were enabled.
    static const std::vector<Ref<Collider2D>>& EnabledColliders();

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;

private:
    static const bool registered;
    bool trigger = false;
};

}  // namespace engine
