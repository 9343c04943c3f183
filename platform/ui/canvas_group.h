#pragma once
// Settings for a whole UI subtree: its alpha (multiplied down the tree by
// nested groups), whether its controls respond, and whether its graphics
// take the pointer at all. A disabled group has no effect.
#include "platform/core/component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
public:
    float alpha() const { return alphaValue; }
    /// Clamped to 0..1. Alpha 0 hides but still blocks the pointer.
    void SetAlpha(float value);
    bool interactable() const { return interactableValue; }
    void SetInteractable(bool value) { interactableValue = value; }
    bool blocksRaycasts() const { return blocksRaycastsValue; }
    void SetBlocksRaycasts(bool value) { blocksRaycastsValue = value; }

    /// Product of the alphas of the enabled groups on `object` and above it.
    static float InheritedAlpha(const GameObject& object);
    /// False when an enabled group on `object` or above it is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    /// False when an enabled group on `object` itself does not block raycasts.
    static bool BlocksRaycastsAt(const GameObject& object);

private:
    static const bool registered;
    float alphaValue = 1.0f;
    bool interactableValue = true;
    bool blocksRaycastsValue = true;
};

}  // namespace engine
