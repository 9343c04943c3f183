#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace engine {

const bool CanvasGroup::registered = (RegisterType<CanvasGroup>("CanvasGroup")
                                          .Field("alpha", &CanvasGroup::alphaValue)
                                          .Field("interactable", &CanvasGroup::interactableValue)
                                          .Field("blocksRaycasts", &CanvasGroup::blocksRaycastsValue),
                                      true);

namespace {
template <class Visit>
void ForEachGroupOn(const GameObject& object, Visit visit) {
    for (auto& component : object.components())
        if (auto* group = dynamic_cast<const CanvasGroup*>(component.get()); group && group->enabled()) visit(*group);
}
}  // namespace

void CanvasGroup::SetAlpha(float value) { alphaValue = value == value ? Mathf::Clamp01(value) : 0.0f; }

float CanvasGroup::InheritedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* at = &object; at; at = at->parent())
        ForEachGroupOn(*at, [&](const CanvasGroup& group) { alpha *= group.alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    for (const GameObject* at = &object; at && allowed; at = at->parent())
        ForEachGroupOn(*at, [&](const CanvasGroup& group) { allowed = allowed && group.interactable(); });
    return allowed;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    ForEachGroupOn(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts(); });
    return blocks;
}

}  // namespace engine
