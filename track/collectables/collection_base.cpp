/*
 * Holds what the track's pick-ups share: the take-away and the two helpers their trigger handlers
 * use to recognise the crocodile and shut its jaw. A handler asks Crocodile first and goes on only
 * with a chain. Collect then starts a tween and perhaps a timer, so its work ends well after the
 * call returns.
 */
#include "track/collectables/collection_base.h"

#include "platform/core/data_context.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tween.h"
#include "player/animation/animation_controller.h"
#include "player/segments/skin_joint_mechanic.h"
#include "presentation/sound/sound_manager.h"
#include "utilities/updaters_and_timers/function_timer.h"

const bool CollectionBase::registered = (engine::RegisterType<CollectionBase>("CollectionBase")
                                             .Base<GameBehaviour>()
                                             .Field("collider", &CollectionBase::collider)
                                             .Field("visualObject", &CollectionBase::visualObject)
                                             .Field("disableObject", &CollectionBase::disableObject)
                                             .Field("splashParticle", &CollectionBase::splashParticle)
                                             .Field("shrinkDuration", &CollectionBase::shrinkDuration)
                                             .Field("disableDelay", &CollectionBase::disableDelay)
                                             .Field("takenVolume", &CollectionBase::takenVolume),
                                         true);

void CollectionBase::Collect() {
    if (splashParticle) splashParticle->Play();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShot(sound->OrbEat, takenVolume);
    // Must come before the early return below: with the trigger off, a second contact cannot take
    // the same object again.
    if (collider) collider->SetEnabled(false);
    if (!visualObject) return;  // reported when the file was read
    // The callbacks hold a Ref and ask it again each time, because the object may be gone before
    // the tween or timer ends.
    const engine::Ref<CollectionBase> self(this);
    engine::Tween::Scale(visualObject->transform(), engine::Vector3::zero(), shrinkDuration).OnComplete([self] {
        CollectionBase* taken = self.Get();
        if (!taken || !taken->disableObject) return;
        // Started only when the shrink completes, so the delays add up: with the defaults the
        // object goes inactive 0.4 + 4.0 = 4.4 s after the touch.
        Quorvel::Timers::FunctionTimer::Create(
            [self] {
                if (CollectionBase* gone = self.Get()) gone->gameObject().SetActive(false);
            },
            taken->disableDelay);
    });
}

// Looks on the touching object itself, not on its parents.
SkinJointSystem::SkinJointMechanic* CollectionBase::Crocodile(const engine::Collider& other) {
    return other.gameObject().GetComponent<SkinJointSystem::SkinJointMechanic>();
}

void CollectionBase::CloseJaw(const SkinJointSystem::SkinJointMechanic& crocodile) {
    if (auto* jaw = crocodile.gameObject().GetComponent<AnimationController>()) jaw->ChangeJawState(JawState::Idle);
}

void CollectionBase::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (!collider) faults.push_back({"collider", "is not set; nothing can take it"});
    if (!visualObject) faults.push_back({"visualObject", "is not set; nothing shrinks when it is taken"});
}
