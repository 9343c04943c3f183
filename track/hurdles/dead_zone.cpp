/*
 * Fails the level when the crocodile enters the water. The handler gives the drop, the sound and
 * the haptic at once and leaves the failure to a timer, whose callback captures nothing and so
 * does not need this zone to exist.
 */
#include "track/hurdles/dead_zone.h"

#include "game_flow/game_controller.h"
#include "platform/core/type_registry.h"
#include "platform/packages/haptics.h"
#include "player/character_controller.h"
#include "player/health/scene_hub.h"
#include "presentation/sound/sound_manager.h"
#include "utilities/updaters_and_timers/function_timer.h"

namespace {
constexpr float kSplashVolume = 0.5f;
constexpr float kFailDelay = 0.5f;
}  // namespace

const bool DeadZone::registered =
    (engine::RegisterType<DeadZone>("DeadZone").State("isTriggered", &DeadZone::isTriggered), true);

void DeadZone::OnTriggerEnter(engine::Collider& other) {
    if (isTriggered) return;
    auto* crocodile = other.gameObject().GetComponent<KESTRAVO::CharacterController3::CharacterController>();
    if (!crocodile) return;
    // Set after the controller check, so another object touching the water first does not use up
    // the one reaction.
    isTriggered = true;
    crocodile->DisableColider();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShot(sound->WaterSplatClip, kSplashVolume);
    engine::Haptics::Nope();
    Quorvel::Timers::FunctionTimer::Create(
        [] {
            // Checked when the timer fires, because the level can end during the wait.
            if (!GameController::IsPlaying()) return;
            GameController::changeGameState.Raise(GameState::Fail);
            if (GlobalEventSystem* hub = SceneHub()) hub->RaiseOnPlayerDeath();
        },
        kFailDelay);
}
