/*
 * Computes sound one sample at a time: Oscillator::Next makes the raw wave, FilterState::Process
 * filters a signal, and EnvelopeAt gives the level at a moment. The oscillator and the filter
 * carry state from one sample to the next, so separate signals need separate objects, called in
 * time order. The envelope keeps no state and can be asked for any time.
 */
#include "dsp.hpp"

#include <algorithm>

double PolyBlep(double t, double dt) {
    if (t < dt) {
        // Runs from -1 at the jump to 0 one step later; the branch below climbs from 0 to 1 just
        // before it. The saw therefore meets at 0 from both sides. With dt 0 neither branch runs,
        // so nothing divides by zero.
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

namespace {
double Frac(double x) { return x - std::floor(x); }
}  // namespace

double Oscillator::Next(Wave wave, double freq, double sampleRate, double duty, double phaseOffset) {
    double dt = std::clamp(freq / sampleRate, 0.0, 0.5);
    double t = Frac(phase_ + phaseOffset);
    phase_ = Frac(phase_ + dt);
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * t);
    case Wave::Saw: return 2.0 * t - 1.0 - PolyBlep(t, dt);
    case Wave::Square: {
        double d = std::clamp(duty, 0.01, 0.99);
        // The falling jump is at t = d, where Frac(t + 1 - d) is 0.
        return (t < d ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(Frac(t + 1.0 - d), dt);
    }
    case Wave::Triangle: return 4.0 * std::fabs(t - 0.5) - 1.0;
    case Wave::Noise: return rng_.Signed();
    case Wave::Pink: {
        // Paul Kellet's filter: -3 dB per octave, softer than white noise.
        double w = rng_.Signed();
        double* b = pink_;
        b[0] = 0.99886 * b[0] + w * 0.0555179;
        b[1] = 0.99332 * b[1] + w * 0.0750759;
        b[2] = 0.96900 * b[2] + w * 0.1538520;
        b[3] = 0.86650 * b[3] + w * 0.3104856;
        b[4] = 0.55000 * b[4] + w * 0.5329522;
        b[5] = -0.7616 * b[5] - w * 0.0168980;
        double out = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362;
        // Set after the sum, so it is heard one sample later.
        b[6] = w * 0.115926;
        return out * 0.11;
    }
    case Wave::Brown:
        // Leaky integration of white noise: a deep rumble.
        brown_ = (brown_ + 0.02 * rng_.Signed()) / 1.02;
        return brown_ * 3.5;
    }
    return 0.0;
}

double EnvelopeAt(const Envelope& e, double t, double gate) {
    auto held = [&](double x) {
        if (x < e.attack) return e.attack > 0 ? x / e.attack : 1.0;
        x -= e.attack;
        if (x < e.decay) {
            double k = 1.0 - x / e.decay;
            return e.sustain + (1.0 - e.sustain) * k * k;  // quadratic: closer to a natural decay than a line
        }
        return e.sustain;
    };
    if (t < 0) return 0.0;
    if (t < gate) return held(t);
    if (e.release <= 0) return 0.0;
    double x = (t - gate) / e.release;
    if (x >= 1.0) return 0.0;
    double k = 1.0 - x;
    // Fades from the level reached when the gate closed: attack 0.1 and gate 0.05 give 0.5, so
    // halfway through the release it is 0.5 * 0.25 = 0.125.
    return held(gate) * k * k;
}

double FilterState::Process(const Filter& f, double x, double cutoff, double sampleRate) {
    cutoff = std::clamp(cutoff, 10.0, sampleRate * 0.45);
    if (f.type != Filter::BandPass) {
        double a = 1.0 - std::exp(-kTwoPi * cutoff / sampleRate);
        lp_ += a * (x - lp_);
        return f.type == Filter::LowPass ? lp_ : x - lp_;
    }
    // Resonant band-pass (RBJ, 0 dB peak); coefficients follow cutoff sweeps.
    if (std::fabs(cutoff - lastCutoff_) > 0.5) {
        // The first call gets here because lastCutoff_ starts at -1 and the cutoff is at least 10.
        // A changed q alone does not.
        double w = kTwoPi * cutoff / sampleRate;
        double alpha = std::sin(w) / (2.0 * std::max(f.q, 0.1));
        double a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0 * std::cos(w) / a0;
        a2_ = (1.0 - alpha) / a0;
        lastCutoff_ = cutoff;
    }
    double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}
