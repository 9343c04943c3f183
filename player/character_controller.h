#pragma once
// The crocodile's controller: the one component the rest of the game talks
// to. It never moves the crocodile itself; the movement behaviours (shared
// data assets, entry 0 the runner's swerve, entry 1 free play's joystick
// walk) attach to its frame and physics-step events and move the rigid body.
// It decides which behaviour runs: none on the home screen, 0 from
// Gameplay, 1 half a second after FreePlay, and stops them all when the
// level completes or fails.
//
// It also pulls eaten things into the jaw, keeps the maximum health, owns the
// free-play health model (made afresh each time free play starts), turns
// every 15 damage into lost body segments, reacts to the crocodile's death
// and applies the power-ups and the upgrade shop's values.
//
// Once the level completes or fails nothing moves it any more: the
// behaviours stop running, so a touch cannot set the crocodile off again.
//
// Data errors are reported once and the step skipped: a behaviours array
// without its two entries, a missing jaw bone, body or rigid body.
// Damage and healing before free play (no health model yet) do nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/packages/spring_bones.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "player/animation/animation_controller.h"
#include "player/behaviours/character_behaviour.h"
#include "player/game_dev_behaviour.h"
#include "player/health/health_system.h"
#include "player/health/i_damageable.h"
#include "player/segments/skin_joint_mechanic.h"

namespace KESTRAVO::CharacterController3 {

class CharacterController : public GameDevUtils::GameDevBehaviour, public KESTRAVO::HealthSystem::IDamageable {
public:
    /// Index of the runner behaviour and of the free-play behaviour in `behaviours`.
    static constexpr int kRunner = 0;
    static constexpr int kFreePlay = 1;
    /// Damage that costs body segments.
    static constexpr std::int32_t kDamagePerSegmentLoss = 15;

    engine::Ref<engine::Collider> mainCol;
    engine::Ref<SkinJointSystem::SkinJointMechanic> skinJointMechanic;
    engine::Ref<::AnimationController> animationControllerr;
    engine::Ref<engine::SpringBoneChain> springBones;
    /// Eaten things are pulled to it and hung under it.
    engine::Ref<engine::GameObject> jawBone;
    /// Optional: plays while something is chewed.
    engine::Ref<engine::ParticleSystem> eatParticle;
    /// Optional: plays when the crocodile dies.
    engine::Ref<engine::ParticleSystem> deathParticle;
    /// Entry 0 the runner, entry 1 free play.
    std::vector<engine::Ref<CharacterBehaviour>> behaviours;
    /// The health a free-play health model starts with; changes during the level.
    std::int32_t Maxhealth = 0;

    // Feel, in seconds unless stated.
    /// From the change to FreePlay to the switch to the free-play behaviour.
    float freePlaySwitchDelay = 0.5f;
    /// From the crocodile's death to the fail clip.
    float failClipDelay = 0.3f;
    /// 0 to 1.
    float failClipVolume = 1.0f;
    /// How long a speed power-up lasts.
    float speedBoostSeconds = 5.0f;
    /// An eaten thing's flight into the jaw, then its turn once it hangs there.
    float pullDuration = 0.15f;
    float turnDuration = 0.3f;
    /// Degrees about z of a thing hanging in the jaw.
    float heldTilt = 60.0f;

    // Run-time state.
    /// None until free play starts.
    std::unique_ptr<KESTRAVO::HealthSystem::HealthSystem> healthSystem;
    std::int32_t currentBehaviour = 0;
    /// Whether RunBehaviour may switch behaviours.
    bool isControllable = false;
    /// Damage taken since the last segment loss.
    std::int32_t damageCount = 0;

    bool IsDestroyed() const override { return isDestroyed; }
    void SetIsDestroyed(bool value) override { isDestroyed = value; }

    /// Chews `item`: raises onEatStat at once, then pulls it into the jaw
    /// and hangs it there. `isAnimal` has no effect.
    void StartEating(engine::GameObject& item, bool isAnimal);
    /// Maxhealth += health; a change of zero or less that would take it to
    /// 0 or below sets it to 10.
    void AddHealth(std::int32_t health);
    /// Free-play damage: the health model takes it, and every 15 cost one
    /// body segment (two from Maxhealth 100 on); the excess is dropped.
    void Damage(std::int32_t damageAmount, const engine::Vector3& hitPoint) override;
    /// Kills the health model at once (its OnDeath only: no state change).
    void DestroyObject() override;
    /// The spring-bone chain's enabled flag.
    void EnableSpringBones(bool state);
    void DisableColider();
    /// Makes one behaviour the running one; ignored while not controllable.
    void RunBehaviour(std::int32_t behaviorIndex);
    /// Lets that behaviour move too; the running one keeps running.
    void RunAdditiveBehaviour(std::int32_t behaviorIndex);
    /// Rigid body kinematic, CanControl off everywhere (the run flags stay).
    void StopAllBehaviours();
    SkinJointSystem::SkinJointMechanic* GetSkinJointMechanic() const { return skinJointMechanic.Get(); }

    /// Of the free-play behaviour; 0 (and writes ignored) without one.
    float RotationSpeed() const;
    void SetRotationSpeed(float value);
    /// Of the runner behaviour; 0 (and writes ignored) without one.
    float DragSensitivity() const;
    void SetDragSensitivity(float value);

    void Awake() override;

private:
    static const bool registered;
    static const bool slotted;

    void EnableControll();
    void GameController_onFreePlay();
    void Win();
    void Lose();
    void UpgradeManager_onSpeedUpdate(float speed);
    void UpgradeManager_onMultiLevelUpdate(int totalLevel);
    void UpgradeManager_onSingleLevelUpdate(int level);
    void GameController_onGameplay();
    void GlobalEventSystem_onEatEnd();
    void GlobalEventSystem_onPlayerDeath();
    void GlobalEventSystem_onHealPowerup(float amount);
    void GlobalEventSystem_onSpeedPowerup(float speed);

    /// After a level's end: no behaviour runs any more (the touches alone
    /// would otherwise move the stopped crocodile again).
    void EndRunning();
    /// The behaviour at `index`; nullptr (reported) when the array has no such entry.
    CharacterBehaviour* Behaviour(std::int32_t index, const char* use) const;
    /// The second half of eating, when the item has reached the jaw.
    void HangInJaw(engine::GameObject& item);
    void Report(const std::string& text) const;

    bool isDestroyed = false;
};

}  // namespace KESTRAVO::CharacterController3
