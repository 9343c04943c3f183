#pragma once
// A sound held in memory: interleaved float PCM samples in -1..1, one frame
// per sample time with one value per channel. The game synthesizes its clips
// in code and registers them with AssetDatabase::Add under the path
// Resources::Load looks them up by ("audio/eat.json" for {"asset":
// "audio/eat"}) so that data files can name them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/asset.h"

namespace engine {

class AudioClip final : public Asset {
public:
    AudioClip() = default;
    /// Takes the samples as SetData does; an invalid set leaves the clip empty.
    AudioClip(std::string clipName, int channelCount, int sampleRate, std::vector<float> interleaved);

    /// Shown in the trace and in error lines.
    std::string name;

    /// Replaces the sound. `channelCount` is 1 (mono) or 2 (stereo, left
    /// first), `sampleRate` in frames per second (> 0), and the sample count a
    /// multiple of the channel count. On bad data: one error line, the clip
    /// unchanged, false.
    bool SetData(std::vector<float> interleaved, int channelCount, int sampleRate);

    const std::vector<float>& samples() const { return sampleList; }
    int channels() const { return channelCount; }
    int frequency() const { return rate; }
    /// Frames (samples per channel).
    int frameCount() const { return static_cast<int>(sampleList.size()) / channelCount; }
    /// Seconds.
    double length() const { return static_cast<double>(frameCount()) / rate; }
    /// Bumped by every SetData, so a backend converts a clip again only when it changed.
    std::uint64_t revision() const { return dataRevision; }

private:
    std::vector<float> sampleList;
    int channelCount = 1;
    int rate = 44100;
    std::uint64_t dataRevision = 0;
};

}  // namespace engine
