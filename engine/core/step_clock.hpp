#pragma once
// How many logic steps a drawn frame owes. The game's logic steps at exactly 60
// steps per second of real time, since every frame count and per-frame constant
// assumes that rate: a slow frame owes several steps, a fast one none yet. Past
// maxSteps the owed time is dropped, so after a stall the game slows down for a
// moment instead of jumping ahead.
#include <algorithm>
#include <cmath>

class StepClock {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxSteps = 4;

    explicit StepClock(int maxSteps = kMaxSteps) : maxSteps_(std::max(1, maxSteps)) {}

    // Adds the wall time since the last call; returns the steps to run now
    // (0..maxSteps). A clock that went backwards counts as no time.
    int Advance(double elapsedSeconds) {
        if (!(elapsedSeconds > 0)) elapsedSeconds = 0;  // also NaN
        owed_ += elapsedSeconds;
        int steps = int(std::floor((owed_ + kSlack) / kStep));
        if (steps > maxSteps_) {
            steps = maxSteps_;
            owed_ = std::fmod(owed_, kStep);  // keep the phase, drop the debt
        } else {
            owed_ -= steps * kStep;
        }
        // A step taken within the slack leaves owed_ a hair below zero: that time is
        // borrowed from the next step, so the rate stays exactly 60 per second.
        return steps;
    }
    // Wall seconds until the next step is owed.
    double UntilNextStep() const { return std::max(0.0, kStep - owed_ - kSlack); }
    void Reset() { owed_ = 0; }

private:
    // Frames timed a hair short of 1/60 s (timer resolution, vsync jitter) still owe their step.
    static constexpr double kSlack = 1e-4;
    int maxSteps_;
    double owed_ = 0;
};
