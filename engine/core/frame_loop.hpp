#pragma once
// One frame of the game, in the one order every system and component relies on.
#include <functional>
#include <vector>

// Engine systems plug into the frame at fixed points. Each list runs in the
// order the systems registered.
struct FrameSystems {
    std::vector<std::function<void()>> input;          // read events, publish touches and keys
    std::vector<std::function<void(float)>> physics;   // one fixed step, with its contact events
    std::vector<std::function<void(float)>> animation; // sample clips after the per-frame steps
    std::vector<std::function<void()>> draw;           // after everything else
    std::vector<std::function<void()>> afterDraw;      // captures and mixing for the frame
};

namespace FrameLoop {
FrameSystems& Systems();
// Advances time by dt (1/60 s in headless runs) and runs one frame.
void RunFrame(float dt);
// Forgets the physics time still owed, for a fresh scene.
void Reset();
}  // namespace FrameLoop
