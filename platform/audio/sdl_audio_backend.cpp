/*
 * Plays each voice on the SDL_mixer channel of the same index, after bringing the clip into the
 * format the device really opened with. Start gets the chunk from ChunkFor, which converts on
 * first use or after a change of revision and otherwise returns the stored one. `voiceChunk`
 * remembers which chunk a channel was given, so Free can halt that channel before the memory goes.
 * Without an open device the playback calls do not touch the mixer.
 */
#include "platform/audio/sdl_audio_backend.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/core/mathf.h"

namespace engine {
namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;

// Maps 0..1 to 0..MIX_MAX_VOLUME (128), rounding to the nearest step: 0.3 gives 38.9, cut to 38.
int MixerVolume(float volume) { return static_cast<int>(Mathf::Clamp01(volume) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("audio: no sound device (") + SDL_GetError() + "); the game plays silent");
        return;
    }
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kBufferFrames) != 0) {
        Log::Error(std::string("audio: cannot open the sound device (") + Mix_GetError() +
                   "); the game plays silent");
        // Undoes the init above, because the destructor returns early while `open` is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device may open with other values than requested, and Convert must target the real ones.
    Mix_QuerySpec(&deviceRate, &deviceFormat, &deviceChannels);
    Mix_AllocateChannels(kVoiceCount);
    open = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open) return;
    Mix_HaltChannel(-1);
    for (Converted& entry : clips) Free(entry);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Start(int voice, const AudioClip& clip, float volume, bool loop) {
    if (!open) return;
    Mix_HaltChannel(voice);
    voiceChunk[static_cast<std::size_t>(voice)] = nullptr;
    voicePaused[static_cast<std::size_t>(voice)] = false;
    // Comes after the channel is halted and its entry cleared, so a clip without a chunk leaves
    // the voice silent.
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    Mix_Volume(voice, MixerVolume(volume));
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0) {
        Log::Error(std::string("audio: cannot play '") + clip.name + "' (" + Mix_GetError() + ")");
        return;
    }
    voiceChunk[static_cast<std::size_t>(voice)] = chunk;
    // A channel starts unpaused, so a sound begun while everything is held is paused right after.
    if (allPaused) Mix_Pause(voice);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (open) Mix_Volume(voice, MixerVolume(volume));
}

void SdlAudioBackend::SetVoicePaused(int voice, bool paused) {
    if (!open) return;
    voicePaused[static_cast<std::size_t>(voice)] = paused;
    // The voice's own flag is kept during a global hold: resuming a voice then only clears the
    // flag, and SetPaused(false) lets it sound later.
    if (paused)
        Mix_Pause(voice);
    else if (!allPaused)
        Mix_Resume(voice);
}

void SdlAudioBackend::Stop(int voice) {
    if (!open) return;
    Mix_HaltChannel(voice);
    voiceChunk[static_cast<std::size_t>(voice)] = nullptr;
    voicePaused[static_cast<std::size_t>(voice)] = false;
}

void SdlAudioBackend::SetPaused(bool paused) {
    allPaused = paused;
    if (!open) return;
    for (int voice = 0; voice < kVoiceCount; ++voice) {
        if (paused)
            Mix_Pause(voice);
        else if (!voicePaused[static_cast<std::size_t>(voice)])
            Mix_Resume(voice);
    }
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    for (Converted& entry : clips) {
        if (entry.slot != clip.Slot() || entry.generation != clip.Generation()) continue;
        if (entry.revision == clip.revision()) return entry.chunk;
        Free(entry);
        Convert(clip, entry);
        return entry.chunk;
    }
    ForgetDeadClips();
    // `clips` may move its entries here, but a moved vector keeps its buffer, so the chunks still
    // point at valid bytes.
    clips.emplace_back();
    Convert(clip, clips.back());  // a clip that fails stays in the list, so it is reported once
    return clips.back().chunk;
}

void SdlAudioBackend::Convert(const AudioClip& clip, Converted& into) {
    // Set before a failure can return, so a clip that failed is not converted again until its
    // revision changes.
    into.slot = clip.Slot();
    into.generation = clip.Generation();
    into.revision = clip.revision();
    const std::vector<float>& samples = clip.samples();
    if (samples.empty()) return;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels()), clip.frequency(),
                          deviceFormat, static_cast<Uint8>(deviceChannels), deviceRate) < 0) {
        Log::Error(std::string("audio: cannot convert '") + clip.name + "' for the device (" + SDL_GetError() +
                   "); it stays silent");
        return;
    }
    const std::size_t sourceBytes = samples.size() * sizeof(float);
    cvt.len = static_cast<int>(sourceBytes);
    // SDL converts in place, so the buffer needs room for len_mult times the source.
    into.bytes.assign(sourceBytes * static_cast<std::size_t>(cvt.len_mult), 0);
    std::memcpy(into.bytes.data(), samples.data(), sourceBytes);
    cvt.buf = into.bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error(std::string("audio: cannot convert '") + clip.name + "' for the device (" + SDL_GetError() +
                   "); it stays silent");
        into.bytes.clear();
        return;
    }
    into.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // The chunk refers to this memory without copying it, so `bytes` must not be resized while the
    // chunk lives.
    into.chunk = Mix_QuickLoad_RAW(into.bytes.data(), static_cast<Uint32>(into.bytes.size()));
    if (!into.chunk) {
        Log::Error(std::string("audio: cannot load '") + clip.name + "' (" + Mix_GetError() + "); it stays silent");
        into.bytes.clear();
        return;
    }
}

void SdlAudioBackend::Free(Converted& entry) {
    if (entry.chunk) {
        for (int voice = 0; voice < kVoiceCount; ++voice) {
            if (voiceChunk[static_cast<std::size_t>(voice)] != entry.chunk) continue;
            Mix_HaltChannel(voice);
            voiceChunk[static_cast<std::size_t>(voice)] = nullptr;
        }
        Mix_FreeChunk(entry.chunk);
        entry.chunk = nullptr;
    }
    entry.bytes.clear();
    entry.bytes.shrink_to_fit();
}

void SdlAudioBackend::ForgetDeadClips() {
    // Erasing shifts the next entry to i, so i only moves on past a clip that is kept.
    for (std::size_t i = 0; i < clips.size();) {
        if (Object::Resolve(clips[i].slot, clips[i].generation)) {
            ++i;
            continue;
        }
        Free(clips[i]);
        clips.erase(clips.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace engine
