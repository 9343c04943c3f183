/*
 * Turns a recipe into samples, one pass per note followed by steps over the whole mix. Synthesize
 * refuses a recipe that Check faults, sizes the buffer by Length, and lets Render add each note
 * into it. The low-pass, the fade at the end and the scaling to `peak` then run in that order.
 * Render relies on the ranges Check has verified, such as a duration above zero, and does not test
 * them again.
 */
#include "platform/audio/synthesizer.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kNyquist = kSampleRate / 2.0f;
constexpr int kTailFadeFrames = 88;  // 2 ms, so a clip cut by its length ends without a click

/// The recipe's own noise: xorshift32, never the game's shared generator.
class NoiseSource {
public:
    // The note's index is mixed in so that layered noise notes do not all repeat the same values.
    NoiseSource(int seed, std::size_t note)
        : state(static_cast<std::uint32_t>(seed) * 2654435761u ^ static_cast<std::uint32_t>(note + 1) * 40503u) {
        // Xorshift never leaves zero, so a zero state would make every value the same.
        if (state == 0) state = 0x9E3779B9u;
    }
    /// Uniform in -1..1.
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483647.5f - 1.0f;
    }

private:
    std::uint32_t state;
};

/// Exponential glide from `from` to `to` (0 = no glide) at progress 0..1.
double Glide(float from, float to, double progress) {
    if (to <= 0.0f || to == from) return from;
    // Equal progress gives equal ratios: from 440 to 880 the halfway point is about 622, not 660.
    return from * std::pow(static_cast<double>(to) / from, progress);
}

/// Share of the signal a one-pole low-pass lets through per sample.
double LowPassAlpha(double cutoff) { return 1.0 - std::exp(-2.0 * kPi * cutoff / kSampleRate); }

/// The envelope while the note is held (0 <= t <= duration).
double HeldLevel(const Envelope& e, double t) {
    // With an attack or decay of 0 its branch is not taken, so there is no division by zero. With
    // the default envelope, t = 0.03 lies halfway through the decay and gives 0.8.
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return 1.0 - (1.0 - e.sustain) * (t / e.decay);
    return e.sustain;
}

double NoteLength(const Note& note) { return static_cast<double>(note.start) + note.duration + note.envelope.release; }

// Adds one note into `mix` from its start on. Frames past the end of the buffer are dropped, which
// is how a set recipe length cuts long notes.
void Render(const Note& note, std::size_t index, int seed, std::vector<float>& mix) {
    const auto first = static_cast<std::size_t>(std::lround(note.start * kSampleRate));
    const auto frames = static_cast<std::size_t>(std::lround((note.duration + note.envelope.release) * kSampleRate));
    // The release falls from the level really reached, so a note shorter than its attack and decay
    // does not jump to the sustain level first.
    const double releaseFrom = HeldLevel(note.envelope, note.duration);
    NoiseSource noise(seed, index);
    double phase = 0.0;
    float held = noise.Next();
    double filtered = 0.0;
    for (std::size_t i = 0; i < frames && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Stays at 1 during the release, so pitch and cut-off hold their end values.
        const double progress = std::min(1.0, t / note.duration);

        double level;
        if (t <= note.duration)
            level = HeldLevel(note.envelope, t);
        else
            level = note.envelope.release > 0.0f
                        ? releaseFrom * std::max(0.0, 1.0 - (t - note.duration) / note.envelope.release)
                        : 0.0;

        double frequency = Glide(note.frequency, note.frequencyEnd, progress);
        // The depth is in semitones up and down: 1 swings 440 Hz to about 466 at the top.
        if (note.vibrato > 0.0f)
            frequency *= std::pow(2.0, note.vibrato / 12.0 * std::sin(2.0 * kPi * note.vibratoRate * t));

        double value = 0.0;
        switch (note.wave) {
            case Wave::Sine: value = std::sin(2.0 * kPi * phase); break;
            // Centred on zero whatever the duty, so narrow pulses carry no offset.
            case Wave::Square: value = (phase < note.duty ? 1.0 : -1.0) - (2.0 * note.duty - 1.0); break;
            case Wave::Triangle: value = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
            case Wave::Saw: value = 2.0 * phase - 1.0; break;
            // Changes once per cycle of `phase`, so the frequency sets how fast the noise moves.
            case Wave::Noise: value = held; break;
        }
        // Phase is accumulated rather than computed from t, so a changing frequency bends the wave
        // without jumps. At 440 Hz a cycle takes about 100 samples; the fraction that overshoots
        // is kept, so the pitch does not drift.
        phase += frequency / kSampleRate;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held = noise.Next();
        }

        if (note.lowPass > 0.0f) {
            filtered += LowPassAlpha(Glide(note.lowPass, note.lowPassEnd, progress)) * (value - filtered);
            value = filtered;
        }
        mix[first + i] += static_cast<float>(value * level * note.volume);
    }
}

/// Adds a problem unless `low <= value <= high` (NaN fails).
void InRange(std::vector<Problem>& problems, const std::string& pointer, float value, float low, float high,
             const char* what) {
    if (!(value >= low && value <= high))
        problems.push_back({pointer, std::string(what) + " " + std::to_string(value) + " is outside " +
                                         std::to_string(low) + " .. " + std::to_string(high)});
}

/// Adds a problem unless `value` is 0 (off) or `low <= value <= high`.
void OffOrInRange(std::vector<Problem>& problems, const std::string& pointer, float value, float low, float high,
                  const char* what) {
    if (value != 0.0f) InRange(problems, pointer, value, low, high, what);
}

}  // namespace

std::vector<Problem> Check(const Recipe& recipe) {
    std::vector<Problem> problems;
    OffOrInRange(problems, "/length", recipe.length, 0.001f, kMaxLength, "length in seconds");
    // Written as a negated test so that NaN is reported too.
    if (!(recipe.peak > 0.0f && recipe.peak <= 1.0f))
        problems.push_back({"/peak", "peak " + std::to_string(recipe.peak) + " must be above 0 and at most 1"});
    OffOrInRange(problems, "/lowPass", recipe.lowPass, 1.0f, kNyquist, "cut-off in Hz");
    if (recipe.notes.empty()) problems.push_back({"/notes", "a recipe needs at least one note"});

    const float maxFrequency = kNyquist;
    for (std::size_t i = 0; i < recipe.notes.size(); ++i) {
        const Note& note = recipe.notes[i];
        const std::string at = "/notes/" + std::to_string(i);
        if (static_cast<int>(note.wave) < 0 || static_cast<int>(note.wave) > static_cast<int>(Wave::Noise))
            problems.push_back({at + "/wave", "unknown wave " + std::to_string(static_cast<int>(note.wave)) +
                                                  " (sine, square, triangle, saw or noise)"});
        InRange(problems, at + "/start", note.start, 0.0f, kMaxLength, "start in seconds");
        InRange(problems, at + "/duration", note.duration, 0.001f, kMaxLength, "duration in seconds");
        InRange(problems, at + "/frequency", note.frequency, 1.0f, maxFrequency, "frequency in Hz");
        OffOrInRange(problems, at + "/frequencyEnd", note.frequencyEnd, 1.0f, maxFrequency, "frequency in Hz");
        InRange(problems, at + "/volume", note.volume, 0.0f, 1.0f, "volume");
        if (!(note.duty > 0.0f && note.duty < 1.0f))
            problems.push_back({at + "/duty", "duty " + std::to_string(note.duty) + " must lie strictly between 0 and 1"});
        InRange(problems, at + "/vibrato", note.vibrato, 0.0f, 12.0f, "vibrato in semitones");
        InRange(problems, at + "/vibratoRate", note.vibratoRate, 0.0f, 100.0f, "vibrato rate in Hz");
        OffOrInRange(problems, at + "/lowPass", note.lowPass, 1.0f, kNyquist, "cut-off in Hz");
        OffOrInRange(problems, at + "/lowPassEnd", note.lowPassEnd, 1.0f, kNyquist, "cut-off in Hz");
        InRange(problems, at + "/envelope/attack", note.envelope.attack, 0.0f, kMaxLength, "attack in seconds");
        InRange(problems, at + "/envelope/decay", note.envelope.decay, 0.0f, kMaxLength, "decay in seconds");
        InRange(problems, at + "/envelope/sustain", note.envelope.sustain, 0.0f, 1.0f, "sustain level");
        InRange(problems, at + "/envelope/release", note.envelope.release, 0.0f, kMaxLength, "release in seconds");
    }
    // Length adds up the note times, so it is asked only once they have passed. A start at 40 s
    // with a duration of 30 s is allowed field by field but ends beyond 60 s. With a set recipe
    // length, that length is compared instead.
    if (problems.empty() && Length(recipe) > kMaxLength)
        problems.push_back({"/notes", "the notes run to " + std::to_string(Length(recipe)) + " s, beyond " +
                                          std::to_string(kMaxLength) + " s"});
    return problems;
}

double Length(const Recipe& recipe) {
    if (recipe.length > 0.0f) return recipe.length;
    double end = 0.0;
    for (const Note& note : recipe.notes) end = std::max(end, NoteLength(note));
    return end;
}

std::vector<float> Synthesize(const Recipe& recipe) {
    if (!Check(recipe).empty()) return {};
    std::vector<float> mix(static_cast<std::size_t>(std::lround(Length(recipe) * kSampleRate)), 0.0f);
    for (std::size_t i = 0; i < recipe.notes.size(); ++i) Render(recipe.notes[i], i, recipe.seed, mix);

    if (recipe.lowPass > 0.0f) {
        const double alpha = LowPassAlpha(recipe.lowPass);
        double filtered = 0.0;
        for (float& sample : mix) {
            filtered += alpha * (sample - filtered);
            sample = static_cast<float>(filtered);
        }
    }
    // Fades before the peak is measured, so the scaling still reaches `peak`. The last sample is
    // multiplied by 0 and the 88th from the end by 87/88; a shorter clip is faded over its whole
    // length.
    const std::size_t fade = std::min<std::size_t>(kTailFadeFrames, mix.size());
    for (std::size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / fade;

    float loudest = 0.0f;
    for (float sample : mix) loudest = std::max(loudest, std::fabs(sample));
    // A silent mix is left alone, as there is nothing to divide by. Otherwise a loudest sample of
    // 1.8 and a peak of 0.9 give a gain of 0.5; quiet mixes are raised the same way, so note
    // volumes only weigh the notes against each other.
    if (loudest > 0.0f) {
        const float gain = recipe.peak / loudest;
        for (float& sample : mix) sample = std::clamp(sample * gain, -1.0f, 1.0f);
    }
    return mix;
}

}  // namespace engine::synth
