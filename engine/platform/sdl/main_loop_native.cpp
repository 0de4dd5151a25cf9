#ifndef __EMSCRIPTEN__
#include "engine/platform/main_loop.hpp"

#include <chrono>
#include <thread>

#include "engine/core/step_clock.hpp"

void RunMainLoop(std::function<bool(int)> oneFrame, FramePacing pacing) {
    if (pacing == FramePacing::Free) {
        while (oneFrame(1)) {
        }
        return;
    }
    using Clock = std::chrono::steady_clock;
    StepClock clock(pacing == FramePacing::RealTime ? StepClock::kMaxSteps : 1);
    int steps = clock.Advance(StepClock::kStep);  // the first frame owes its step at once
    Clock::time_point last = Clock::now();
    while (oneFrame(steps)) {
        // Vsync may already have waited in the swap; a faster display (or none)
        // sleeps out the rest of the step here, so the game never runs ahead of 60.
        for (;;) {
            Clock::time_point now = Clock::now();
            steps = clock.Advance(std::chrono::duration<double>(now - last).count());
            last = now;
            if (steps > 0) break;
            std::this_thread::sleep_for(std::chrono::duration<double>(clock.UntilNextStep()));
        }
    }
}
#endif
