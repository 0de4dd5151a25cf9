#pragma once
// The building blocks of a voice: a seeded noise source, band-limited
// oscillators, the ADSR envelope and the three filters.
#include <cmath>
#include <cstdint>

#include "recipe.hpp"

constexpr double kTwoPi = 6.283185307179586;

// PolyBLEP: smooths the jump of a saw or square (at phase t of 0..1, dt the phase step
// of one sample) over one sample either side, which keeps high notes from aliasing
// into harsh whistles. Subtract it at the jump.
double PolyBlep(double t, double dt);

// xorshift: the same recipe always gives the same file.
struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) {
        if (!state) state = 1;
    }
    uint32_t NextBits() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double Signed() { return double(NextBits()) / 2147483648.0 - 1.0; }  // [-1, 1)
};

class Oscillator {
public:
    explicit Oscillator(uint32_t seed) : rng_(seed) {}
    // One sample at frequency `freq` (Hz); `phaseOffset` in cycles (phase modulation).
    double Next(Wave wave, double freq, double sampleRate, double duty, double phaseOffset);

private:
    double phase_ = 0;
    Rng rng_;
    double pink_[7] = {0, 0, 0, 0, 0, 0, 0};
    double brown_ = 0;
};

// Level 0..1 at time t of a voice whose gate stays open for `gate` seconds.
double EnvelopeAt(const Envelope& e, double t, double gate);

class FilterState {
public:
    double Process(const Filter& f, double x, double cutoff, double sampleRate);

private:
    double lp_ = 0;                            // one-pole state
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;  // biquad state
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double lastCutoff_ = -1;
};
