#pragma once
// Base of the small things the crocodile picks up on the track (the orb and
// the poison ball): once taken, the trigger goes off and the visible body
// shrinks to nothing in 0.4 s; with `disableObject`, the object goes
// inactive 4 s after the shrink.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "utilities/base/game_behaviour.h"

class AnimationController;
namespace SkinJointSystem {
class SkinJointMechanic;
}

class CollectionBase : public GameBehaviour {
public:
    /// The trigger volume; switched off when taken.
    engine::Ref<engine::Collider> collider;
    /// The visible body, shrunk when taken.
    engine::Ref<engine::GameObject> visualObject;
    /// Deactivate the object 4 s after the shrink.
    bool disableObject = false;
    /// May be unset: played when taken.
    engine::Ref<engine::ParticleSystem> splashParticle;
    float shrinkDuration = 0.4f;  // seconds
    /// Seconds after the shrink until a `disableObject` one goes inactive.
    float disableDelay = 4.0f;
    float takenVolume = 1.0f;

    void Awake() override {}
    void OnTriggerEnter(engine::Collider& other) override = 0;
    /// The take-away: splash, sound, trigger off, shrink.
    virtual void Collect();

    void CheckFields(std::vector<engine::FieldFault>& faults) const override;

protected:
    CollectionBase() = default;
    /// The crocodile's segment chain when `other` is the crocodile's body; nullptr otherwise.
    static SkinJointSystem::SkinJointMechanic* Crocodile(const engine::Collider& other);
    /// Closes the jaw beside the crocodile's chain.
    static void CloseJaw(const SkinJointSystem::SkinJointMechanic& crocodile);

private:
    static const bool registered;
};
