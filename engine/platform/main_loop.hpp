#pragma once
// Runs frames until oneFrame returns false. On the desktop this is a plain loop;
// in the browser each frame is an animation-frame callback.
#include <functional>

void RunMainLoop(std::function<bool()> oneFrame);
