/*
 * Forwards the calls on a source to the running AudioSystem, which is also asked whether the
 * source is playing; no playing state is kept here. Starting or resuming a sound needs an active,
 * enabled source, while pausing, stopping and querying need only a system.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

const bool registered = (RegisterType<AudioSource>("AudioSource")
                             .Field("clip", &AudioSource::clip)
                             .Field("volume", &AudioSource::volume)
                             .Field("loop", &AudioSource::loop)
                             .Field("playOnAwake", &AudioSource::playOnAwake)
                             .Method("Play", &AudioSource::Play)
                             .Method("Pause", &AudioSource::Pause)
                             .Method("UnPause", &AudioSource::UnPause)
                             .Method("Stop", &AudioSource::Stop),
                         true);

/// The running system when `source` may sound, else nullptr.
AudioSystem* SystemFor(const AudioSource& source) {
    return source.isActiveAndEnabled() ? AudioSystem::Current() : nullptr;
}

}  // namespace

void AudioSource::Play() {
    // A source without a clip stays quiet without an error, so playOnAwake, on by default, does no
    // harm there.
    AudioClip* main = clip.Get();
    if (AudioSystem* system = SystemFor(*this); system && main) system->PlayMain(*this, *main);
}

void AudioSource::Pause() {
    if (AudioSystem* system = AudioSystem::Current()) system->PauseSource(*this);
}

void AudioSource::UnPause() {
    if (AudioSystem* system = SystemFor(*this)) system->UnPauseSource(*this);
}

void AudioSource::Stop() {
    // Asks for the system directly, not through SystemFor, so that a source already inactive or
    // disabled can still be silenced.
    if (AudioSystem* system = AudioSystem::Current()) system->StopSource(*this);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    // Checked before the clip, so a source that may not sound logs nothing even when the clip is
    // missing.
    AudioSystem* system = SystemFor(*this);
    if (!system) return;
    if (const AudioClip* sound = oneShot.Get())
        system->PlayOneShot(*this, *sound, volumeScale);
    else
        Log::Error("AudioSource on " + gameObject().Path() + ": PlayOneShot was called without a clip");
}

bool AudioSource::isPlaying() const {
    const AudioSystem* system = AudioSystem::Current();
    return system && system->IsPlaying(*this);
}

void AudioSource::OnEnable() {
    // Play starts from the beginning, so enabling a source again restarts its clip and does not
    // resume it.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
