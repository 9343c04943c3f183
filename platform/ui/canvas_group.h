#pragma once
// Settings for a whole UI subtree: its alpha (multiplied down the tree by
// nested groups), whether its controls respond, and whether its graphics
// take the pointer at all. A disabled group (or one on an inactive object)
// has no effect.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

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

    // What the groups on `object` and above it decide together. These visit
    // the enabled groups (a handful), not the hierarchy's components.
    /// Product of their alphas.
    static float InheritedAlpha(const GameObject& object);
    /// False when one of them is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    /// False when one of them does not block raycasts.
    static bool BlocksRaycasts(const GameObject& object);

    void OnEnable() override;
    void OnDisable() override;

private:
    static const bool registered;
    float alphaValue = 1.0f;
    bool interactableValue = true;
    bool blocksRaycastsValue = true;
};

}  // namespace engine
