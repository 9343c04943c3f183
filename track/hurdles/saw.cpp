/*
 * Turns a hit into a cut instead of a shove. Segment, level and health go within the one callback,
 * each behind its own null check, so a missing part skips only its own step.
 */
#include "track/hurdles/saw.h"

#include <cstdint>

#include "game_flow/refrence_manager.h"
#include "platform/core/type_registry.h"
#include "player/character_controller.h"
#include "presentation/sound/sound_manager.h"

namespace {
constexpr std::int32_t kHealthCut = 10;
constexpr float kCutClipVolume = 1.0f;
constexpr float kColliderPause = 1.0f;
}  // namespace

const bool Saw::registered = (engine::RegisterType<Saw>("Saw").Base<HurdleBase>(), true);

void Saw::OnCollisionEnter(const engine::Collision& collision) {
    Controller* crocodile = CrocodileOf(collision);
    if (!crocodile) return;
    if (splashParticle) splashParticle->Play();
    if (SkinJointSystem::SkinJointMechanic* body = crocodile->GetSkinJointMechanic()) body->RemoveSkinPart();
    LoseLevel(*crocodile);
    if (RefrenceManager* registry = RefrenceManager::instance.Get())
        if (Controller* scene = registry->Slot<Controller>().Get()) scene->AddHealth(-kHealthCut);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShot(sound->CutClip, kCutClipVolume);
    // Nothing pushes the crocodile away here, so the collider has to go off or the saw would go on
    // blocking it.
    PauseCollider(kColliderPause);
}
