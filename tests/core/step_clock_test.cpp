// The logic keeps 60 steps a second whatever the drawing rate: a table of drawing
// rates and stalls, each with the steps its drawn frames owe.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/step_clock.hpp"

namespace {
struct Case {
    const char* name;
    std::vector<double> frameSeconds;  // wall time of each drawn frame
    std::vector<int> steps;            // logic steps each drawn frame runs
};

std::vector<double> Repeat(double seconds, int n) { return std::vector<double>(size_t(n), seconds); }

const Case kCases[] = {
    {"20 fps", Repeat(1.0 / 20, 4), {3, 3, 3, 3}},
    {"30 fps", Repeat(1.0 / 30, 4), {2, 2, 2, 2}},
    {"60 fps", Repeat(1.0 / 60, 4), {1, 1, 1, 1}},
    // 144 Hz: most drawn frames owe nothing yet; 12 frames owe 5 steps.
    {"144 fps", Repeat(1.0 / 144, 12), {0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1}},
    // A stall of one second runs 4 steps and drops the rest: the game slows down
    // instead of jumping, and the next frames are back to one step each.
    {"1 s stall", {1.0 / 60, 1.0, 1.0 / 60, 1.0 / 60}, {1, 4, 1, 1}},
    // Timer jitter around 1/60 s still makes one step a frame.
    {"jitter", {0.01665, 0.01668, 0.01666, 0.01667}, {1, 1, 1, 1}},
    // A clock that went backwards, or a zero-length frame, owes nothing.
    {"no time", {-0.5, 0, 1.0 / 60}, {0, 0, 1}},
};

class StepClockTable : public ::testing::TestWithParam<Case> {};

TEST_P(StepClockTable, OwesStepsAtSixtyPerSecond) {
    const Case& c = GetParam();
    StepClock clock;
    std::vector<int> steps;
    for (double s : c.frameSeconds) {
        steps.push_back(clock.Advance(s));
        EXPECT_LE(steps.back(), StepClock::kMaxSteps);
    }
    EXPECT_EQ(steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(Rates, StepClockTable, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n;
    for (char ch : std::string(info.param.name)) n += (ch == ' ' ? '_' : ch);
    return n;
});

// Over a long run the steps match wall time exactly, at every drawing rate.
TEST(StepClock, KeepsRealTimeOverAMinute) {
    for (double fps : {20.0, 30.0, 60.0, 144.0, 59.94}) {
        StepClock clock;
        long steps = 0;
        int frames = int(60 * fps);
        for (int i = 0; i < frames; ++i) steps += clock.Advance(1.0 / fps);
        EXPECT_NEAR(double(steps), 60.0 * frames / fps, 1.0) << fps << " fps";
    }
}

TEST(StepClock, WaitsForTheNextStep) {
    StepClock clock;
    EXPECT_EQ(clock.Advance(0.01), 0);
    EXPECT_NEAR(clock.UntilNextStep(), 1.0 / 60 - 0.01, 2e-4);
    EXPECT_EQ(clock.Advance(clock.UntilNextStep()), 1);
}

// A replayed script in a window: never more than one step a frame.
TEST(StepClock, OneStepAtMostWhenReplaying) {
    StepClock clock(1);
    EXPECT_EQ(clock.Advance(1.0 / 20), 1);
    EXPECT_EQ(clock.Advance(1.0), 1);
    EXPECT_EQ(clock.Advance(1.0 / 60), 1);
}
}  // namespace
