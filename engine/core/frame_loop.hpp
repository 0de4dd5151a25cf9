#pragma once
// One frame of the game, in the one order every system and component relies on.
#include <functional>
#include <vector>

// Engine systems plug into the frame at fixed points, once, from their static
// initialisers. Each list runs in the order the systems registered.
struct FrameSystems {
    std::vector<std::function<void(float)>> physics;   // one fixed step, with its contact events
    std::vector<std::function<void(float)>> animation; // sample clips after the per-frame steps
    std::vector<std::function<void(float)>> sound;     // the frame's sound, once its logic is done
};

// What the running game plugs in around the frame (the session sets them, a test
// may too). An empty hook is skipped: tests that feed Input themselves and draw
// nothing run frames without any.
struct FrameHooks {
    std::function<void()> input;    // the frame's first step: begin its input, pump the window's events, replay the script
    // Each further logic step of the same drawn frame: its input begins (last step's
    // downs and ups are over) with no new events from the window. Empty: as input.
    std::function<void()> stepInput;
    std::function<void()> draw;     // draw the scene into the back buffer
    std::function<void()> present;  // show the drawn frame
};

namespace FrameLoop {
FrameSystems& Systems();
FrameHooks& Hooks();
// One drawn frame: `steps` logic steps of dt each (1/60 s), then drawing and
// presenting once, then a scene change asked for. A logic step is input, starts,
// physics, updates, due calls, animation, late updates, end of frame, destroys and
// the step's sound; the first step takes the frame's input (hooks.input), later
// ones hooks.stepInput. A step that asks for a scene change is the frame's last:
// the frame draws and the new scene loads before any more steps. Returns the
// steps run (at least 1 when steps >= 1).
int RunFrame(float dt, int steps = 1);
// Forgets the physics time still owed and starts time and the frame count at 0,
// for a fresh game.
void Reset();
}  // namespace FrameLoop
