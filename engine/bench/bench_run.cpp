#include "engine/bench/bench_run.hpp"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/sdl/gl_functions.hpp"
#include "engine/platform/session.hpp"

namespace {
double Seconds(const timespec& t) { return double(t.tv_sec) + double(t.tv_nsec) * 1e-9; }

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return Seconds(t);
}

// Waits for the driver to finish what was submitted, so a frame counts as drawn
// (and the timed run ends) only when its pixels are there.
void FinishDrawing() {
    if (gl.Finish) gl.Finish();
}
}  // namespace

#ifdef __linux__
double MillisecondsSinceProcessStart() {
    // Field 22 of /proc/self/stat: the start time in clock ticks after boot; the
    // command name in field 2 may hold spaces, so count from its closing parenthesis.
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) startTicks = std::stoull(field);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (Seconds(now) - double(startTicks) / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}
#else
// Without /proc: from the start of our static initialisation, which misses the loader.
namespace {
const auto processStart = std::chrono::steady_clock::now();
}
double MillisecondsSinceProcessStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
}
#endif

BenchFigures RunBench(Session& session, const BenchPlan& plan) {
    BenchFigures f;
    bool running = session.Step();
    FinishDrawing();
    f.startupMs = MillisecondsSinceProcessStart();
    for (int i = 1; i < plan.warmupFrames && running; ++i) running = session.Step();
    FinishDrawing();

    using Clock = std::chrono::steady_clock;
    Clock::time_point wall0 = Clock::now();
    double cpu0 = ProcessCpuSeconds(), thread0 = ThreadCpuSeconds();
    while (running && f.timedFrames < plan.timedFrames) {
        running = session.Step();
        ++f.timedFrames;
    }
    FinishDrawing();
    double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    double cpu = ProcessCpuSeconds() - cpu0, thread = ThreadCpuSeconds() - thread0;

    if (f.timedFrames > 0) {
        f.wallMsPerFrame = wall * 1000.0 / f.timedFrames;
        f.cpuMsPerFrame = cpu * 1000.0 / f.timedFrames;
        f.mainThreadCpuMsPerFrame = thread * 1000.0 / f.timedFrames;
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    f.peakRssKb = u.ru_maxrss;  // kilobytes on Linux
    return f;
}

std::string FormatBenchFigures(const BenchFigures& f) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "startup to first frame: %.0f ms\n"
                  "frames timed: %d\n"
                  "wall per frame: %.3f ms\n"
                  "cpu per frame: %.3f ms (main thread %.3f ms)\n"
                  "peak resident memory: %.1f MB\n",
                  f.startupMs, f.timedFrames, f.wallMsPerFrame, f.cpuMsPerFrame, f.mainThreadCpuMsPerFrame,
                  double(f.peakRssKb) / 1024.0);
    return line;
}
