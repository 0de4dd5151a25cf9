#pragma once
// Runs drawn frames until oneFrame returns false; oneFrame(steps) runs that many
// logic steps and draws once (FrameLoop::RunFrame). On the desktop this is a plain
// loop; in the browser each drawn frame is an animation-frame callback.
#include <functional>

enum class FramePacing {
    Free,      // one step per drawn frame, as fast as it goes: headless runs, benchmarks
    OneStep,   // one step per drawn frame, at most 60 drawn frames a second: a window replaying a script
    RealTime,  // 60 steps per second of wall time, up to 4 per drawn frame (StepClock): a window
};

void RunMainLoop(std::function<bool(int steps)> oneFrame, FramePacing pacing);
