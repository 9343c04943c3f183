/*
 * Supplies the effect that PowerUpBase fires after a pick-up: haptic and sound, then the optional
 * segments, then the heal, raised as an event on the scene hub.
 */
#include "track/power_ups/heal_up.h"

#include "platform/core/type_registry.h"
#include "platform/packages/haptics.h"
#include "player/health/scene_hub.h"
#include "presentation/sound/sound_manager.h"
#include "track/scene_crocodile.h"

namespace {
const bool registered = (engine::RegisterType<HealUp>("HealUp")
                             .Base<PowerUpBase>()
                             .Field("healAmount", &HealUp::healAmount)
                             .Field("addParts", &HealUp::addParts)
                             .Field("partsCount", &HealUp::partsCount),
                         true);
}  // namespace

void HealUp::FireEvent() {
    engine::Haptics::Peek();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShot(sound->healUp, pickVolume);
    if (addParts) {
        auto* controller = SceneCrocodile();
        // A partsCount of 3 calls AddPart three times; 0 or less adds nothing.
        if (auto* chain = controller ? controller->skinJointMechanic.Get() : nullptr)
            for (std::int32_t i = 0; i < partsCount; ++i) chain->AddPart();
    }
    // Raised last, so the segments are added before listeners hear of the heal, and raised even
    // when no crocodile or chain was found.
    if (GlobalEventSystem* hub = SceneHub()) hub->RaiseOnHealPowerUp(static_cast<float>(healAmount));
}
