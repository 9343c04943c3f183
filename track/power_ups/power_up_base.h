#pragma once
// Base of the power-ups that eaten gunners drop in free play. A dropped
// power-up is thrown out of the gunner and falls under its rigid body,
// solid and inactive; when it touches an object tagged "Ground" its body
// goes, its collider becomes a trigger and it is active. Only then does the
// crocodile's touch pick it up: the jaw closes, the visual hides, the
// collider goes off, and FireEvent gives the crocodile its effect.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"

namespace KESTRAVO::CharacterController3 {
class CharacterController;
}

class PowerUpBase : public engine::Component {
public:
    static constexpr const char* kGroundTag = "Ground";

    /// Hidden when picked up.
    engine::Ref<engine::GameObject> visual;
    /// May be unset: played when picked up.
    engine::Ref<engine::ParticleSystem> pickParticle;
    /// Lets the dropped power-up fall; destroyed on landing.
    engine::Ref<engine::Rigidbody> rigidbody;
    /// Solid while falling, a trigger once landed.
    engine::Ref<engine::Collider> collider;
    /// Landed: only then can it be picked up.
    bool isActive = false;
    /// Of the sound played when it is picked up.
    float pickVolume = 1.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// The power-up's effect on the crocodile.
    virtual void FireEvent() = 0;

    /// Closes the jaw beside the controller's segment chain, when there is one.
    void CloseJaws(const KESTRAVO::CharacterController3::CharacterController& controller);
    /// Hides the visual, switches the collider off, plays the particle.
    void Collect();

    void CheckFields(std::vector<engine::FieldFault>& faults) const override;

protected:
    PowerUpBase() = default;

private:
    static const bool registered;
};
