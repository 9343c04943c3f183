#pragma once
// A component moved by separate behaviour objects instead of its own code.
// It caches its physics and animation parts and turns the engine's first
// frame, every frame and every physics step into three events that the
// behaviours subscribe to. Derived components keep these three hooks (they
// are final here) and add their own creation step.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "utilities/base/multicast.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

class AnimationController;

namespace GameDevUtils {

class GameDevBehaviour : public engine::Component {
public:
    // Each accessor answers its cache, looking the part up again while the
    // cache is unset or its part was destroyed; nullptr when there is none.
    /// On the own scene object.
    engine::Collider* Collider();
    /// On the own scene object.
    engine::Rigidbody* Rigidbody();
    /// The first animator on the own scene object or, failing that, below it.
    engine::Animator* Animator();
    /// On the own scene object.
    ::AnimationController* AnimationController();

    /// Raised once, on the component's first frame.
    Event<GameDevBehaviour> OnInit;
    /// Raised every frame.
    Event<GameDevBehaviour> OnUpdate;
    /// Raised every physics step, before the world steps.
    Event<GameDevBehaviour> OnPhysicsUpdate;

    void Start() final;
    void Update() final;
    void FixedUpdate() final;

protected:
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Animator> animator;
    engine::Ref<::AnimationController> animationController;
};

}  // namespace GameDevUtils
