#pragma once
// A solid obstacle on the runner track. When the crocodile runs into it (a
// solid contact of an object carrying its CharacterController; anything else
// is ignored) it costs one level and, by kind, knocks the crocodile back
// along the track, pushes it aside or cuts off a segment. HurdleBase itself
// is the plain hurdle: hit feedback, level -1, knocked back 8 units; its
// collider stays on. Fense, Saw and Thum give their own reactions.
//
// Knock-backs and pushes tween the crocodile's object along world z or x
// over 0.3 s; its spring bones are off meanwhile and come on again at the
// end. A level that reaches 0 fails the level through the level counter;
// the hurdle still finishes its own steps.
#include <functional>

#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/render/particle_system.h"
#include "utilities/base/game_behaviour.h"

namespace KESTRAVO::CharacterController3 {
class CharacterController;
}

class HurdleBase : public GameBehaviour {
public:
    using Controller = KESTRAVO::CharacterController3::CharacterController;

    /// Seconds a knock-back or push takes.
    static constexpr float kShoveSeconds = 0.3f;
    /// How far the plain hurdle and a front fence knock the crocodile back.
    static constexpr float kKnockBack = 8.0f;

    /// The hurdle's own collider, switched off for a while after some hits; may be unset.
    engine::Ref<engine::Collider> collider;
    /// The hit effect; the hit sound and haptic pulse come with it. May be unset.
    engine::Ref<engine::ParticleSystem> splashParticle;

    void Awake() override {}
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// The hit sound, the effect moved to the first contact and turned from
    /// world up onto its normal, a nope pulse. Called only with splashParticle set.
    virtual void PlayParticleOnHit(const engine::Collision& collision);

protected:
    /// The crocodile's controller on the colliding object; nullptr for anything else.
    static Controller* CrocodileOf(const engine::Collision& collision);
    /// Despite the name: `state` is the collider's new enabled flag.
    void DisableCollider(bool state);
    /// Off now, on again `seconds` later.
    void PauseCollider(float seconds);
    /// The crocodile's level -1.
    static void LoseLevel(Controller& controller);
    /// The plain hurdle's hit: feedback (with splashParticle set), spring
    /// bones off, level -1, knocked back by `distance`.
    void Bump(const engine::Collision& collision, Controller& crocodile, float distance);
    /// Back along world z by `distance`; then the spring bones come on and `then` runs.
    static void KnockBack(Controller& controller, float distance, std::function<void()> then = {});
    /// Along world x to `x`; then the spring bones come on and `then` runs.
    static void PushSideways(Controller& controller, float x, std::function<void()> then = {});

    static const bool registered;
};
