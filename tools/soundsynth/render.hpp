#pragma once
// Turns a recipe into samples: voices, music tracks, master filters, echo,
// then the level.
#include <vector>

#include "engine/audio/pcm.hpp"
#include "recipe.hpp"

constexpr int kSynthRate = 44100;

// One voice to sound: a recipe voice or a note of a track, already placed.
struct Placed {
    const Voice* voice;
    double start;       // seconds
    double gate;        // seconds the envelope is held
    double freqScale;   // note pitch relative to the voice's own curve
    double level, pan;
    unsigned seed;
};

// The notes of the music section, placed in time (music.cpp).
std::vector<Placed> PlaceMusic(const Music& music);

// Throws std::runtime_error for recipes that cannot be rendered.
Pcm Render(const Recipe& recipe);
