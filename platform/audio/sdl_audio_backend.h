#pragma once
// The sound device through SDL2 and its mixer: one mixer channel per voice.
// Clips are converted once to the device format and kept until their data
// changes or the backend closes. When no device can be opened the backend
// logs one error line and stays silent; the game runs on unchanged.
// Main thread only; open one at a time.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /// A device is open and sounds are heard.
    bool isOpen() const { return open; }

    void Start(int voice, const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void SetVoicePaused(int voice, bool paused) override;
    void Stop(int voice) override;
    void SetPaused(bool paused) override;

private:
    struct Converted {
        std::uint32_t slot = 0;  // the clip's object identity
        std::uint32_t generation = 0;
        std::uint64_t revision = 0;
        std::vector<std::uint8_t> bytes;  // device format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    /// The clip in device format; nullptr when it cannot be converted.
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    /// Leaves `into.chunk` unset (after one error line) when it cannot.
    void Convert(const AudioClip& clip, Converted& into);
    void Free(Converted& entry);
    void ForgetDeadClips();

    bool open = false;
    int deviceRate = 0;
    std::uint16_t deviceFormat = 0;
    int deviceChannels = 0;
    bool allPaused = false;
    std::array<bool, kVoiceCount> voicePaused{};
    std::array<const Mix_Chunk*, kVoiceCount> voiceChunk{};
    std::vector<Converted> clips;
};

}  // namespace engine
