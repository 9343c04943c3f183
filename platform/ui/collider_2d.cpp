/*
 * Keeps the enabled colliders in a list, in the order they were enabled, and tells the current UI
 * system when one drops out so that its contacts can end.
 */
#include "platform/ui/collider_2d.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/rigidbody_2d.h"
#include "platform/ui/ui_system.h"

namespace engine {

const bool Collider2D::registered =
    (RegisterType<Collider2D>("Collider2D").Field("isTrigger", &Collider2D::trigger), true);

namespace {
std::vector<Ref<Collider2D>>& Enabled() {
    static std::vector<Ref<Collider2D>> list;
    return list;
}
}  // namespace

const std::vector<Ref<Collider2D>>& Collider2D::EnabledColliders() { return Enabled(); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

void Collider2D::OnEnable() { Enabled().push_back(Ref<Collider2D>(this)); }

void Collider2D::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Collider2D>& ref) { return !ref || ref.Get() == this; }),
               list.end());
    // The collider is already off the list here, so code that walks EnabledColliders() from this
    // call no longer meets it. Without a current UI system there is nobody to tell.
    if (UISystem* system = UISystem::Current()) system->ColliderLeaving(*this);
}

}  // namespace engine
