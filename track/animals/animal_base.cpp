/*
 * Runs an animal's life on the track: it listens to level, eating and failure notices, and answers
 * contact by being eaten or by pushing the character back. CanBeEaten stores its comparison in
 * `lessLevel`, and OnTriggerEnter later reads that stored answer together with `isEatable`. An
 * accepted touch goes through Collect, which starts a shrink or a timer, and ends in Eaten, which
 * pays the rewards. A refused one goes to KnockBack. Work that finishes later holds engine
 * references and checks them, because the object may be gone by then.
 */
#include "track/animals/animal_base.h"

#include <string>

#include "economy/coins/coins_manager.h"
#include "economy/upgrades/upgrade_manager.h"
#include "game_flow/game_controller.h"
#include "platform/core/data_context.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/packages/haptics.h"
#include "platform/tween/tween.h"
#include "player/character_controller.h"
#include "player/health/scene_hub.h"
#include "presentation/sound/sound_manager.h"
#include "track/scene_crocodile.h"
#include "utilities/updaters_and_timers/function_timer.h"

using KESTRAVO::CharacterController3::CharacterController;

namespace {
const engine::Color kEatable(0, 1, 0, 1);
const engine::Color kTooStrong(1, 0, 0, 1);
constexpr int kFewestCoins = 5;
constexpr int kCoinsAbove = 15;  // the draw excludes it: 5 to 14
// A level 1 animal gives 10 health rather than 1 + 10; from level 2 on the sum applies, so level 2
// gives 12 and level 5 gives 15.
constexpr std::int32_t kHealthOfLevelOne = 10;
constexpr std::int32_t kHealthAboveLevel = 10;
}  // namespace

// The comma operator drops the result of the chain and yields true, so the registration runs as a
// side effect of initialising this constant. `effectEmotion` is not listed because each species
// passes it to the constructor.
const bool AnimalBase::registered = (engine::RegisterType<AnimalBase>("AnimalBase")
                                         .Base<GameBehaviour>()
                                         .Field("collider", &AnimalBase::collider)
                                         .Field("emotionController", &AnimalBase::emotionController)
                                         .Field("outLine", &AnimalBase::outLine)
                                         .Field("levelCanvas", &AnimalBase::levelCanvas)
                                         .Field("disableObject", &AnimalBase::disableObject)
                                         .Field("visualObject", &AnimalBase::visualObject)
                                         .Field("eatTime", &AnimalBase::eatTime)
                                         .Field("animalLevel", &AnimalBase::animalLevel)
                                         .Field("playRandomIdle", &AnimalBase::playRandomIdle)
                                         .Field("knockBackDistance", &AnimalBase::knockBackDistance)
                                         .Field("knockBackDuration", &AnimalBase::knockBackDuration)
                                         .Field("hitVolume", &AnimalBase::hitVolume)
                                         .Field("eatStartVolume", &AnimalBase::eatStartVolume)
                                         .State("skinJointMechanic", &AnimalBase::skinJointMechanic)
                                         .State("isEatable", &AnimalBase::isEatable)
                                         .State("lessLevel", &AnimalBase::lessLevel)
                                         .State("isGameRunning", &AnimalBase::isGameRunning),
                                     true);

// Without a hub only the three hub notices are skipped; the two static ones are still subscribed.
// `lessLevel` starts false, so until a level notice or a CanEat call has compared the levels, a
// touch bumps.
void AnimalBase::Awake() {
    if (GlobalEventSystem* hub = SceneHub()) {
        hub->onEatStat.Subscribe(*this, [this] {
            isEatable = false;
            if (levelCanvas) levelCanvas->Warning(true);
        });
        hub->onEatEnd.Subscribe(*this, [this] {
            isEatable = true;
            if (levelCanvas) levelCanvas->Warning(true);
        });
        hub->onPlayerLevelUpdate.Subscribe(*this, [this](int level) { CanBeEaten(level); });
    }
    // Collect reads `eatTime` when it starts the shrink.
    UpgradeManager::onEatTimeUpdate.Subscribe(*this, [this](float seconds) { eatTime = seconds; });
    GameController::onLevelFail.Subscribe(*this, [this] {
        EnableOutline(false);
        isGameRunning = false;
    });
    isGameRunning = true;
    if (playRandomIdle) ChangeEmotion(AnimalEmotion::RandomIdle);
    if (levelCanvas) levelCanvas->UpdateText(animalLevel);
}

// The outline must be switched on first: that call also finds an unset `outLine`, and CanBeEaten
// can colour only one that is set. It stays on after a refusal, so a too strong animal shows red.
bool AnimalBase::CanEat(std::int32_t level) {
    EnableOutline(true);
    if (!CanBeEaten(level)) return false;
    Effect();
    return true;
}

void AnimalBase::Effect() { ChangeEmotion(effectEmotion); }

void AnimalBase::NullEffect() {
    EnableOutline(false);
    ChangeEmotion(AnimalEmotion::Idle);
}

bool AnimalBase::CanBeEaten(std::int32_t player) {
    // Equal levels count as eatable: an animal of level 5 is eatable at player level 5 and too
    // strong at 4.
    lessLevel = animalLevel <= player;
    if (outLine) outLine->color = lessLevel ? kEatable : kTooStrong;
    if (levelCanvas) levelCanvas->UpdateImage(lessLevel);
    return lessLevel;
}

// The search result is kept, so the lookup happens once when it succeeds. While none is found,
// each call searches again, logs an error and changes nothing.
void AnimalBase::EnableOutline(bool state) {
    if (!outLine) {
        engine::Outline* found = gameObject().GetComponentInChildren<engine::Outline>();
        if (!found) {
            engine::Log::Error("There seen to be nooo Outline Script on in the Selected Object");
            return;
        }
        outLine = found;
        found->SetEnabled(false);
    }
    outLine->SetEnabled(state);
}

void AnimalBase::ChangeEmotion(AnimalEmotion emotion) {
    if (emotionController) emotionController->ChangeEmotion(emotion);
}

void AnimalBase::OnTriggerEnter(engine::Collider& other) {
    // Only a collider whose own object carries the controller counts; any other contact is
    // ignored.
    CharacterController* controller = other.gameObject().GetComponent<CharacterController>();
    if (!controller) return;
    // Uses the stored comparison instead of asking for the level again, so `lessLevel` must be
    // kept current by the level notices.
    if (!isEatable || !lessLevel) {
        KnockBack(*controller);
        return;
    }
    Collect();
    // Eaten reads this chain when the shrink ends, to add the animal's level to its counter.
    skinJointMechanic = controller->skinJointMechanic;
    controller->StartEating(gameObject(), true);
}

void AnimalBase::KnockBack(CharacterController& controller) {
    controller.EnableSpringBones(false);
    engine::Haptics::Nope();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShot(sound->hitClip, hitVolume);
    engine::Transform& place = controller.transform();
    const engine::Ref<CharacterController> bumped(&controller);
    engine::Tween::MoveZ(place, place.position().z - knockBackDistance, knockBackDuration).OnComplete([bumped] {
        if (CharacterController* again = bumped.Get()) again->EnableSpringBones(true);
    });
}

void AnimalBase::Collect() {
    // Off before anything else, so the animal's own trigger cannot start a second eating during
    // the shrink.
    if (collider) collider->SetEnabled(false);
    ChangeEmotion(AnimalEmotion::Fly);
    if (levelCanvas) levelCanvas->DisableLevelCanvas();
    const engine::Ref<AnimalBase> self(this);
    // Both branches below end in this one callback, so the rewards do not depend on a visible body
    // being set.
    auto eaten = [self] {
        if (AnimalBase* animal = self.Get()) animal->Eaten();
    };
    if (visualObject)
        engine::Tween::Scale(visualObject->transform(), engine::Vector3::zero(), eatTime).OnComplete(eaten);
    else
        Quorvel::Timers::FunctionTimer::Create(eaten, eatTime);  // nothing to shrink; the eating still ends
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShot(sound->EatStartClip, eatStartVolume);
    engine::Haptics::Pop();
}

void AnimalBase::Eaten() {
    if (disableObject) gameObject().SetActive(false);
    // Coins are paid before the check of `isGameRunning`, so an animal caught before the level
    // failed still pays them; the steps after the check are skipped.
    if (CoinsManager* coins = CoinsManager::instance.Get())
        coins->CollectCoin(engine::Random::Range(kFewestCoins, kCoinsAbove));
    if (!isGameRunning) return;
    if (GlobalEventSystem* hub = SceneHub()) hub->StopEating();
    if (skinJointMechanic) skinJointMechanic->UpdateLevelCounter(animalLevel);
    // Looked up now rather than kept from the touch. Without a crocodile the level counter has
    // already been updated, and only health and the body segment are left out.
    CharacterController* controller = SceneCrocodile();
    if (!controller) return;
    controller->AddHealth(animalLevel == 1 ? kHealthOfLevelOne : animalLevel + kHealthAboveLevel);
    if (controller->skinJointMechanic) controller->skinJointMechanic->AddPart();
}

// Only reports and repairs nothing. `outLine` is not mentioned because EnableOutline can find it
// later.
void AnimalBase::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (animalLevel < 1)
        faults.push_back({"animalLevel", "is " + std::to_string(animalLevel) +
                                             "; an animal's level is 1 or more (eating it adds the level)"});
    if (!collider) faults.push_back({"collider", "is not set; nothing can touch the animal"});
    if (!emotionController) faults.push_back({"emotionController", "is not set; the animal cannot move"});
    if (!levelCanvas) faults.push_back({"levelCanvas", "is not set; the animal's level is not shown"});
    if (!visualObject) faults.push_back({"visualObject", "is not set; nothing shrinks when it is eaten"});
}
