/*
 * Supplies the hit steps the obstacles share: recognise the crocodile, play feedback, take a
 * level, shove it and restore what the hit switched off. The shove and the collider pause outlive
 * the collision callback and end in a tween or timer callback. Those callbacks hold Refs and test
 * them before use, since the crocodile or the hurdle may be gone by then. A shove only turns the
 * spring bones on, so its caller has to turn them off first.
 */
#include "track/hurdles/hurdle_base.h"

#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/packages/haptics.h"
#include "platform/tween/tween.h"
#include "player/character_controller.h"
#include "presentation/sound/sound_manager.h"
#include "utilities/updaters_and_timers/function_timer.h"

namespace {
constexpr float kHitClipVolume = 0.5f;

/// Spring bones on again once the shove is over, then the hurdle's own step.
engine::Tween::Callback AfterShove(HurdleBase::Controller& controller, std::function<void()> then) {
    // `then` runs whether or not the crocodile still exists, so a hurdle's own clean-up does not
    // hang on it. The test for an empty `then` is needed because calling an empty std::function
    // throws.
    return [crocodile = engine::Ref<HurdleBase::Controller>(&controller), then = std::move(then)] {
        if (HurdleBase::Controller* live = crocodile.Get()) live->EnableSpringBones(true);
        if (then) then();
    };
}
}  // namespace

const bool HurdleBase::registered = (engine::RegisterType<HurdleBase>("HurdleBase")
                                         .Base<GameBehaviour>()
                                         .Field("collider", &HurdleBase::collider)
                                         .Field("splashParticle", &HurdleBase::splashParticle),
                                     true);

HurdleBase::Controller* HurdleBase::CrocodileOf(const engine::Collision& collision) {
    return collision.gameObject ? collision.gameObject->GetComponent<Controller>() : nullptr;
}

void HurdleBase::OnCollisionEnter(const engine::Collision& collision) {
    if (Controller* crocodile = CrocodileOf(collision)) Bump(collision, *crocodile, kKnockBack);
}

void HurdleBase::Bump(const engine::Collision& collision, Controller& crocodile, float distance) {
    if (splashParticle) PlayParticleOnHit(collision);
    crocodile.EnableSpringBones(false);
    LoseLevel(crocodile);
    KnockBack(crocodile, distance);
}

void HurdleBase::PlayParticleOnHit(const engine::Collision& collision) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShot(sound->hitClip, kHitClipVolume);
    // A collision without contacts has no point to move to, so the effect then plays at its
    // present place.
    if (collision.contactCount() > 0) {
        const engine::ContactPoint& contact = collision.GetContact(0);
        engine::Transform& effect = splashParticle->transform();
        effect.SetPosition(contact.point);
        effect.SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), contact.normal));
    }
    splashParticle->Play();
    engine::Haptics::Nope();
}

void HurdleBase::DisableCollider(bool state) {
    if (collider) collider->SetEnabled(state);
}

void HurdleBase::PauseCollider(float seconds) {
    DisableCollider(false);
    Quorvel::Timers::FunctionTimer::Create(
        [self = engine::Ref<HurdleBase>(this)] {
            if (HurdleBase* hurdle = self.Get()) hurdle->DisableCollider(true);
        },
        seconds);
}

void HurdleBase::LoseLevel(Controller& controller) {
    // Without a segment mechanic there is no level counter to reach, and the hit costs no level.
    if (SkinJointSystem::SkinJointMechanic* body = controller.GetSkinJointMechanic()) body->UpdateLevelCounter(-1);
}

void HurdleBase::KnockBack(Controller& controller, float distance, std::function<void()> then) {
    engine::Transform& place = controller.transform();
    // The target is fixed from the position at the hit: from z = 20 a distance of 8 aims at z =
    // 12.
    engine::Tween::MoveZ(place, place.position().z - distance, kShoveSeconds)
        .OnComplete(AfterShove(controller, std::move(then)));
}

void HurdleBase::PushSideways(Controller& controller, float x, std::function<void()> then) {
    engine::Tween::MoveX(controller.transform(), x, kShoveSeconds).OnComplete(AfterShove(controller, std::move(then)));
}
