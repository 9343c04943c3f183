/*
 * Takes a power-up from falling to landed to picked up. OnCollisionEnter handles the landing and
 * sets isActive, which opens OnTriggerEnter; that one closes the jaw, collects, and ends in the
 * derived class's FireEvent.
 */
#include "track/power_ups/power_up_base.h"

#include "platform/core/data_context.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collision.h"
#include "player/animation/animation_controller.h"
#include "player/character_controller.h"

using KESTRAVO::CharacterController3::CharacterController;

const bool PowerUpBase::registered = (engine::RegisterType<PowerUpBase>("PowerUpBase")
                                          .Field("visual", &PowerUpBase::visual)
                                          .Field("pickParticle", &PowerUpBase::pickParticle)
                                          .Field("rigidbody", &PowerUpBase::rigidbody)
                                          .Field("collider", &PowerUpBase::collider)
                                          .Field("pickVolume", &PowerUpBase::pickVolume)
                                          .State("isActive", &PowerUpBase::isActive),
                                      true);

void PowerUpBase::OnTriggerEnter(engine::Collider& other) {
    if (!isActive) return;
    CharacterController* controller = other.gameObject().GetComponent<CharacterController>();
    if (!controller) return;
    CloseJaws(*controller);
    Collect();
    FireEvent();
}

void PowerUpBase::OnCollisionEnter(const engine::Collision& collision) {
    // Once landed, further ground contacts are ignored, so the switch to a trigger happens once.
    if (isActive || !collision.gameObject || !collision.gameObject->CompareTag(kGroundTag)) return;
    // The body has to go along with the solid collider: a trigger is not held up by the ground,
    // and a body left in place would fall through it.
    if (rigidbody) engine::Object::Destroy(rigidbody.Get());
    if (collider) collider->SetIsTrigger(true);
    isActive = true;
}

void PowerUpBase::CloseJaws(const CharacterController& controller) {
    SkinJointSystem::SkinJointMechanic* chain = controller.skinJointMechanic.Get();
    if (!chain) return;
    // The jaw's animation controller is looked for on the chain's object, not on the object that
    // touched the power-up.
    if (auto* jaw = chain->gameObject().GetComponent<AnimationController>()) jaw->ChangeJawState(JawState::Idle);
}

void PowerUpBase::Collect() {
    if (visual) visual->SetActive(false);
    // isActive stays true after the pick-up, so switching the collider off is what keeps a later
    // touch from firing the effect again.
    if (collider) collider->SetEnabled(false);
    if (pickParticle) pickParticle->Play();
}

// pickParticle is not reported, because Collect works without it.
void PowerUpBase::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (!visual) faults.push_back({"visual", "is not set; nothing hides when it is picked up"});
    if (!rigidbody) faults.push_back({"rigidbody", "is not set; a dropped power-up cannot fall"});
    if (!collider) faults.push_back({"collider", "is not set; it can neither land nor be picked up"});
}
