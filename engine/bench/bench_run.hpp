#pragma once
// --bench: the loaded scene runs uncapped for warm-up frames, then timed frames,
// every one a whole real frame (a session step: the frame loop from input to
// drawing and presenting).
// Prints the milliseconds from process start to the first drawn frame, the wall
// and CPU milliseconds per timed frame, and the peak resident memory.
#include <string>

class Session;

struct BenchFigures {
    double startupMs = 0;        // process start (as the kernel saw it) to the first frame drawn
    double wallMsPerFrame = 0;
    double cpuMsPerFrame = 0;    // the whole process: our thread and the GL driver's threads
    double mainThreadCpuMsPerFrame = 0;
    long peakRssKb = 0;
    int timedFrames = 0;         // fewer than asked when the window was closed
};

struct BenchPlan {
    int warmupFrames = 30;
    int timedFrames = 600;
};

// Runs the session's current scene; the session's backend should draw (a window,
// or the offscreen driver).
BenchFigures RunBench(Session& session, const BenchPlan& plan = {});
std::string FormatBenchFigures(const BenchFigures& f);

// Milliseconds since the kernel started this process (10 ms steps on Linux).
double MillisecondsSinceProcessStart();
