/*
 * Checks audio sources by running a real engine host whose sound device only records what it is
 * asked to do. A call on a source passes through the audio system to a voice on that device, and
 * some calls also leave a sound line in the trace, so the tests compare both records. Frames drive
 * what happens over time, such as clips ending and changed volumes reaching the device. Both
 * records grow throughout a test, which is why some tests clear the device calls or compare line
 * counts before and after a step.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/host/engine_host.h"
#include "platform/core/log.h"
#include "platform/core/object_reader.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "tests/support/game_services.h"

namespace engine {
namespace {

using Op = RecordingAudioBackend::Call::Op;

// At this step a 0.2 s clip lasts exactly six frames, which the frame counts in the clip length
// test depend on.
constexpr double kFrame = 1.0 / 30.0;

/// A silent mono clip of `seconds` at 1000 frames per second.
std::unique_ptr<AudioClip> MakeClip(const std::string& name, double seconds) {
    // With one channel a sample is a frame, so 0.1 s gives 100 samples. The vector fills itself
    // with zeros, which is silence.
    return std::make_unique<AudioClip>(name, 1, 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000)));
}

/// An engine host (its sound device records), its trace in a temporary
/// file, and a few clips.
class AudioTest : public ::testing::Test {
protected:
    // The host is declared before the trace file and so is already built here. The clips can only
    // be added because its asset database exists by then.
    AudioTest() : trace(std::tmpfile()) {
        Trace::Open(trace);
        music = Add("audio/music", MakeClip("music", 1.0));
        // The path and the clip's own name differ on purpose: data files refer to "audio/eat",
        // while the trace and the device calls show "EatStartClip".
        eat = Add("audio/eat", MakeClip("EatStartClip", 0.1));
        hit = Add("audio/hit", MakeClip("hitClip", 0.2));
    }
    // The trace is detached before its file is closed. The host is destroyed only after this body
    // has run, so its teardown must not find a closed file to write to.
    ~AudioTest() override {
        Trace::Open(nullptr);
        std::fclose(trace);
    }

    /// Kept under the path as data files name it ("audio/eat" -> "audio/eat.json").
    AudioClip* Add(const std::string& path, std::unique_ptr<AudioClip> clip) {
        std::string error;
        // Ownership moves to the asset database. The fixture keeps plain pointers, which must not
        // be deleted here or used after the host is gone.
        return static_cast<AudioClip*>(engine.assets().Add(AssetDatabase::Normalize(path, error), std::move(clip)));
    }

    AudioSource* MakeSource(const std::string& name, AudioClip* clip = nullptr, float volume = 1.0f, bool loop = false,
                            GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        AudioSource* source = object->AddComponent<AudioSource>();
        // This is on by default, so it is turned off before the clip is set. Sources made here
        // then sound only when a test calls Play or PlayOneShot.
        source->playOnAwake = false;
        source->clip = clip;
        source->volume = volume;
        source->loop = loop;
        return source;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    /// The sound lines of the trace so far, without frame and time.
    std::vector<nlohmann::json> SoundLines() {
        std::vector<nlohmann::json> lines = testsupport::ReadTrace(trace, "sound");
        // Removing these keys leaves exactly the four that Line builds, so whole lines can be
        // compared for equality.
        for (nlohmann::json& line : lines)
            for (const char* key : {"f", "t", "k"}) line.erase(key);
        return lines;
    }

    // The volume is the effective one, the source's volume times the scale of the one-shot, and
    // not just the source's setting.
    static nlohmann::json Line(const char* op, const char* source, const char* clip, float volume) {
        return {{"op", op}, {"source", source}, {"clip", clip}, {"volume", volume}};
    }

    // Must stay the first member: engine, device and audio below are all taken from it, and
    // members are initialised in the order of their declaration.
    EngineHost host{HostSetup(SNAPJAW_FIXTURES)};
    Engine& engine = host.engine();
    std::FILE* trace;
    RecordingAudioBackend* device = host.recordedSound();
    AudioSystem* audio = &host.audio();
    AudioClip* music = nullptr;
    AudioClip* eat = nullptr;
    AudioClip* hit = nullptr;
};

// Seven calls on the sources give five trace lines and six device calls. The second Pause reaches
// neither record, and UnPause reaches the device but writes no trace line.
TEST_F(AudioTest, PlayPauseAndOneShotsReachTheBackendAndTheTraceWithTheirVolumes) {
    GameObject* sound = GameObject::Create("SoundManager");
    AudioSource* background = MakeSource("bg", music, 0.2f, true, sound);
    AudioSource* effects = MakeSource("effects", nullptr, 0.8f, false, sound);

    background->Play();
    // The scale multiplies the source's volume: 0.8 times 0.5 gives the 0.4 expected below. The
    // next one-shot passes no scale and plays at the full 0.8.
    effects->PlayOneShot(eat, 0.5f);
    effects->PlayOneShot(hit);
    EXPECT_TRUE(background->isPlaying());
    EXPECT_FALSE(effects->isPlaying()) << "one-shots are not the main clip";
    background->Pause();
    EXPECT_FALSE(background->isPlaying());
    background->Pause();  // not playing any more: no second pause
    background->UnPause();
    EXPECT_TRUE(background->isPlaying());
    background->Play();  // from the start again, on the same voice

    EXPECT_EQ(SoundLines(), (std::vector<nlohmann::json>{
                                Line("play", "SoundManager/bg", "music", 0.2f),
                                Line("one_shot", "SoundManager/effects", "EatStartClip", 0.4f),
                                Line("one_shot", "SoundManager/effects", "hitClip", 0.8f),
                                Line("pause", "SoundManager/bg", "music", 0.2f),
                                Line("play", "SoundManager/bg", "music", 0.2f),
                            }));
    const std::vector<RecordingAudioBackend::Call>& calls = device->calls;
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].op, Op::Start);
    EXPECT_EQ(calls[0].clip, "music");
    EXPECT_FLOAT_EQ(calls[0].volume, 0.2f);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].op, Op::Start);
    EXPECT_EQ(calls[1].clip, "EatStartClip");
    EXPECT_FLOAT_EQ(calls[1].volume, 0.4f);
    EXPECT_FALSE(calls[1].loop);
    // Each one-shot gets a voice of its own, so it can overlap both the main clip and other
    // one-shots.
    EXPECT_NE(calls[1].voice, calls[0].voice);
    EXPECT_EQ(calls[2].clip, "hitClip");
    EXPECT_NE(calls[2].voice, calls[1].voice);
    EXPECT_EQ(calls[3].op, Op::PauseVoice);
    EXPECT_EQ(calls[3].voice, calls[0].voice);
    EXPECT_EQ(calls[4].op, Op::ResumeVoice);
    EXPECT_EQ(calls[5].op, Op::Start);
    EXPECT_EQ(calls[5].voice, calls[0].voice);

    // A volume written between frames reaches the sounds at the end of the frame.
    device->calls.clear();
    background->volume = 0.5f;
    effects->volume = 2.0f;  // clamped to 1
    Frames(1);
    std::vector<std::pair<int, float>> volumes;
    for (const auto& call : device->calls)
        if (call.op == Op::SetVolume) volumes.emplace_back(call.voice, call.volume);
    // One-shots keep their own scale when the source's volume changes. With effects clamped to 1,
    // the eat shot becomes 1 times 0.5, so 0.5, and the hit shot becomes 1.
    EXPECT_EQ(volumes, (std::vector<std::pair<int, float>>{
                           {calls[0].voice, 0.5f}, {calls[1].voice, 0.5f}, {calls[2].voice, 1.0f}}));
}

TEST_F(AudioTest, ASourceThatIsDisabledOrOnAnInactiveObjectIsSilent) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. The parent case
        // needs a source with a parent, which the holder below provides.
        void (*silence)(AudioSource&);
    };
    const std::vector<Case> cases = {
        {"disabled source", [](AudioSource& s) { s.SetEnabled(false); }},
        {"inactive object", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"inactive parent", [](AudioSource& s) { s.gameObject().parent()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = GameObject::Create("Holder");
        AudioSource* source = MakeSource("Source", music, 1.0f, true, holder);
        source->Play();
        source->PlayOneShot(eat);
        // One voice for the main clip and one for the one-shot, which is why silencing must
        // produce exactly two Stop calls.
        ASSERT_EQ(audio->busyVoices(), 2);
        SoundLines();
        device->calls.clear();

        c.silence(*source);
        EXPECT_EQ(audio->busyVoices(), 0) << "silencing a source stops what it plays";
        EXPECT_EQ(device->calls.size(), 2u);
        for (const auto& call : device->calls) EXPECT_EQ(call.op, Op::Stop);
        device->calls.clear();
        // Taken after the silencing, so that only lines written by the following calls would count
        // as a difference.
        const std::size_t linesBefore = SoundLines().size();

        // Requests to a silent source are dropped rather than kept for later: even after a full
        // frame there is no device call and no new trace line.
        source->Play();
        source->PlayOneShot(eat, 1.0f);
        source->UnPause();
        Frames(1);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_TRUE(device->calls.empty());
        EXPECT_EQ(SoundLines().size(), linesBefore);
        Object::Destroy(holder);
        Frames(1);
    }
}

TEST_F(AudioTest, EnablingASourceThatPlaysOnAwakeStartsItsClip) {
    GameObject* object = GameObject::Create("Music");
    // The object is inactive while the component is added, so the clip can be set before the
    // source wakes. MakeSource would not do here, as it turns playOnAwake off.
    object->SetActive(false);
    AudioSource* source = object->AddComponent<AudioSource>();
    source->clip = music;
    EXPECT_TRUE(source->playOnAwake);
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    source->playOnAwake = false;
    // Disabling stopped the clip, and enabling does not resume it once playOnAwake is off. The
    // trace therefore holds only the first play, and it also shows that stopping a source this way
    // writes no line.
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(SoundLines(), (std::vector<nlohmann::json>{Line("play", "Music", "music", 1.0f)}));
}

TEST_F(AudioTest, ClipsEndAfterTheirLengthInUnscaledTimeAndHoldWhileAudioIsPaused) {
    struct Case {
        const char* name;
        float timeScale;
        bool loop;
        int pausedFrames;   // frames with the whole audio paused, right after Play
        // Includes the paused frames. With 10 paused frames the clip still plays after frame 15,
        // having used only 5 of its 6, and it ends at frame 16.
        int playingFrames;  // frames after which the clip still plays
    };
    // The 0.2 s clip at 1/30 s frames: it has played 6 frames' worth at the
    // sixth frame's input step and ends there.
    const std::vector<Case> cases = {
        {"plain", 1.0f, false, 0, 5},
        {"time scale does not slow sound", 0.0f, false, 0, 5},
        {"a paused audio holds the clip", 1.0f, false, 10, 15},
        {"a loop goes on", 1.0f, true, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        AudioSource* source = MakeSource("Source", hit, 1.0f, c.loop);
        source->Play();
        // Plays the same clip as a one-shot beside the main one. In the loop case the one-shot
        // still ends, leaving one busy voice instead of two.
        source->PlayOneShot(hit);
        if (c.pausedFrames > 0) audio->SetPaused(true);
        for (int frame = 1; frame <= c.playingFrames; ++frame) {
            // In cases without a pause this runs at frame 1 while nothing is paused. The single
            // resume counted at the end shows that such a call does not reach the device.
            if (frame == c.pausedFrames + 1) audio->SetPaused(false);
            Frames(1);
            ASSERT_TRUE(source->isPlaying()) << "frame " << frame;
        }
        // The one frame that takes a clip without loop past its length: the sixth played frame of
        // 1/30 s makes up the full 0.2 s.
        Frames(1);
        EXPECT_EQ(source->isPlaying(), c.loop);
        EXPECT_EQ(audio->busyVoices(), c.loop ? 1 : 0) << "the one-shot is over";
        Object::Destroy(&source->gameObject());
        Frames(1);
        // The time scale is set through a static call and not through the fixture, so it is put
        // back before the next case or test can run at 0.
        Time::SetTimeScale(1.0f);
    }
    // The recorded calls cover all four cases, but only one of them pauses the audio, so one pause
    // and one resume are expected in total.
    int pauses = 0;
    int resumes = 0;
    for (const auto& call : device->calls) {
        pauses += call.op == Op::PauseAll ? 1 : 0;
        resumes += call.op == Op::ResumeAll ? 1 : 0;
    }
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
}

TEST_F(AudioTest, AFullVoiceTableReplacesTheOldestOneShotAndKeepsMainClips) {
    AudioSource* background = MakeSource("bg", music, 1.0f, true);
    background->Play();
    AudioSource* effects = MakeSource("effects");
    // The main clip already holds a voice, so this asks for one voice more than the table has.
    // Only the first shot uses eat, and the last one has to replace it.
    for (int i = 0; i < AudioBackend::kVoiceCount; ++i) effects->PlayOneShot(i == 0 ? eat : hit);
    EXPECT_EQ(audio->busyVoices(), AudioBackend::kVoiceCount);
    EXPECT_TRUE(background->isPlaying());
    const auto& calls = device->calls;
    ASSERT_GE(calls.size(), 3u);
    // Replacing a voice shows up as a Stop followed by a Start on the same voice, the last two
    // calls. calls[0] is the background's Start, so calls[1] is the oldest one-shot; the older
    // main clip is passed over.
    const RecordingAudioBackend::Call& stop = calls[calls.size() - 2];
    const RecordingAudioBackend::Call& start = calls.back();
    EXPECT_EQ(stop.op, Op::Stop);
    EXPECT_EQ(stop.voice, calls[1].voice) << "the first one-shot made room";
    EXPECT_EQ(start.voice, calls[1].voice);
    EXPECT_EQ(start.clip, "hitClip");
}

TEST_F(AudioTest, AOneShotWithoutAClipIsOneErrorNamingTheSource) {
    AudioSource* effects = MakeSource("effects");
    LogCapture log;
    effects->PlayOneShot(nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("AudioSource on effects: PlayOneShot was called without a clip"));
    // The faulty call must not take up a voice either.
    EXPECT_EQ(audio->busyVoices(), 0);
}

TEST_F(AudioTest, BadClipDataIsRefusedWithOneErrorAndTheClipKeepsItsSound) {
    struct Case {
        int channels;
        int rate;
        std::size_t samples;
        const char* reason;
    };
    // Each row breaks one rule and keeps the others: 300 samples fill 100 whole frames of 3
    // channels, while 7 samples in 2 channels would be 3.5 frames.
    const std::vector<Case> cases = {
        {3, 1000, 300, "3 channels (1 or 2 expected)"},
        {1, 0, 10, "sample rate 0 (must be above 0)"},
        {2, 1000, 7, "7 samples do not fill whole frames of 2 channels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        LogCapture log;
        EXPECT_FALSE(eat->SetData(std::vector<float>(c.samples), c.channels, c.rate));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(std::string("AudioClip 'EatStartClip': ") + c.reason + "; the data is ignored"));
        // The length is still that of the original 100 samples at 1000 per second, so a refused
        // call changed neither the samples nor the rate.
        EXPECT_DOUBLE_EQ(eat->length(), 0.1);
    }
    // Length counts frames, not samples: 44100 samples in 2 channels are 22050 frames, which last
    // 1 s at this rate.
    AudioClip stereo("stereo", 2, 22050, std::vector<float>(22050 * 2));
    EXPECT_EQ(stereo.frameCount(), 22050);
    EXPECT_DOUBLE_EQ(stereo.length(), 1.0);
}

TEST_F(AudioTest, ADataFileSetsTheSourceAndNamesAClipMadeInCode) {
    // The clip is named by its path without an ending, the same form the fixture passes to Add.
    const nlohmann::json description = {
        {"name", "Effects"},
        {"components",
         {{{"type", "AudioSource"}, {"clip", {{"asset", "audio/eat"}}}, {"volume", 0.3}, {"loop", true},
           {"playOnAwake", false}}}}};
    ReadContext context("effects.json", &engine.assets());
    std::unique_ptr<GameObject> object = ObjectReader::ReadTemplate(description, context, engine.assets());
    ASSERT_TRUE(object);
    EXPECT_TRUE(context.errors().empty());
    const AudioSource* source = object->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // Comparing pointers shows that the path led to the very clip registered in code, not to a
    // copy or a second clip of that name.
    EXPECT_EQ(source->clip.Get(), eat);
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(source->playOnAwake);
}

}  // namespace
}  // namespace engine
