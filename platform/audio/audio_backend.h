#pragma once
// The device side of the audio system. The system owns the voices (which
// clip, where in it, paused or not) and tells the backend only what to
// sound; the backend never reports back, so a headless run and a run with
// a sound card behave the same. Calls come from the main thread only.
#include "platform/audio/audio_clip.h"

namespace engine {

class AudioBackend {
public:
    /// Voices are numbered 0 .. kVoiceCount - 1.
    static constexpr int kVoiceCount = 32;

    virtual ~AudioBackend() = default;
    /// Plays `clip` on `voice` from its start, replacing what the voice
    /// played; `volume` 0..1. The clip outlives the call only as long as its
    /// owner keeps it: a backend that reads it later keeps its own copy.
    virtual void Start(int voice, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetVoicePaused(int voice, bool paused) = 0;
    /// A voice whose clip ran out gets no Stop: the device lets it finish,
    /// and a later Start on that voice replaces it.
    virtual void Stop(int voice) = 0;
    /// Holds every voice (the window lost focus); each voice keeps its own
    /// paused flag for when this is lifted.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
