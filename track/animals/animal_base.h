#pragma once
// Base of the twelve species: an animal on the runner track with a level,
// shown on its sign. The crocodile eats it when the animal's level is not
// above its own and no eating is in progress; otherwise the touch bumps the
// crocodile 8 units back along the track.
//
// Two contacts drive it: the crocodile's jaw trigger (ObjectTrigger) asks
// CanEat on approach (outline and sign turn green or red, an eatable animal
// shows its species' emotion) and NullEffect when the jaw moves away; the
// crocodile's body entering the animal's own trigger decides eat or bump.
// Every level notice of the crocodile re-evaluates the animal.
//
// Eating: the trigger and the sign go off, the body shrinks to nothing over
// `eatTime` while the crocodile holds it in its jaw; then 5 to 14 coins, and
// (unless the level failed meanwhile) the eat-end notice, the crocodile's
// level + `animalLevel`, maximum health + 10 (level 1) or level + 10, and one
// body segment. From the eat-start notice of any eating until its eat end,
// every animal is locked and bumps the crocodile.
//
// The references are set in the template; a missing one is reported when the
// file is read (as is a level below 1) and its step is skipped here.
#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/packages/outline.h"
#include "platform/physics/collider.h"
#include "player/segments/skin_joint_mechanic.h"
#include "track/animals/animal_emotion.h"
#include "track/animals/animal_emotion_controller.h"
#include "track/animals/animal_level_canvas.h"
#include "track/animals/i_eatable.h"
#include "track/animals/i_effectable.h"
#include "utilities/base/game_behaviour.h"

namespace KESTRAVO::CharacterController3 {
class CharacterController;
}

class AnimalBase : public GameBehaviour, public IEatable, public IEffectable {
public:
    /// The animal's own trigger volume; switched off when it is eaten.
    engine::Ref<engine::Collider> collider;
    engine::Ref<AnimalEmotionController> emotionController;
    /// Looked up among the animal's objects on first use when unset.
    engine::Ref<engine::Outline> outLine;
    engine::Ref<AnimalLevelCanvas> levelCanvas;
    /// Deactivate the animal's object once it is eaten.
    bool disableObject = false;
    /// The visible body, shrunk to nothing while it is eaten.
    engine::Ref<engine::GameObject> visualObject;
    /// Seconds of the shrink; the upgrade shop's eat time replaces it.
    float eatTime = 2.0f;
    std::int32_t animalLevel = 1;
    /// At creation, switch the animator into its random idle.
    bool playRandomIdle = false;
    /// The eating crocodile's chain, taken at the moment of eating.
    engine::Ref<SkinJointSystem::SkinJointMechanic> skinJointMechanic;
    /// False while any eating is in progress.
    bool isEatable = true;
    /// The last comparison: the animal's level is not above the crocodile's.
    bool lessLevel = false;
    /// False once the level has failed.
    bool isGameRunning = true;
    /// How far back along the track (world z) a bump throws the crocodile, and in what time.
    float knockBackDistance = 8.0f;
    float knockBackDuration = 0.3f;  // seconds
    float hitVolume = 1.0f;
    float eatStartVolume = 0.5f;

    /// Outline on, compare; when eatable, show the species' emotion. True when eatable.
    bool CanEat(std::int32_t level) override;
    /// The species' emotion (run or fly).
    void Effect() override;
    /// Outline off, back to idle.
    void NullEffect() override;

    /// Red (too strong) or green outline colour and sign; remembers the answer
    /// in `lessLevel`. Does not switch the outline on or off.
    bool CanBeEaten(std::int32_t player);
    void EnableOutline(bool state);
    /// Starts the eating of this animal.
    virtual void Collect();

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void CheckFields(std::vector<engine::FieldFault>& faults) const override;

protected:
    explicit AnimalBase(AnimalEmotion effectEmotion) : effectEmotion(effectEmotion) {}

private:
    static const bool registered;

    void ChangeEmotion(AnimalEmotion emotion);
    void KnockBack(KESTRAVO::CharacterController3::CharacterController& controller);
    /// The end of the shrink: coins, then level, health and a segment.
    void Eaten();

    AnimalEmotion effectEmotion;
};
