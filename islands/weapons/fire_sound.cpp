/*
 * Shots and reloads share one audio source but play differently: a shot takes over the source's
 * clip and is gated by isPlaying, while a reload is a one-shot that leaves the clip alone.
 */
#include "islands/weapons/fire_sound.h"

#include "platform/core/data_context.h"
#include "platform/core/type_registry.h"

namespace {
const bool registered = (engine::RegisterType<FireSound>("FireSound")
                             .Base<GameBehaviour>()
                             .Field("source", &FireSound::source)
                             .Field("ShootingSound", &FireSound::ShootingSound)
                             .Field("ReloadSound", &FireSound::ReloadSound)
                             .Field("volume", &FireSound::volume),
                         true);
}  // namespace

void FireSound::Awake() {
    if (source) source->playOnAwake = false;
}

void FireSound::PlayShoot() {
    engine::AudioSource* speaker = source.Get();
    // Returning before the clip is touched lets a running sound finish.
    if (!speaker || !ShootingSound || speaker->isPlaying()) return;
    // Clip and volume are copied at each start, so a changed field is heard from the next start
    // on.
    speaker->clip = ShootingSound;
    speaker->volume = volume;
    speaker->Play();
}

void FireSound::PlayReload() {
    if (source && ReloadSound) source->PlayOneShot(ReloadSound, volume);
}

void FireSound::CheckFields(std::vector<engine::FieldFault>& faults) const {
    if (!source) faults.push_back({"source", "is not set; the weapon is silent"});
    if (volume < 0.0f || volume > 1.0f) faults.push_back({"volume", "is outside 0 to 1"});
}
