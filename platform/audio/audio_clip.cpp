#include "platform/audio/audio_clip.h"

#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace engine {
namespace {

const bool registered = (RegisterType<AudioClip>("AudioClip").Field("name", &AudioClip::name), true);

}  // namespace

AudioClip::AudioClip(std::string clipName, int channels, int sampleRate, std::vector<float> interleaved)
    : name(std::move(clipName)) {
    SetData(std::move(interleaved), channels, sampleRate);
}

bool AudioClip::SetData(std::vector<float> interleaved, int channels, int sampleRate) {
    std::string reason;
    if (channels != 1 && channels != 2)
        reason = std::to_string(channels) + " channels (1 or 2 expected)";
    else if (sampleRate <= 0)
        reason = "sample rate " + std::to_string(sampleRate) + " (must be above 0)";
    else if (interleaved.size() % static_cast<std::size_t>(channels) != 0)
        reason = std::to_string(interleaved.size()) + " samples do not fill whole frames of " +
                 std::to_string(channels) + " channels";
    if (!reason.empty()) {
        Log::Error("AudioClip '" + name + "': " + reason + "; the data is ignored");
        return false;
    }
    sampleList = std::move(interleaved);
    channelCount = channels;
    rate = sampleRate;
    ++dataRevision;
    return true;
}

}  // namespace engine
