#pragma once
// Plays the sources' clips through a backend (recording when headless, the
// sound device otherwise). The system keeps the voices itself and moves them
// on by the unscaled frame time at each input step, so whether a clip is
// still playing is the same with every backend and does not follow the time
// scale. One audio system runs at a time.
//
// Every play, pause and one-shot of a source is traced as
// {"k": "sound", "op": "play|pause|one_shot", "source": <object path>,
//  "clip": <clip name>, "volume": <the volume it sounds at>}.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace engine {

class AudioSource;

class AudioSystem : public FrameSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The running audio system, nullptr when none.
    static AudioSystem* Current();

    AudioBackend& backend() const { return *device; }

    /// Holds all sound (the window lost focus) or lets it go on. Held voices
    /// do not advance; sources keep reporting isPlaying.
    void SetPaused(bool paused);
    bool paused() const { return allPaused; }

    // Called by AudioSource, which has checked that it is active and enabled.
    void PlayMain(AudioSource& source, const AudioClip& clip);
    void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale);
    void PauseSource(AudioSource& source);
    void UnPauseSource(AudioSource& source);
    void StopSource(AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;

    /// Voices in use, for tests.
    int busyVoices() const;

    /// Moves the voices on and ends the finished ones.
    void Input() override;
    /// Hands this frame's volume changes to the backend.
    void Render() override;

private:
    struct Voice {
        Ref<AudioSource> source;
        const AudioSource* owner = nullptr;  // identity only; `source` tells whether it lives
        Ref<const AudioClip> clip;
        double position = 0.0;  // seconds into the clip
        float volumeScale = 1.0f;
        float sentVolume = 0.0f;  // what the backend was last told
        std::uint64_t startOrder = 0;
        bool main = false;
        bool loop = false;
        bool paused = false;
        bool busy = false;
    };

    int MainVoiceOf(const AudioSource& source) const;
    /// A free voice, else the oldest one-shot's (stopped); -1 when every
    /// voice holds a main clip.
    int TakeVoice();
    void Begin(int index, AudioSource& source, const AudioClip& clip, float volumeScale, bool main);
    void Release(int index);
    float VolumeOf(const Voice& voice) const;

    std::unique_ptr<AudioBackend> device;
    std::array<Voice, AudioBackend::kVoiceCount> voices;
    std::uint64_t nextStartOrder = 1;
    bool allPaused = false;
};

}  // namespace engine
