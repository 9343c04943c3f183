/*
 * Carries out a speed power-up's effect: a haptic tick, a sound, and an event on the scene hub
 * that carries speedAmount.
 */
#include "track/power_ups/speed_up.h"

#include "platform/core/type_registry.h"
#include "platform/packages/haptics.h"
#include "player/health/scene_hub.h"
#include "presentation/sound/sound_manager.h"

namespace {
const bool registered =
    (engine::RegisterType<SpeedUp>("SpeedUp").Base<PowerUpBase>().Field("speedAmount", &SpeedUp::speedAmount), true);
}  // namespace

void SpeedUp::FireEvent() {
    engine::Haptics::Peek();
    // Sound and hub are checked separately, so a scene lacking one still gets the other.
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShot(sound->speedUp, pickVolume);
    if (GlobalEventSystem* hub = SceneHub()) hub->RaiseOnSpeedPowerUp(static_cast<float>(speedAmount));
}
