/*
 * Runs a level gate from its look to its collapse. Awake shows the side and number chosen by the
 * scene data; PassThrough then handles the first crocodile controller that enters, changing
 * segments, health and level before it folds the gate away. The segments and health come from a
 * table keyed by levelFactor, while the level changes by the factor itself. The Enable methods are
 * shared by set-up and collapse, and isCollapsed keeps the gate to a single use.
 */
#include "track/gates/gate_base.h"

#include <string>

#include "platform/core/data_context.h"
#include "platform/core/type_registry.h"
#include "platform/core/transform.h"
#include "platform/packages/haptics.h"
#include "platform/tween/tween.h"
#include "player/character_controller.h"
#include "player/segments/skin_joint_mechanic.h"
#include "presentation/sound/sound_manager.h"
#include "game_flow/refrence_manager.h"

namespace {
constexpr float kCollapseSeconds = 0.3f;
constexpr float kGateClipVolume = 1.0f;

/// The scene's crocodile controller, from the registry; nullptr when none.
KESTRAVO::CharacterController3::CharacterController* SceneController() {
    RefrenceManager* registry = RefrenceManager::instance.Get();
    return registry ? registry->Slot<KESTRAVO::CharacterController3::CharacterController>().Get() : nullptr;
}

// Lets the scene leave out any part of the gate's look: an unset object is skipped.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

const bool GateBase::registered = (engine::RegisterType<GateBase>("GateBase")
                                       .Base<GameBehaviour>()
                                       .Field("Addition", &GateBase::Addition)
                                       .Field("Subtraction", &GateBase::Subtraction)
                                       .Field("minusSign", &GateBase::minusSign)
                                       .Field("Redparticle", &GateBase::Redparticle)
                                       .Field("subtrationGateVisual", &GateBase::subtrationGateVisual)
                                       .Field("plusSign", &GateBase::plusSign)
                                       .Field("BlueParticle", &GateBase::BlueParticle)
                                       .Field("additionGateVisual", &GateBase::additionGateVisual)
                                       .Field("collider", &GateBase::collider)
                                       .Field("numberText", &GateBase::numberText)
                                       .Field("levelFactor", &GateBase::levelFactor)
                                       .State("isCollapsed", &GateBase::isCollapsed),
                                   true);

// Gives the segments and health that go with a factor. A factor outside the list, such as 15, gets
// the default effect, which the callers recognise by its zero segments.
GateEffect GateEffectOf(std::int32_t levelFactor) {
    switch (levelFactor) {
        case 5: return {1, 10};
        case 10: return {2, 20};
        case 20: return {2, 20};
        case 30: return {3, 30};
        case 40: return {4, 40};
        case 50: return {5, 50};
        default: return {};
    }
}

void GateBase::Awake() {
    SwitchGate();
    SetSprite(levelFactor);
}

void GateBase::SetSprite(std::int32_t level) {
    if (numberText) numberText->SetText(std::to_string(level));
}

// Sets the look from the flags. With neither flag set, the objects keep the state the scene gave
// them.
void GateBase::SwitchGate() {
    if (Addition) {
        EnableGateVisual(true, false);
        EnableSign(true, false);
        EnableParticles(true, false);
    }
    // Not an else: if both flags are set, this block runs last and the subtraction look stays.
    if (Subtraction) {
        EnableGateVisual(false, true);
        EnableSign(false, true);
        EnableParticles(false, true);
    }
}

void GateBase::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (levelFactor <= 0)
        faults.push_back({"levelFactor", "is " + std::to_string(levelFactor) + "; a gate's factor is 1 or more"});
    if (Addition && Subtraction)
        faults.push_back({"Subtraction", "is set with Addition; a gate adds or subtracts, not both"});
    if (!numberText) faults.push_back({"numberText", "is not set; the gate's factor cannot be shown"});
}

// Repeats the CheckFields tests at the moment of passing, so one fault is enough to cancel the
// gate's effect, even a missing numberText.
bool GateBase::DataWorks() const {
    std::vector<engine::FieldFault> faults;
    CheckFields(faults);
    return faults.empty();
}

void GateBase::PassThrough(engine::Collider& other) {
    if (isCollapsed) return;
    auto* controller = other.gameObject().GetComponent<KESTRAVO::CharacterController3::CharacterController>();
    if (!controller) return;
    // Set before anything else happens and whether or not the data works, so another entry during
    // the collapse cannot count the gate again.
    isCollapsed = true;
    SkinJointSystem::SkinJointMechanic* body = controller->GetSkinJointMechanic();
    if (body && DataWorks()) {
        SoundManager* sound = SoundManager::instance.Get();
        if (Addition) {
            // Parts and health go first, the level after them; the level changes even when the
            // factor has no table entry and no part is added.
            CheckForPartsAddition(*body);
            engine::Haptics::Peek();
            body->UpdateLevelCounter(levelFactor);
            if (sound) sound->PlayOneShot(sound->RightGateClip, kGateClipVolume);
        } else if (Subtraction) {
            CheckForPartsRemove(*body);
            // The same factor with its sign turned: a subtraction gate of 20 sends -20.
            body->UpdateLevelCounter(-levelFactor);
            if (sound) sound->PlayOneShot(sound->WrongGateClip, kGateClipVolume);
            engine::Haptics::Nope();
        }
    }
    // Reached with faulty data or no chain too; the gate then folds up without sound, haptics or
    // any change to the crocodile.
    DisableGate();
}

// Adds the table's segments one call at a time, then the health once. A factor of 30 makes three
// AddPart calls and adds 30 health.
void GateBase::CheckForPartsAddition(SkinJointSystem::SkinJointMechanic& skinJointMechanic) {
    const GateEffect effect = GateEffectOf(levelFactor);
    if (effect.segments == 0) return;
    for (int i = 0; i < effect.segments; ++i) skinJointMechanic.AddPart();
    // This controller comes from the scene registry, not from the collider that entered; without
    // one the segments are still added.
    if (auto* controller = SceneController()) controller->AddHealth(effect.health);
}

// The reverse of the addition: a factor of 30 asks for three removals and sends -30 health. The
// health loss follows the table and does not depend on how many segments the chain really gave up.
void GateBase::CheckForPartsRemove(SkinJointSystem::SkinJointMechanic& skinJointMechanic) {
    const GateEffect effect = GateEffectOf(levelFactor);
    if (effect.segments == 0) return;
    for (int i = 0; i < effect.segments; ++i) skinJointMechanic.RemoveSkinPart();
    if (auto* controller = SceneController()) controller->AddHealth(-effect.health);
}

// Hides particles, signs and number at once, and leaves the gate visuals active so that their
// collapse can be seen.
void GateBase::DisableGate() {
    EnableParticles(false, false);
    EnableSign(false, false);
    ScaleGate();
    if (numberText) numberText->gameObject().SetActive(false);
}

// Blue belongs to plus and red to minus; false for both hides the pair, as the collapse does.
void GateBase::EnableParticles(bool plus, bool minus) {
    SetShown(BlueParticle, plus);
    SetShown(Redparticle, minus);
}

void GateBase::EnableSign(bool plus, bool minus) {
    SetShown(plusSign, plus);
    SetShown(minusSign, minus);
}

void GateBase::EnableGateVisual(bool plus, bool minus) {
    SetShown(additionGateVisual, plus);
    SetShown(subtrationGateVisual, minus);
}

// Flattens both visuals to zero height over 0.3 s without asking which one is shown. Their objects
// stay active afterwards.
void GateBase::ScaleGate() {
    // The list holds pointers, so the loop works on the members themselves without copying a Ref.
    for (const auto* visual : {&additionGateVisual, &subtrationGateVisual})
        if (*visual) engine::Tween::ScaleY((*visual)->transform(), 0.0f, kCollapseSeconds);
}
