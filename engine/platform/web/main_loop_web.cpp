// The browser owns the loop: a page that blocks in main() never draws, so each
// frame runs as the animation frame callback and the browser keeps control in between.
#ifdef __EMSCRIPTEN__
#include "engine/platform/main_loop.hpp"

#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "engine/core/step_clock.hpp"
#include "engine/core/time.hpp"

namespace {

std::function<bool(int)> frameFunction;
FramePacing framePacing = FramePacing::RealTime;
StepClock stepClock;
double lastCallbackMs = -1;
int framesRun = 0;

void RunOneFrame() {
    int steps = 1;
    if (framePacing != FramePacing::Free) {
        // The animation frame comes at the display's rate (30, 60, 120, 144 Hz): the
        // logic keeps 60 steps a second, and a callback that owes none leaves the
        // last picture on screen.
        double now = emscripten_get_now();
        steps = lastCallbackMs < 0 ? stepClock.Advance(StepClock::kStep) : stepClock.Advance((now - lastCallbackMs) / 1000.0);
        lastCallbackMs = now;
        if (steps == 0) return;
    }
    // The browser test holds the game at the frame of its next scripted event until it
    // has sent it, so that a slow machine cannot let the game run past it.
    int runUntil = EM_ASM_INT({ return typeof window.pimzelRunUntil === 'number' ? window.pimzelRunUntil : -1; });
    if (runUntil >= 0) {
        steps = std::min(steps, runUntil - Time::frameCount);
        if (steps <= 0) return;
    }
    bool goOn = frameFunction(steps);
    ++framesRun;
    // The page times the first drawn frame; the browser test counts logic steps
    // (the frames of the state line), which a slow drawing rate runs several of
    // per animation frame.
    EM_ASM({ if (Module.pimzelFrameDone) Module.pimzelFrameDone($0, $1, $2); }, Time::frameCount, goOn ? 0 : 1,
           framesRun);
    if (!goOn) {
        emscripten_cancel_main_loop();
    }
}

}  // namespace

void RunMainLoop(std::function<bool(int)> oneFrame, FramePacing pacing) {
    frameFunction = std::move(oneFrame);
    framePacing = pacing;
    stepClock = StepClock(pacing == FramePacing::RealTime ? StepClock::kMaxSteps : 1);
    lastCallbackMs = -1;
    framesRun = 0;
    // Frame rate 0 means requestAnimationFrame. With simulate_infinite_loop this call
    // does not return and no destructors run, which is why whatever must happen at
    // the end belongs in the last call of oneFrame, not after this call. main()'s own
    // locals stay valid, but the frames of the functions main() called inside a try
    // block do not: the exception glue rewinds the stack pointer to main() as the
    // throw passes, and the frames run over that memory. So oneFrame must not hold
    // references to locals of its caller (a member of a longer-lived object will do).
    emscripten_set_main_loop(RunOneFrame, 0, 1);
}

#endif
