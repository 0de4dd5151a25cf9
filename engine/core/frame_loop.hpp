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
    std::function<void()> input;    // begin the frame's input, pump the window's events, replay the script
    std::function<void()> draw;     // draw the scene into the back buffer
    std::function<void()> present;  // show the drawn frame
};

namespace FrameLoop {
FrameSystems& Systems();
FrameHooks& Hooks();
// Advances time by dt (1/60 s in headless runs) and runs one frame.
void RunFrame(float dt);
// Forgets the physics time still owed and starts time and the frame count at 0,
// for a fresh game.
void Reset();
}  // namespace FrameLoop
