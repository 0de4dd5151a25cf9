#pragma once
// The singer: a small formant voice that sings the recipe's melody. A glottal-like
// source (a band-limited sawtooth, softened, with vibrato, a little drift and
// breath) runs through a cascade of formant resonators that glide from sound to
// sound; noise bursts and hisses make the consonants at the edges of a syllable.
#include <string>
#include <vector>

#include "recipe.hpp"

// One sung syllable placed in time.
struct SungNote {
    std::string sound;  // its sounds in the singer's spelling (see content/sounds/README.md)
    double freq;        // Hz
    double start;       // seconds
    double length;      // seconds until the next note may start (the gate is legato times this)
};

// The formant frequencies (Hz) of a vowel a, e, i, o or u, before the singer's shift.
struct VowelFormants {
    double f1, f2, f3;
};
VowelFormants FormantsOf(char vowel);

// Throws std::runtime_error naming the sound when `sound` has a letter the singer
// cannot say or no vowel to carry the note.
void CheckSound(const std::string& sound);

// The syllables of the recipe's melody, placed in seconds (the music's swing included).
std::vector<SungNote> PlaceMelody(const Recipe& recipe);

// A word of the lyrics as it is shown and the second its first syllable starts.
struct SungWord {
    std::string text;  // without the hyphens between syllables and without punctuation
    double seconds;
};
std::vector<SungWord> SungWords(const Recipe& recipe);

// The sung line, mono, `seconds` long at `sampleRate`.
std::vector<double> Sing(const Singer& singer, const std::vector<SungNote>& notes, double seconds, double sampleRate);
