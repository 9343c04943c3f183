#include "player/game_dev_behaviour.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player/animation/animation_controller.h"

namespace GameDevUtils {

namespace {
// Refills `cache` from `lookUp` while it is unset; a miss stays unset, so the
// next call looks again.
template <class T, class LookUp>
T* Cached(engine::Ref<T>& cache, LookUp lookUp) {
    if (T* part = cache.Get()) return part;
    cache.Reset(lookUp());
    return cache.Get();
}
}  // namespace

engine::Collider* GameDevBehaviour::Collider() {
    return Cached(collider, [this] { return gameObject().GetComponent<engine::Collider>(); });
}

engine::Rigidbody* GameDevBehaviour::Rigidbody() {
    return Cached(rigidbody, [this] { return gameObject().GetComponent<engine::Rigidbody>(); });
}

engine::Animator* GameDevBehaviour::Animator() {
    return Cached(animator, [this] { return gameObject().GetComponentInChildren<engine::Animator>(); });
}

::AnimationController* GameDevBehaviour::AnimationController() {
    return Cached(animationController, [this] { return gameObject().GetComponent<::AnimationController>(); });
}

void GameDevBehaviour::Start() { OnInit.Raise(); }

void GameDevBehaviour::Update() { OnUpdate.Raise(); }

void GameDevBehaviour::FixedUpdate() { OnPhysicsUpdate.Raise(); }

namespace {
// The caches are found at run time, never stored in data files.
const bool registered = (engine::RegisterType<GameDevBehaviour>("GameDevBehaviour"), true);
}  // namespace

}  // namespace GameDevUtils
