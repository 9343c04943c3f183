/*
 * Turns game-state, upgrade and scene-hub events into orders for the crocodile's movement
 * behaviours, health model and body parts. Awake subscribes the handlers and sets up the
 * behaviours with their run flags off. Gameplay then sets isControllable and starts the runner;
 * free play creates the health model and switches behaviour after a delay. RunBehaviour obeys only
 * while isControllable is set, so a level's end, which clears it, also cancels a switch still
 * waiting on its timer. Damage goes through the health model, and running out of health comes back
 * here as a hub event.
 */
#include "player/character_controller.h"

#include "economy/upgrades/upgrade_manager.h"
#include "game_flow/game_controller.h"
#include "game_flow/registry_slot.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/packages/haptics.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "player/health/scene_hub.h"
#include "presentation/sound/sound_manager.h"
#include "utilities/updaters_and_timers/function_timer.h"

namespace KESTRAVO::CharacterController3 {

namespace {
constexpr std::int32_t kHealthFloor = 10;
constexpr std::int32_t kHealthPerLevel = 10;
// Compared with Maxhealth, not with the health left: from 100 on, a loss takes two segments even
// when the model is nearly empty.
constexpr std::int32_t kDoubleLossHealth = 100;
}  // namespace

// The comma expression yields true, so the registration runs as a static initialiser. The strings
// are separate from the member names: renaming a member in code leaves its registered name as it
// was.
const bool CharacterController::registered =
    (engine::RegisterType<CharacterController>("CharacterController")
         .Base<GameDevUtils::GameDevBehaviour>()
         .Field("mainCol", &CharacterController::mainCol)
         .Field("skinJointMechanic", &CharacterController::skinJointMechanic)
         .Field("animationControllerr", &CharacterController::animationControllerr)
         .Field("springBones", &CharacterController::springBones)
         .Field("jawBone", &CharacterController::jawBone)
         .Field("eatParticle", &CharacterController::eatParticle)
         .Field("deathParticle", &CharacterController::deathParticle)
         .Field("behaviours", &CharacterController::behaviours)
         .Field("Maxhealth", &CharacterController::Maxhealth)
         .Field("freePlaySwitchDelay", &CharacterController::freePlaySwitchDelay)
         .Field("failClipDelay", &CharacterController::failClipDelay)
         .Field("failClipVolume", &CharacterController::failClipVolume)
         .Field("speedBoostSeconds", &CharacterController::speedBoostSeconds)
         .Field("pullDuration", &CharacterController::pullDuration)
         .Field("turnDuration", &CharacterController::turnDuration)
         .Field("heldTilt", &CharacterController::heldTilt)
         .State("currentBehaviour", &CharacterController::currentBehaviour)
         .State("isControllable", &CharacterController::isControllable)
         .State("damageCount", &CharacterController::damageCount)
         .Method("DestroyObject", &CharacterController::DestroyObject)
         .Method("DisableColider", &CharacterController::DisableColider)
         .Method("StopAllBehaviours", &CharacterController::StopAllBehaviours),
     true);

// Gates, hurdles, animals and pickups find the crocodile through the registry.
const bool CharacterController::slotted = RefrenceManager::AddSlot<CharacterController>("characterController");

void CharacterController::Awake() {
    GameController::onGameplay.Subscribe(*this, &CharacterController::EnableControll);
    GameController::onFreePlay.Subscribe(*this, &CharacterController::GameController_onFreePlay);
    GameController::onLevelComplete.Subscribe(*this, &CharacterController::Win);
    GameController::onLevelFail.Subscribe(*this, &CharacterController::Lose);
    UpgradeManager::onSpeedUpdate.Subscribe(*this, &CharacterController::UpgradeManager_onSpeedUpdate);
    UpgradeManager::onMultiLevelUpdate.Subscribe(*this, &CharacterController::UpgradeManager_onMultiLevelUpdate);
    UpgradeManager::onSingleLevelUpdate.Subscribe(*this, &CharacterController::UpgradeManager_onSingleLevelUpdate);
    GameController::onGameplay.Subscribe(*this, &CharacterController::GameController_onGameplay);
    // The hub is looked up once for these four subscriptions, whereas StartEating looks it up
    // again on each call.
    if (GlobalEventSystem* hub = SceneHub()) {
        hub->onEatEnd.Subscribe(*this, &CharacterController::GlobalEventSystem_onEatEnd);
        hub->onPlayerDeath.Subscribe(*this, &CharacterController::GlobalEventSystem_onPlayerDeath);
        hub->onHealPowerup.Subscribe(*this, &CharacterController::GlobalEventSystem_onHealPowerup);
        hub->onSpeedPowerup.Subscribe(*this, &CharacterController::GlobalEventSystem_onSpeedPowerup);
    } else {
        Report("no event hub in the scene (RefrenceManager.globalEventSystem); eating, death and power-ups go unheard");
    }
    if (behaviours.size() < 2)
        Report("needs the runner and the free-play behaviour in 'behaviours', has " +
               std::to_string(behaviours.size()));
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        CharacterBehaviour* behaviour = behaviours[i].Get();
        if (!behaviour) {
            Report("behaviours[" + std::to_string(i) + "] is not set");
            continue;
        }
        // Set up now but left with the run flag off, so the behaviour stays idle until
        // RunBehaviour picks it.
        behaviour->Init(this);
        behaviour->SetRunBehaviour(false);
    }
}

// The text in `use` ends the error sentence, as in "no behaviour at index 1 to boost". An index
// outside the array and an unset entry both give nullptr, so callers need just one check.
CharacterBehaviour* CharacterController::Behaviour(std::int32_t index, const char* use) const {
    if (index >= 0 && static_cast<std::size_t>(index) < behaviours.size())
        if (CharacterBehaviour* behaviour = behaviours[static_cast<std::size_t>(index)].Get()) return behaviour;
    Report(std::string("no behaviour at index ") + std::to_string(index) + " to " + use);
    return nullptr;
}

void CharacterController::RunBehaviour(std::int32_t behaviorIndex) {
    if (!isControllable) return;
    // Looked up before the old behaviour is stopped, so a bad index leaves the current one
    // running.
    CharacterBehaviour* next = Behaviour(behaviorIndex, "run");
    if (!next) return;
    // Stopping must come before starting because both can be the same object: the first run asks
    // for entry 0 while currentBehaviour is already 0, and the reverse order would leave it
    // switched off.
    if (CharacterBehaviour* running = Behaviour(currentBehaviour, "stop")) {
        running->SetRunBehaviour(false);
        running->SetCanControl(false);
    }
    currentBehaviour = behaviorIndex;
    next->SetRunBehaviour(true);
    next->SetCanControl(true);
}

// Leaves currentBehaviour alone, so a later RunBehaviour does not switch this one off unless it is
// also the current one; StopAllBehaviours does.
void CharacterController::RunAdditiveBehaviour(std::int32_t behaviorIndex) {
    if (CharacterBehaviour* behaviour = Behaviour(behaviorIndex, "run alongside")) behaviour->SetCanControl(true);
}

void CharacterController::StopAllBehaviours() {
    if (engine::Rigidbody* body = Rigidbody())
        body->SetIsKinematic(true);
    else
        Report("no Rigidbody on the crocodile to stop");
    // Only CanControl is cleared here, which is why Win and Lose call EndRunning afterwards.
    for (auto& behaviour : behaviours)
        if (behaviour) behaviour->SetCanControl(false);
}

void CharacterController::EnableControll() {
    // Must be set before the call below, which returns at once while it is false.
    isControllable = true;
    RunBehaviour(kRunner);
}

void CharacterController::GameController_onGameplay() {
    if (CharacterBehaviour* runner = Behaviour(kRunner, "enable")) runner->EnableControlls();
}

void CharacterController::GameController_onFreePlay() {
    // The timer may outlast the controller, so it holds a Ref and checks it on firing instead of
    // capturing `this`.
    const engine::Ref<CharacterController> self(this);
    Quorvel::Timers::FunctionTimer::Create(
        [self] {
            if (CharacterController* controller = self.Get()) controller->RunBehaviour(kFreePlay);
        },
        freePlaySwitchDelay);
    // Created at once, not after the delay, so damage already counts while the switch is pending.
    // The model copies Maxhealth: later upgrades or AddHealth calls change neither its health nor
    // its total. Entering free play again replaces the model with a full one.
    healthSystem = std::make_unique<KESTRAVO::HealthSystem::HealthSystem>(Maxhealth);
}

void CharacterController::Win() {
    isControllable = false;
    StopAllBehaviours();
    EndRunning();
}

void CharacterController::Lose() {
    // Cleared first, so a free-play switch still pending when the level fails finds RunBehaviour
    // closed.
    isControllable = false;
    if (animationControllerr) animationControllerr->ChangeJawState(JawState::Idle);
    if (eatParticle) eatParticle->Stop();
    StopAllBehaviours();
    EndRunning();
}

void CharacterController::EndRunning() {
    // A touch switches CanControl on again by itself; without the run flag
    // it moves nothing, so a finished or failed crocodile stays where it is.
    for (auto& behaviour : behaviours)
        if (behaviour) behaviour->SetRunBehaviour(false);
}

void CharacterController::UpgradeManager_onSpeedUpdate(float speed) {
    if (CharacterBehaviour* runner = Behaviour(kRunner, "take the walking speed")) runner->SetWalkSpeed(speed);
}

void CharacterController::UpgradeManager_onMultiLevelUpdate(int totalLevel) {
    // At total level 4 this adds 10 × 4 - 10 = 30, ten for each level above the first. The guard
    // matters at level 0, where the sum would take 10 away.
    if (totalLevel >= 2) Maxhealth += kHealthPerLevel * totalLevel - kHealthPerLevel;
}

void CharacterController::UpgradeManager_onSingleLevelUpdate(int) { Maxhealth += kHealthPerLevel; }

void CharacterController::GlobalEventSystem_onEatEnd() {
    if (eatParticle) eatParticle->Stop();
}

void CharacterController::GlobalEventSystem_onPlayerDeath() {
    if (springBones) springBones->gameObject().SetActive(false);
    if (engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    Quorvel::Timers::FunctionTimer::Create(
        [volume = failClipVolume] {
            if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayMainSounds(sound->failClip, volume);
        },
        failClipDelay);
    if (deathParticle) deathParticle->Play();
}

void CharacterController::GlobalEventSystem_onHealPowerup(float amount) {
    if (healthSystem) healthSystem->HealDamage(amount);
}

void CharacterController::GlobalEventSystem_onSpeedPowerup(float speed) {
    // Sent to free play whichever behaviour is running, since the runner's Boost is empty.
    if (CharacterBehaviour* freePlay = Behaviour(kFreePlay, "boost")) freePlay->Boost(speedBoostSeconds, speed);
}

void CharacterController::AddHealth(std::int32_t health) {
    const std::int32_t changed = Maxhealth + health;
    // With Maxhealth 20, a change of -30 gives -10 and is stored as 10, while -15 gives 5 and
    // stays 5: the floor replaces only results of 0 or below.
    Maxhealth = (health <= 0 && changed <= 0) ? kHealthFloor : changed;
}

void CharacterController::Damage(std::int32_t damageAmount, const engine::Vector3& hitPoint) {
    if (!healthSystem) return;  // damage belongs to free play
    healthSystem->TakeDamage(damageAmount, hitPoint);
    // Hits of 10 and 12 bring the count to 22: the first returns below, the second costs a segment
    // and the 7 above 15 are lost. A single hit of 40 also counts as one loss, not two.
    damageCount += damageAmount;
    if (damageCount < kDamagePerSegmentLoss) return;
    engine::Haptics::Peek();
    // Reset before the mechanic is checked, so a missing one is reported once per 15 damage rather
    // than on every later hit.
    damageCount = 0;
    if (!skinJointMechanic) {
        Report("no skinJointMechanic to take a segment from");
        return;
    }
    skinJointMechanic->RemoveSkinPart();
    if (Maxhealth >= kDoubleLossHealth) skinJointMechanic->RemoveSkinPart();
}

void CharacterController::DestroyObject() {
    // Before free play there is no model and nothing happens. Death raises no hub event, so the
    // death handler above does not run on this path.
    if (healthSystem && healthSystem->isAlive()) healthSystem->Death();
}

void CharacterController::EnableSpringBones(bool state) {
    if (springBones) springBones->SetEnabled(state);
}

void CharacterController::DisableColider() {
    if (mainCol) mainCol->SetEnabled(false);
}

// Goes through the reporting lookup, so every read without a free-play entry logs an error as well
// as giving 0.
float CharacterController::RotationSpeed() const {
    CharacterBehaviour* freePlay = Behaviour(kFreePlay, "read the turning rate");
    return freePlay ? freePlay->RotationSpeed() : 0.0f;
}

void CharacterController::SetRotationSpeed(float value) {
    if (CharacterBehaviour* freePlay = Behaviour(kFreePlay, "take the turning rate")) freePlay->SetRotationSpeed(value);
}

float CharacterController::DragSensitivity() const {
    CharacterBehaviour* runner = Behaviour(kRunner, "read the drag sensitivity");
    return runner ? runner->DragSensitivity() : 0.0f;
}

void CharacterController::SetDragSensitivity(float value) {
    if (CharacterBehaviour* runner = Behaviour(kRunner, "take the drag sensitivity")) runner->SetDragSensitivity(value);
}

void CharacterController::StartEating(engine::GameObject& item, bool) {
    if (GlobalEventSystem* hub = SceneHub()) hub->StartEating();
    if (animationControllerr) animationControllerr->ChangeJawState(JawState::Chew);
    // Checked after the hub and the jaw have been told, so without a bone the chewing still starts
    // but the item stays where it is.
    if (!jawBone) {
        Report("no jawBone to pull '" + item.name() + "' into");
        return;
    }
    const engine::Ref<CharacterController> self(this);
    const engine::Ref<engine::GameObject> eaten(&item);
    // The bone's position is read once, at the start, so the item flies to where the jaw was then.
    // Both objects are held as Refs because either may be destroyed during the flight, in which
    // case nothing is hung.
    engine::Tween::Move(item.transform(), jawBone->transform().position(), pullDuration).OnComplete([self, eaten] {
        CharacterController* controller = self.Get();
        engine::GameObject* target = eaten.Get();
        if (controller && target) controller->HangInJaw(*target);
    });
}

void CharacterController::HangInJaw(engine::GameObject& item) {
    if (!jawBone) return;  // the jaw went while the item flew
    engine::Transform& place = item.transform();
    place.SetParent(&jawBone->transform(), true);
    if (eatParticle) eatParticle->Play();
    // The y angle takes the rotation's y component as it stands, as the game always has.
    engine::Tween::RotateLocal(place, engine::Vector3(0.0f, place.localRotation().y, heldTilt), turnDuration);
    // Puts the item exactly on the bone, making up for whatever distance the jaw moved during the
    // flight.
    place.SetLocalPosition(engine::Vector3::zero());
}

void CharacterController::Report(const std::string& text) const {
    engine::Log::Error("CharacterController on '" + gameObject().Path() + "': " + text);
}

}  // namespace KESTRAVO::CharacterController3
