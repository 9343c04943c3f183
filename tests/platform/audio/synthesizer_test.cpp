/*
 * Tests sound recipes by two routes: built in memory and passed to Check, Length and Synthesize,
 * or written as JSON and loaded through an asset database into a clip. Good recipes must give
 * samples of the expected count that reach the recipe's peak. Bad ones carry a single mistake
 * each, so exactly one problem or log line must come back, with a JSON pointer to the spot. Either
 * way a bad recipe yields no samples, though the file route still returns a clip object.
 */
#include "platform/audio/synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/asset.h"
#include "platform/core/log.h"

namespace engine::synth {
namespace {

// Sets the fields that most cases vary and leaves the rest of the note at its defaults, so a test
// spells out only what it is about.
Note MakeNote(Wave wave, float start, float duration, float frequency) {
    Note note;
    note.wave = wave;
    note.start = start;
    note.duration = duration;
    note.frequency = frequency;
    return note;
}

// Gives 0 for an empty vector, so an empty or silent clip cannot pass for one that reaches its
// peak.
float Loudest(const std::vector<float>& samples) {
    float loudest = 0.0f;
    for (float sample : samples) loudest = std::max(loudest, std::fabs(sample));
    return loudest;
}

TEST(SynthesizerTest, EveryWaveGivesABoundedDeterministicClipOfItsLength) {
    struct Case {
        const char* label;
        Recipe recipe;
        std::size_t frames;
    };
    // A pulse that is high for a quarter of its period averages 0.25 - 0.75 = -0.5 between levels
    // of 1 and -1, which makes this the hard case for the offset check below.
    Note sweep = MakeNote(Wave::Square, 0.0f, 0.2f, 200.0f);
    sweep.frequencyEnd = 1200.0f;
    sweep.duty = 0.25f;
    Note filtered = MakeNote(Wave::Noise, 0.05f, 0.1f, 9000.0f);
    filtered.lowPass = 4000.0f;
    filtered.lowPassEnd = 300.0f;
    Note wobble = MakeNote(Wave::Saw, 0.0f, 0.3f, 330.0f);
    wobble.vibrato = 1.0f;
    wobble.envelope.release = 0.2f;
    // A length of 0 lets the clip run until its last note has ended, release included: the layered
    // case gives the larger of 0.3 + 0.2 and 0.1 + 0.1 + 0.05, so 0.5 s, where 0.05 is the default
    // release. A length above 0 decides by itself: it cuts the 1 s triangle to 0.05 s and
    // stretches the sweep, over after 0.25 s, to 0.3 s.
    const std::vector<Case> cases = {
        {"sine, length from the note", Recipe{0.0f, 0.9f, 0.0f, 1, {MakeNote(Wave::Sine, 0.0f, 0.1f, 440.0f)}},
         static_cast<std::size_t>(std::lround(0.15 * kSampleRate))},
        {"triangle cut by the length", Recipe{0.05f, 0.5f, 0.0f, 1, {MakeNote(Wave::Triangle, 0.0f, 1.0f, 220.0f)}},
         static_cast<std::size_t>(std::lround(0.05 * kSampleRate))},
        {"square sweep", Recipe{0.3f, 1.0f, 0.0f, 1, {sweep}}, static_cast<std::size_t>(std::lround(0.3 * kSampleRate))},
        {"late noise through a sweeping low-pass, mix filtered", Recipe{0.0f, 0.8f, 2000.0f, 7, {filtered}},
         static_cast<std::size_t>(std::lround(0.2 * kSampleRate))},
        {"layered saw with vibrato and a sine", Recipe{0.0f, 0.7f, 0.0f, 1, {wobble, MakeNote(Wave::Sine, 0.1f, 0.1f, 880.0f)}},
         static_cast<std::size_t>(std::lround(0.5 * kSampleRate))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(Check(c.recipe).empty());
        const std::vector<float> samples = Synthesize(c.recipe);
        // Asserted, as the average further down divides by the sample count.
        ASSERT_EQ(samples.size(), c.frames);
        // Length answers in seconds; one frame of slack covers the rounding to whole samples.
        EXPECT_NEAR(Length(c.recipe) * kSampleRate, static_cast<double>(c.frames), 1.0);
        EXPECT_NEAR(Loudest(samples), c.recipe.peak, 1e-5f);  // non-silent, scaled to its peak, within -1..1
        double sum = 0.0;
        for (float sample : samples) sum += sample;
        EXPECT_LT(std::fabs(sum / static_cast<double>(samples.size())), 0.03);  // no offset, narrow pulses too
        // Compared bit for bit, so no state, such as a noise generator's position, may carry over
        // from one call to the next.
        EXPECT_EQ(samples, Synthesize(c.recipe));
    }
}

TEST(SynthesizerTest, NoiseFollowsTheRecipeSeedOnly) {
    Recipe recipe{0.0f, 0.9f, 0.0f, 3, {MakeNote(Wave::Noise, 0.0f, 0.05f, 20000.0f)}};
    const std::vector<float> first = Synthesize(recipe);
    std::srand(12345);  // nothing outside the recipe feeds the noise
    EXPECT_EQ(first, Synthesize(recipe));
    recipe.seed = 4;
    EXPECT_NE(first, Synthesize(recipe));
}

TEST(SynthesizerTest, CheckNamesEachBadPieceAndSynthesizeGivesNothing) {
    struct Case {
        const char* label;
        // The lambdas below capture nothing and so convert to a plain function pointer; each one
        // spoils a fresh, valid recipe in place.
        void (*spoil)(Recipe&);
        const char* pointer;
    };
    // The index in a pointer is the note's place in the list, so a change to notes[1] must be
    // reported under /notes/1. A start at kMaxLength is the exception: the start is allowed by
    // itself, and it is the end of the notes, at least 0.1 s later, that passes the limit, so the
    // pointer names the whole list.
    const std::vector<Case> cases = {
        {"no notes", [](Recipe& r) { r.notes.clear(); }, "/notes"},
        {"peak of 0", [](Recipe& r) { r.peak = 0.0f; }, "/peak"},
        {"peak above 1", [](Recipe& r) { r.peak = 1.5f; }, "/peak"},
        {"negative length", [](Recipe& r) { r.length = -1.0f; }, "/length"},
        {"too long", [](Recipe& r) { r.length = kMaxLength + 1.0f; }, "/length"},
        {"notes beyond the longest clip", [](Recipe& r) { r.notes[1].start = kMaxLength; }, "/notes"},
        {"wave out of the enumeration", [](Recipe& r) { r.notes[1].wave = static_cast<Wave>(9); }, "/notes/1/wave"},
        {"zero duration", [](Recipe& r) { r.notes[0].duration = 0.0f; }, "/notes/0/duration"},
        {"frequency above Nyquist", [](Recipe& r) { r.notes[1].frequency = 30000.0f; }, "/notes/1/frequency"},
        {"negative sweep end", [](Recipe& r) { r.notes[0].frequencyEnd = -5.0f; }, "/notes/0/frequencyEnd"},
        {"volume above 1", [](Recipe& r) { r.notes[0].volume = 2.0f; }, "/notes/0/volume"},
        {"duty of 1", [](Recipe& r) { r.notes[0].duty = 1.0f; }, "/notes/0/duty"},
        {"NaN cut-off", [](Recipe& r) { r.notes[0].lowPass = std::nanf(""); }, "/notes/0/lowPass"},
        {"sustain above 1", [](Recipe& r) { r.notes[1].envelope.sustain = 1.2f; }, "/notes/1/envelope/sustain"},
        {"negative release", [](Recipe& r) { r.notes[0].envelope.release = -0.1f; }, "/notes/0/envelope/release"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Rebuilt for each case, because spoil edits it. Two notes let the cases tell index 0 from
        // index 1.
        Recipe recipe{0.0f, 0.9f, 0.0f, 1,
                      {MakeNote(Wave::Sine, 0.0f, 0.1f, 440.0f), MakeNote(Wave::Saw, 0.0f, 0.1f, 220.0f)}};
        c.spoil(recipe);
        const std::vector<Problem> problems = Check(recipe);
        // One mistake must not set off follow-up complaints about other fields. The assert also
        // guards the indexing below.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].pointer, c.pointer);
        EXPECT_FALSE(problems[0].reason.empty());
        // Synthesize has to refuse by itself, so a caller that skipped Check gets an empty vector
        // and no half-made sound.
        EXPECT_TRUE(Synthesize(recipe).empty());
    }
}

/// Clip files in a folder of their own.
class ClipFileTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so root must stay declared before
    // assets, which takes its folder from it. The audio folder is made here because an ofstream
    // does not create directories.
    ClipFileTest() : root(MakeFolder()), assets(root.string()) { std::filesystem::create_directories(root / "audio"); }

    static std::filesystem::path MakeFolder() {
        // mkdtemp overwrites the six X's in place, hence the writable string, and creates a folder
        // with a unique name, so tests running side by side do not share files.
        std::string pattern = (std::filesystem::temp_directory_path() / "snapjaw-clips-XXXXXX").string();
        return ::mkdtemp(pattern.data());
    }
    ~ClipFileTest() override { std::filesystem::remove_all(root); }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / "audio" / name) << text; }

    std::filesystem::path root;
    AssetDatabase assets;
};

TEST_F(ClipFileTest, ARecipeFileLoadsAsASynthesizedClip) {
    // The note with its release is over after 0.1 + 0.1 = 0.2 s, so a clip of 0.25 s shows that
    // the recipe's own length was used.
    Write("ping.json", R"({"type": "AudioClip", "name": "ping", "recipe": {"length": 0.25, "peak": 0.6, "notes": [
        {"wave": "triangle", "frequency": 1320, "frequencyEnd": 1760, "duration": 0.1,
         "envelope": {"attack": 0.001, "decay": 0.08, "sustain": 0.2, "release": 0.1}}]}})");
    std::string error;
    // The cast gives null for a failed load and for an asset of another type alike.
    auto* clip = dynamic_cast<AudioClip*>(assets.LoadAsset("audio/ping", error));
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(assets.errorCount(), 0u);
    EXPECT_EQ(clip->name, "ping");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), kSampleRate);
    EXPECT_NEAR(clip->length(), 0.25, 1.0 / kSampleRate);
    EXPECT_NEAR(Loudest(clip->samples()), 0.6f, 1e-5f);
    EXPECT_TRUE(clip->hasRecipe());
    EXPECT_EQ(clip->recipe().notes.at(0).wave, Wave::Triangle);
}

TEST_F(ClipFileTest, ABadRecipeIsReportedWithFileAndPathAndLeavesTheClipSilent) {
    struct Case {
        const char* file;
        const char* recipe;
        const char* expected;  // the start of the reported line
    };
    // Most of these fail while the JSON is read into fields. The range and empty cases read well
    // and fail on their values, yet their pointers start at /recipe too:
    // /recipe/notes/0/envelope/sustain here, where Check alone would say
    // /notes/0/envelope/sustain.
    const std::vector<Case> cases = {
        {"wave.json", R"({"notes": [{"wave": "sqare"}]})", "audio/wave.json: /recipe/notes/0/wave: unknown value \"sqare\""},
        {"field.json", R"({"notes": [{"frequncy": 300}]})",
         "audio/field.json: /recipe/notes/0/frequncy: unknown field \"frequncy\" of SynthNote"},
        {"kind.json", R"({"notes": [{"duration": "long"}]})",
         "audio/kind.json: /recipe/notes/0/duration: expected a number, found string"},
        {"range.json", R"({"notes": [{"envelope": {"sustain": 3}}]})",
         "audio/range.json: /recipe/notes/0/envelope/sustain: sustain level 3"},
        {"empty.json", R"({"notes": []})", "audio/empty.json: /recipe/notes: a recipe needs at least one note"},
        {"shape.json", R"([1, 2])", "audio/shape.json: /recipe: expected an object, found array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, std::string(R"({"type": "AudioClip", "recipe": )") + c.recipe + "}");
        LogCapture log;
        std::string error;
        auto* clip = dynamic_cast<AudioClip*>(assets.LoadAsset(std::string("audio/") + c.file, error));
        ASSERT_NE(clip, nullptr) << error;
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test; the rest of the line is left open.
        EXPECT_EQ(log.Lines()[0].text.rfind(c.expected, 0), 0u) << log.Lines()[0].text;
        EXPECT_TRUE(clip->samples().empty());
        EXPECT_FALSE(clip->hasRecipe());
    }
}

}  // namespace
}  // namespace engine::synth
