/*
 * Appends one Call per request to `calls`, in the order the requests arrive, and plays nothing;
 * fields an operation does not use get neutral values.
 */
#include "platform/audio/recording_audio_backend.h"

namespace engine {

void RecordingAudioBackend::Start(int voice, const AudioClip& clip, float volume, bool loop) {
    // Stores a copy of the name, so the record outlives the clip.
    calls.push_back({Call::Op::Start, voice, clip.name, volume, loop});
}

void RecordingAudioBackend::SetVolume(int voice, float volume) {
    calls.push_back({Call::Op::SetVolume, voice, {}, volume, false});
}

void RecordingAudioBackend::SetVoicePaused(int voice, bool paused) {
    calls.push_back({paused ? Call::Op::PauseVoice : Call::Op::ResumeVoice, voice, {}, 0, false});
}

void RecordingAudioBackend::Stop(int voice) { calls.push_back({Call::Op::Stop, voice, {}, 0, false}); }

void RecordingAudioBackend::SetPaused(bool paused) {
    calls.push_back({paused ? Call::Op::PauseAll : Call::Op::ResumeAll, -1, {}, 0, false});
}

}  // namespace engine
