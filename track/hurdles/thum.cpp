/*
 * Adds a collider pause to the plain hurdle's hit; the 3 s pause outlasts the 0.3 s shove, so the
 * thumper is still soft when the shove ends.
 */
#include "track/hurdles/thum.h"

#include "platform/core/type_registry.h"

namespace {
constexpr float kThumpKnockBack = 6.0f;
constexpr float kColliderPause = 3.0f;
}  // namespace

const bool Thum::registered = (engine::RegisterType<Thum>("Thum").Base<HurdleBase>(), true);

void Thum::OnCollisionEnter(const engine::Collision& collision) {
    Controller* crocodile = CrocodileOf(collision);
    if (!crocodile) return;
    Bump(collision, *crocodile, kThumpKnockBack);
    PauseCollider(kColliderPause);
}
