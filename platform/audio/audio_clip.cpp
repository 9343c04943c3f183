/*
 * Gives an AudioClip its sound by one of two paths. When a clip file is read, the codec reads the
 * recipe, checks it and synthesizes mono samples on the spot; code hands finished samples to
 * SetData. Either path changes the Sound only after its checks have passed, then replaces samples,
 * format and origin together and raises the revision.
 */
#include "platform/audio/audio_clip.h"

#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace engine {

/// A clip file's "recipe": read as a record, checked, then synthesized on the
/// spot so that a clip is ready the moment its file is loaded. A recipe with
/// any bad piece leaves the clip without samples.
template <>
struct Codec<AudioClip::Sound> {
    static void Read(AudioClip::Sound& sound, const nlohmann::json& value, ReadContext& context,
                     const std::string& pointer) {
        synth::Recipe recipe;
        // The context may already hold errors from elsewhere, so only growth counts: with 2 errors
        // before and 3 after, this recipe failed to read and is dropped.
        const std::size_t errorsBefore = context.errors().size();
        Codec<synth::Recipe>::Read(recipe, value, context, pointer);
        if (context.errors().size() != errorsBefore) return;
        const std::vector<synth::Problem> problems = synth::Check(recipe);
        // Each problem's own pointer is appended to the recipe's, so the error names the exact
        // spot. All problems are reported before giving up.
        for (const synth::Problem& problem : problems) context.Error(pointer + problem.pointer, problem.reason);
        if (!problems.empty()) return;
        sound.samples = synth::Synthesize(recipe);
        sound.channels = 1;
        sound.rate = synth::kSampleRate;
        ++sound.revision;
        sound.fromRecipe = true;
        // Moved last, because Synthesize still needs the recipe above.
        sound.recipe = std::move(recipe);
    }
    static nlohmann::json Write(const AudioClip::Sound& sound, WriteContext& context) {
        // Samples that came through SetData have no recipe to store, so null is written for them.
        return sound.fromRecipe ? Codec<synth::Recipe>::Write(sound.recipe, context) : nlohmann::json();
    }
    // Copies the finished samples and the revision too, so a copied clip needs no new synthesis.
    static void Copy(const AudioClip::Sound& source, AudioClip::Sound& target, CopyContext&) { target = source; }
};

namespace {

const bool recipeRegistered =
    (RegisterEnum<synth::Wave>({{"sine", 0}, {"square", 1}, {"triangle", 2}, {"saw", 3}, {"noise", 4}}),
     RegisterType<synth::Envelope>("SynthEnvelope")
         .Field("attack", &synth::Envelope::attack)
         .Field("decay", &synth::Envelope::decay)
         .Field("sustain", &synth::Envelope::sustain)
         .Field("release", &synth::Envelope::release),
     RegisterType<synth::Note>("SynthNote")
         .Field("wave", &synth::Note::wave)
         .Field("start", &synth::Note::start)
         .Field("duration", &synth::Note::duration)
         .Field("frequency", &synth::Note::frequency)
         .Field("frequencyEnd", &synth::Note::frequencyEnd)
         .Field("volume", &synth::Note::volume)
         .Field("duty", &synth::Note::duty)
         .Field("vibrato", &synth::Note::vibrato)
         .Field("vibratoRate", &synth::Note::vibratoRate)
         .Field("lowPass", &synth::Note::lowPass)
         .Field("lowPassEnd", &synth::Note::lowPassEnd)
         .Field("envelope", &synth::Note::envelope),
     RegisterType<synth::Recipe>("SynthRecipe")
         .Field("length", &synth::Recipe::length)
         .Field("peak", &synth::Recipe::peak)
         .Field("lowPass", &synth::Recipe::lowPass)
         .Field("seed", &synth::Recipe::seed)
         .Field("notes", &synth::Recipe::notes),
     true);

}  // namespace

// The key "recipe" is bound to the whole Sound, which routes it through the codec above.
const bool AudioClip::registered =
    (RegisterType<AudioClip>("AudioClip").Field("name", &AudioClip::name).Field("recipe", &AudioClip::sound), true);

// The name is set first so that an error line from SetData can show it.
AudioClip::AudioClip(std::string clipName, int channels, int sampleRate, std::vector<float> interleaved)
    : name(std::move(clipName)) {
    SetData(std::move(interleaved), channels, sampleRate);
}

bool AudioClip::SetData(std::vector<float> interleaved, int channels, int sampleRate) {
    std::string reason;
    // The channel check must come first, since the last test divides by the count. For example, 5
    // samples in 2 channels leave 1 over and are refused, while an empty vector passes and gives a
    // clip of 0 frames.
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
    sound.samples = std::move(interleaved);
    sound.channels = channels;
    sound.rate = sampleRate;
    ++sound.revision;
    // Forgets any earlier recipe, which Write would otherwise store in place of the new sound.
    sound.fromRecipe = false;
    sound.recipe = {};
    return true;
}

}  // namespace engine
