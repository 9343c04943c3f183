/*
 * Drives the SDL sound device through a whole engine host under three values of SDL_AUDIODRIVER:
 * one that opens without hardware, one that writes the stream to a file and one that does not
 * exist. The variable is set before the host is built, because the device is already expected to
 * be open, or to have failed, right after that. Hosts are declared after the environment guards
 * and the log capture, so they close first and the settings hold for the device's whole life. Two
 * tests run the same playback script and judge it by the error lines; the third reads back the
 * samples.
 */
#include "platform/audio/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/host/engine_host.h"

namespace engine {
namespace {

/// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : variable(name) {
        // getenv gives null for an unset variable, which leaves previous empty. The old text is
        // copied before setenv, which may invalidate the pointer.
        if (const char* old = std::getenv(name)) previous = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // Unset and set to an empty string are different states, so a variable that was absent is
        // removed, not blanked.
        if (previous)
            setenv(variable, previous->c_str(), 1);
        else
            unsetenv(variable);
    }

private:
    // Not a copy: the name must outlive this object, as the string literals passed by the tests
    // do.
    const char* variable;
    std::optional<std::string> previous;
};

/// A sine tone at full scale.
std::unique_ptr<AudioClip> Tone(int channels, int rate, double seconds) {
    const int frames = static_cast<int>(rate * seconds);
    std::vector<float> samples;
    // Samples are interleaved by frame, with the same value on each channel: two channels at 48000
    // Hz for 0.1 s make 4800 frames and 9600 samples.
    for (int frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            samples.push_back(static_cast<float>(std::sin(2.0 * 3.14159265358979 * 440.0 * frame / rate)));
    return std::make_unique<AudioClip>("tone", channels, rate, std::move(samples));
}

/// A host whose sound device is SDL's.
HostSetup OnTheDevice() {
    HostSetup setup(SNAPJAW_FIXTURES);
    setup.backends.sound = HostBackends::Sound::Sdl;
    return setup;
}

/// Plays a one-shot and a looping clip through the audio system for a few
/// frames, changing volume, pausing and changing the clip's data on the way.
void PlayThrough(Engine& engine, AudioSystem& audio) {
    AudioClip* mono = static_cast<AudioClip*>(engine.assets().Add("audio/tone", Tone(1, 22050, 0.3)));
    AudioClip* stereo = static_cast<AudioClip*>(engine.assets().Add("audio/loop", Tone(2, 48000, 0.1)));
    AudioSource* source = GameObject::Create("Sound")->AddComponent<AudioSource>();
    source->clip = stereo;
    source->loop = true;
    source->Play();
    source->PlayOneShot(mono, 1.0f);
    for (int frame = 0; frame < 6; ++frame) {
        if (frame == 2) source->volume = 0.5f;
        if (frame == 3) audio.SetPaused(true);
        if (frame == 4) audio.SetPaused(false);
        // 2205 samples at 22050 Hz are 0.1 s of a constant level. The old data lasted 0.3 s, so
        // one-shots begun in earlier frames may still be sounding when it is replaced.
        if (frame == 5) mono->SetData(std::vector<float>(2205, 0.25f), 1, 22050);
        source->PlayOneShot(mono, 1.0f);
        engine.Frame(1.0 / 30.0);
    }
    source->Pause();
    source->UnPause();
    source->Stop();
}

TEST(SdlAudioBackend, OpensOnTheDummyDriverAndPlaysWithoutError) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    EngineHost host(OnTheDevice());
    ASSERT_TRUE(static_cast<SdlAudioBackend&>(host.audio().backend()).isOpen());
    PlayThrough(host.engine(), host.audio());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

TEST(SdlAudioBackend, TheMixReachesTheDevice) {
    // The disk driver writes the device's stream to a file: a played tone
    // shows up there as samples far from zero.
    const std::string output = testing::TempDir() + "snapjaw_audio_mix.raw";
    // A file left by an earlier run could already hold loud samples and end the wait below at
    // once.
    std::remove(output.c_str());
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output);
    ScopedEnv delay("SDL_DISKAUDIODELAY", "1");
    {
        // The inner block closes the host, and with it the device writing the file, before the
        // file is removed.
        EngineHost host(OnTheDevice());
        ASSERT_TRUE(static_cast<SdlAudioBackend&>(host.audio().backend()).isOpen());
        AudioClip* tone = static_cast<AudioClip*>(host.engine().assets().Add("audio/tone", Tone(1, 44100, 0.5)));
        AudioSource* source = GameObject::Create("Sound")->AddComponent<AudioSource>();
        source->PlayOneShot(tone, 1.0f);
        // The device thread mixes on its own; give it up to five seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        int loudest = 0;
        while (loudest < 8000 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::ifstream in(output, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A read in the middle of a write can end on half a sample, which is skipped: of 5
            // bytes only the pairs at 0 and 2 are used.
            for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
                std::int16_t sample;
                std::memcpy(&sample, &bytes[i], 2);
                // Widened to int before abs, since 32768, the magnitude of the lowest sample, does
                // not fit in 16 bits.
                loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
            }
        }
        EXPECT_GE(loudest, 8000) << "the tone's peak is 32767";
    }
    std::remove(output.c_str());
}

TEST(SdlAudioBackend, WithoutADeviceItSaysSoOnceAndPlaysSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    EngineHost host(OnTheDevice());
    EXPECT_FALSE(static_cast<SdlAudioBackend&>(host.audio().backend()).isOpen());
    PlayThrough(host.engine(), host.audio());
    // Six frames of playback must not add to the single line from opening. Asserted, because the
    // next check indexes the first line.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find("the game plays silent"), std::string::npos) << log.Lines()[0].text;
}

}  // namespace
}  // namespace engine
