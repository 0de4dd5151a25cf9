#pragma once
// A sound recipe as the synthesiser reads it. The file format is described in
// content/sounds/README.md; the names here follow its keys.
#include <map>
#include <string>
#include <vector>

#include "curve.hpp"

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pink, Brown };

struct Lfo {
    double rate = 0;   // Hz
    double depth = 0;  // vibrato: semitones; tremolo: 0..1 of the level
    double delay = 0;  // seconds before it fades in
};

struct Envelope {
    double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.05;
};

struct Filter {
    enum Type { LowPass, HighPass, BandPass } type = LowPass;
    Curve cutoff = Curve(1000.0);
    double q = 1.0;  // band-pass only
};

struct Repeat {
    int count = 1;
    double every = 0.1;    // seconds between repeats
    double falloff = 1.0;  // level factor from one repeat to the next
    double jitter = 0.0;   // random spread of pitch (fraction) and time (fraction of `every`)
};

struct Voice {
    Wave wave = Wave::Sine;
    Curve freq = Curve(440.0);
    double duty = 0.5;  // square only
    double start = 0, duration = 0.2;
    double volume = 1.0, pan = 0.0;
    Envelope env;
    std::vector<Filter> filters;
    double fmRatio = 0;  // 0: no frequency modulation
    Curve fmIndex = Curve(0.0);
    Lfo vibrato, tremolo;
    Repeat repeat;
    unsigned seed = 1;
};

struct Track {
    std::string instrument;
    std::string notes;
    double volume = 1.0, pan = 0.0;
    double legato = 0.9;  // fraction of the note's length the gate stays open
    int transpose = 0;    // semitones
};

struct Music {
    double tempo = 0;  // beats per minute; 0: no music section
    int beatsPerBar = 4, bars = 4;
    double swing = 0;  // delays every second eighth by this fraction of an eighth
    std::map<std::string, std::vector<Voice>> instruments;  // layers per instrument
    std::vector<Track> tracks;
    double seconds() const { return tempo > 0 ? bars * beatsPerBar * 60.0 / tempo : 0.0; }
};

struct Echo {
    double delay = 0, feedback = 0.3, mix = 0.3;
    bool pingPong = false;  // stereo: alternate sides
    double damp = 3000;     // low-pass in the feedback path, Hz
};

// The singing voice's settings (the "singer" key).
struct Singer {
    double volume = 1.0, pan = 0.0;
    double legato = 0.92;      // fraction of a syllable's length that is sung
    double breath = 0.05;      // breath noise in the voice, 0..1
    double softness = 1800;    // Hz: the source is rounded off above this (lower: softer)
    double formants = 1.0;     // every formant times this (above 1: a smaller, younger voice)
    int transpose = 0;         // semitones
    Lfo vibrato{5.2, 0.25, 0.22};
    unsigned seed = 1;
};

// One syllable of the melody: what the lyrics show, how it sounds, its note and place.
struct Syllable {
    std::string text;        // as shown, with its punctuation; a trailing '-' joins the next syllable
    std::string sound;       // in the singer's spelling
    std::string note;        // "G4"
    double freq = 0;         // Hz of `note`
    double beat = 0;         // beats from the start of the song
    double beats = 1;        // length in beats
};

struct Recipe {
    double length = 0;  // seconds; 0: as long as the voices (and echo tail) last
    bool stereo = false;
    bool loop = false;  // tails wrap to the start, so the file loops without a seam
    bool normalize = true;
    double peakDb = -3.0;  // with normalize: the peak level; without: a plain gain in dB
    double pitch = 1.0;    // every frequency times this (variants through "base")
    double fadeOut = 0.0;  // seconds of fade at the end (not for loops)
    std::vector<Voice> voices;
    Music music;
    std::vector<Filter> master;
    Echo echo;
    Lfo vibrato;  // added to every voice's vibrato (a wobbly, ghostly variant)
    Singer singer;
    std::vector<Syllable> melody;  // sung over the music, in order
};

// The frequency of a note name such as "C4", "F#3" or "Bb2" (music.cpp); throws
// std::runtime_error for anything else.
double NoteFrequency(const std::string& name);

// Seconds from the start of the music to `beat`, the swing included (music.cpp).
double BeatSeconds(const Music& music, double beat);

// Reads a recipe file; "base" names a recipe in the same folder that this one
// patches. Throws std::runtime_error with a readable message. Every file read is
// added to `readFiles` (for the build's dependency file).
Recipe LoadRecipe(const std::string& path, std::vector<std::string>* readFiles = nullptr);
