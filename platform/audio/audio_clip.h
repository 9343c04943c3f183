#pragma once
// A sound held in memory: interleaved float PCM samples in -1..1, one frame
// per sample time with one value per channel.
//
// A clip file describes its sound as a synthesizer recipe (synthesizer.h),
// turned into samples while the file is read; a bad recipe is reported with
// the file, the JSON path and the reason, and leaves the clip silent:
//
//   {"type": "AudioClip", "name": "eat", "recipe": {"seed": 3, "notes": [
//       {"wave": "noise", "duration": 0.05, "frequency": 9000, "lowPass": 2500,
//        "envelope": {"attack": 0.002, "decay": 0.04, "sustain": 0, "release": 0.02}}]}}
//
// Clips made in code are kept with AssetDatabase::Add under the path
// Resources::Load looks them up by ("audio/eat.json" for {"asset":
// "audio/eat"}) so that data files can name them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/synthesizer.h"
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

    const std::vector<float>& samples() const { return sound.samples; }
    int channels() const { return sound.channels; }
    int frequency() const { return sound.rate; }
    /// Frames (samples per channel).
    int frameCount() const { return static_cast<int>(sound.samples.size()) / sound.channels; }
    /// Seconds.
    double length() const { return static_cast<double>(frameCount()) / sound.rate; }
    /// Bumped by every SetData, so a backend converts a clip again only when it changed.
    std::uint64_t revision() const { return sound.revision; }
    /// Whether the sound came from a recipe (a clip file) and which one.
    bool hasRecipe() const { return sound.fromRecipe; }
    const synth::Recipe& recipe() const { return sound.recipe; }

    /// The sound and where it came from; the stored field "recipe".
    struct Sound {
        std::vector<float> samples;
        int channels = 1;
        int rate = synth::kSampleRate;
        std::uint64_t revision = 0;
        bool fromRecipe = false;
        synth::Recipe recipe;
    };

private:
    static const bool registered;
    Sound sound;
};

}  // namespace engine
