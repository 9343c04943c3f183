#pragma once
// A small synthesizer for short sound effects and a music loop: a recipe of
// layered notes, each an oscillator (sine, square, triangle, saw or noise)
// under an ADSR envelope, with an exponential pitch sweep, an optional
// vibrato and an optional one-pole low-pass whose cut-off may sweep too. The
// mix may pass one more low-pass and is then scaled so that its loudest
// sample reaches `peak`. Output: 44100 Hz mono floats in -1..1.
//
// The same recipe always gives the same samples: noise comes from a
// generator of its own, seeded by the recipe, never from the game's shared
// random generator.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::synth {

inline constexpr int kSampleRate = 44100;
/// Longest clip a recipe may ask for, in seconds.
inline constexpr float kMaxLength = 60.0f;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f;  // seconds from silence to full
    float decay = 0.05f;    // seconds from full down to the sustain level
    float sustain = 0.6f;   // level held until the note ends, 0..1
    float release = 0.05f;  // seconds from the note's end down to silence
};

struct Note {
    Wave wave = Wave::Sine;
    float start = 0.0f;        // seconds into the clip
    float duration = 0.1f;     // seconds held; the release follows
    float frequency = 440.0f;  // Hz when the note starts (noise: new values per second)
    float frequencyEnd = 0.0f; // Hz when the held part ends; 0 keeps `frequency`
    float volume = 1.0f;       // weight in the mix, 0..1
    float duty = 0.5f;         // square only: share of a cycle spent high
    float vibrato = 0.0f;      // depth in semitones; 0 = none
    float vibratoRate = 6.0f;  // Hz
    float lowPass = 0.0f;      // cut-off in Hz; 0 = none
    float lowPassEnd = 0.0f;   // cut-off when the held part ends; 0 keeps `lowPass`
    Envelope envelope;
};

struct Recipe {
    float length = 0.0f;  // seconds; 0 = until the last note has faded out
    float peak = 0.9f;    // loudest sample after scaling, above 0 and at most 1
    float lowPass = 0.0f; // cut-off in Hz over the whole mix; 0 = none
    int seed = 1;         // of the noise generator
    std::vector<Note> notes;
};

/// One reason a recipe cannot be played, at a JSON pointer below the recipe
/// ("/notes/2/frequency").
struct Problem {
    std::string pointer;
    std::string reason;
};

/// Empty when the recipe can be played.
std::vector<Problem> Check(const Recipe& recipe);

/// Seconds of sound the recipe makes: its length, or when its last note has
/// faded out.
double Length(const Recipe& recipe);

/// The samples of a recipe that passes Check; empty for one that does not.
std::vector<float> Synthesize(const Recipe& recipe);

}  // namespace engine::synth
