/*
 * Maps the play, pause and stop requests of sources onto a fixed set of backend voices and keeps
 * its own record of each. A play request reuses the source's main voice or takes one with
 * TakeVoice, and Begin fills the record and starts the device. Input then advances, loops or ends
 * the voices by elapsed time, and Render sends on the volumes that changed. The backend is never
 * asked what is still sounding, so the records in `voices` alone decide it.
 */
#include "platform/audio/audio_system.h"

#include <cassert>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"

namespace engine {
namespace {

AudioSystem* current = nullptr;

const std::string& ClipLabel(const AudioClip& clip) { return clip.name.empty() ? clip.path() : clip.name; }

void TraceSound(const char* op, const AudioSource& source, const AudioClip& clip, float volume) {
    // Tested first, so the object path and the field list are not built when tracing is off.
    if (!Trace::enabled()) return;
    Trace::Write("sound", {{"op", op},
                           {"source", source.gameObject().Path()},
                           {"clip", ClipLabel(clip)},
                           {"volume", volume}});
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : device(std::move(backend)) {
    assert(device && "an audio system needs a backend");
    assert(!current && "one audio system at a time");
    current = this;
}

AudioSystem::~AudioSystem() {
    // Safe to go before the engine: it must not call a system that is gone.
    if (Engine* running = Engine::Current()) running->RemoveSystem(this);
    // Runs while `device` still exists, as members are destroyed after this body.
    for (int i = 0; i < AudioBackend::kVoiceCount; ++i)
        if (voices[static_cast<std::size_t>(i)].busy) device->Stop(i);
    current = nullptr;
}

AudioSystem* AudioSystem::Current() { return current; }

void AudioSystem::SetPaused(bool paused) {
    if (paused == allPaused) return;
    allPaused = paused;
    device->SetPaused(paused);
}

// A source that is gone counts as silent. The source's volume is clamped before the scale applies,
// so 3 with a scale of 0.5 gives 0.5, not 1; a scale above 1 can lift a quiet source, 0.4 with 2
// giving 0.8.
float AudioSystem::VolumeOf(const Voice& voice) const {
    const AudioSource* source = voice.source.Get();
    if (!source) return 0.0f;
    return Mathf::Clamp01(Mathf::Clamp01(source->volume) * voice.volumeScale);
}

// Finds the voice by the address in `owner`, which is compared but not dereferenced. PlayMain
// reuses this voice, so a source has at most one main voice.
int AudioSystem::MainVoiceOf(const AudioSource& source) const {
    for (int i = 0; i < AudioBackend::kVoiceCount; ++i) {
        const Voice& voice = voices[static_cast<std::size_t>(i)];
        if (voice.busy && voice.main && voice.owner == &source) return i;
    }
    return -1;
}

// Takes the first free index, otherwise scans for the one-shot with the lowest startOrder: with
// every voice busy and one-shots started as 5 and 9, the voice of 5 is stopped and handed over.
// Main clips are not cut for a new sound.
int AudioSystem::TakeVoice() {
    int oldest = -1;
    for (int i = 0; i < AudioBackend::kVoiceCount; ++i) {
        const Voice& voice = voices[static_cast<std::size_t>(i)];
        if (!voice.busy) return i;
        if (!voice.main && (oldest < 0 || voice.startOrder < voices[static_cast<std::size_t>(oldest)].startOrder))
            oldest = i;
    }
    if (oldest >= 0) Release(oldest);
    return oldest;
}

// Overwrites the record the voice held without a Stop, so the backend's Start has to replace a
// sound still on that voice, as when PlayMain restarts a source.
void AudioSystem::Begin(int index, AudioSource& source, const AudioClip& clip, float volumeScale, bool main) {
    Voice& voice = voices[static_cast<std::size_t>(index)];
    voice.source.Reset(&source);
    voice.owner = &source;
    voice.clip.Reset(&clip);
    voice.position = 0.0;
    voice.volumeScale = volumeScale < 0.0f ? 0.0f : volumeScale;
    voice.startOrder = nextStartOrder++;
    voice.main = main;
    voice.loop = main && source.loop;
    voice.paused = false;
    voice.busy = true;
    voice.sentVolume = VolumeOf(voice);
    device->Start(index, clip, voice.sentVolume, voice.loop);
}

void AudioSystem::Release(int index) {
    Voice& voice = voices[static_cast<std::size_t>(index)];
    if (!voice.busy) return;
    device->Stop(index);
    voice = Voice{};
}

void AudioSystem::PlayMain(AudioSource& source, const AudioClip& clip) {
    int index = MainVoiceOf(source);
    if (index < 0) index = TakeVoice();
    if (index < 0) {
        Log::Error("audio: every voice holds a playing clip; '" + ClipLabel(clip) + "' on " +
                   source.gameObject().Path() + " is not played");
        return;
    }
    Begin(index, source, clip, 1.0f, true);
    TraceSound("play", source, clip, voices[static_cast<std::size_t>(index)].sentVolume);
}

void AudioSystem::PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
    const int index = TakeVoice();
    if (index < 0) {
        Log::Error("audio: every voice holds a playing clip; the one-shot '" + ClipLabel(clip) + "' on " +
                   source.gameObject().Path() + " is not played");
        return;
    }
    Begin(index, source, clip, volumeScale, false);
    TraceSound("one_shot", source, clip, voices[static_cast<std::size_t>(index)].sentVolume);
}

void AudioSystem::PauseSource(AudioSource& source) {
    const int main = MainVoiceOf(source);
    // Without an unpaused main voice nothing is paused, so a source with only one-shots plays on;
    // otherwise its one-shots pause along with the main clip.
    if (main < 0 || voices[static_cast<std::size_t>(main)].paused) return;
    for (int i = 0; i < AudioBackend::kVoiceCount; ++i) {
        Voice& voice = voices[static_cast<std::size_t>(i)];
        if (!voice.busy || voice.owner != &source || voice.paused) continue;
        voice.paused = true;
        device->SetVoicePaused(i, true);
    }
    const Voice& voice = voices[static_cast<std::size_t>(main)];
    if (const AudioClip* clip = voice.clip.Get()) TraceSound("pause", source, *clip, VolumeOf(voice));
}

void AudioSystem::UnPauseSource(AudioSource& source) {
    for (int i = 0; i < AudioBackend::kVoiceCount; ++i) {
        Voice& voice = voices[static_cast<std::size_t>(i)];
        if (!voice.busy || voice.owner != &source || !voice.paused) continue;
        voice.paused = false;
        device->SetVoicePaused(i, false);
    }
}

void AudioSystem::StopSource(AudioSource& source) {
    for (int i = 0; i < AudioBackend::kVoiceCount; ++i)
        if (voices[static_cast<std::size_t>(i)].busy && voices[static_cast<std::size_t>(i)].owner == &source)
            Release(i);
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    const int main = MainVoiceOf(source);
    return main >= 0 && !voices[static_cast<std::size_t>(main)].paused;
}

int AudioSystem::busyVoices() const {
    int count = 0;
    for (const Voice& voice : voices) count += voice.busy ? 1 : 0;
    return count;
}

void AudioSystem::Input() {
    // While all sound is held the loop still runs with zero time, so voices whose source or clip
    // is gone are released even then.
    const double elapsed = allPaused ? 0.0 : Time::unscaledDeltaTime();
    for (int i = 0; i < AudioBackend::kVoiceCount; ++i) {
        Voice& voice = voices[static_cast<std::size_t>(i)];
        if (!voice.busy) continue;
        const AudioClip* clip = voice.clip.Get();
        if (!clip || !voice.source) {
            Release(i);
            continue;
        }
        if (voice.paused) continue;
        voice.position += elapsed;
        const double length = clip->length();
        if (voice.position < length) continue;
        // Carries the overshoot into the next round: a 2 s loop at 2.02 s goes on at 0.02 s. A
        // looping clip of zero length ends instead, as fmod by zero gives NaN.
        if (voice.loop && length > 0.0)
            voice.position = std::fmod(voice.position, length);
        else
            voice = Voice{};  // the device ends it by itself; stopping it here could cut its last buffer
    }
}

void AudioSystem::Render() {
    for (int i = 0; i < AudioBackend::kVoiceCount; ++i) {
        Voice& voice = voices[static_cast<std::size_t>(i)];
        if (!voice.busy) continue;
        const float volume = VolumeOf(voice);
        // An exact comparison is enough, because unchanged inputs give the same value again.
        if (volume == voice.sentVolume) continue;
        voice.sentVolume = volume;
        device->SetVolume(i, volume);
    }
}

}  // namespace engine
