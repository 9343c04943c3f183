#pragma once
// The headless backend: keeps every call in order, for tests and runs
// without a sound device.
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace engine {

class RecordingAudioBackend final : public AudioBackend {
public:
    struct Call {
        enum class Op { Start, SetVolume, PauseVoice, ResumeVoice, Stop, PauseAll, ResumeAll };
        Op op;
        int voice = -1;     // -1 for PauseAll / ResumeAll
        std::string clip;   // Start only
        float volume = 0;   // Start and SetVolume
        bool loop = false;  // Start only
    };

    void Start(int voice, const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void SetVoicePaused(int voice, bool paused) override;
    void Stop(int voice) override;
    void SetPaused(bool paused) override;

    std::vector<Call> calls;
};

}  // namespace engine
