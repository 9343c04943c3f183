/*
 * Keeps the enabled groups in one list and answers, for a given object, what the groups on it and
 * above it decide together. OnEnable and OnDisable maintain the list, and the three static queries
 * walk it through ForEachGroupOver. Each query starts from the value that changes nothing (1 or
 * true), so an object under no enabled group is opaque, interactive and blocks the pointer.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace engine {

const bool CanvasGroup::registered = (RegisterType<CanvasGroup>("CanvasGroup")
                                          .Field("alpha", &CanvasGroup::alphaValue)
                                          .Field("interactable", &CanvasGroup::interactableValue)
                                          .Field("blocksRaycasts", &CanvasGroup::blocksRaycastsValue),
                                      true);

namespace {
std::vector<Ref<CanvasGroup>>& Enabled() {
    static std::vector<Ref<CanvasGroup>> list;
    return list;
}

/// Calls `visit` for each enabled group on `object` or above it.
template <class Visit>
void ForEachGroupOver(const GameObject& object, Visit visit) {
    for (const Ref<CanvasGroup>& ref : Enabled())
        if (const CanvasGroup* group = ref.Get())
            if (object.transform().IsChildOf(group->transform())) visit(*group);
}
}  // namespace

// NaN is the only value unequal to itself; it becomes 0 here so that it cannot spread through the
// product in InheritedAlpha.
void CanvasGroup::SetAlpha(float value) { alphaValue = value == value ? Mathf::Clamp01(value) : 0.0f; }

void CanvasGroup::OnEnable() { Enabled().push_back(Ref<CanvasGroup>(this)); }

void CanvasGroup::OnDisable() {
    auto& list = Enabled();
    // References whose group is gone are dropped along with this one.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<CanvasGroup>& ref) { return !ref || ref.Get() == this; }),
               list.end());
}

float CanvasGroup::InheritedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Groups of 0.5 and 0.4 above an object give 0.2, whatever their order in the list.
    ForEachGroupOver(object, [&](const CanvasGroup& group) { alpha *= group.alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroupOver(object, [&](const CanvasGroup& group) { allowed = allowed && group.interactable(); });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroupOver(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts(); });
    return blocks;
}

}  // namespace engine
