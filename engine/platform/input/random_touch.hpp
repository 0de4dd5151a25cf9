#pragma once
// A seeded storm of input for soak runs (--random-touch N): random taps, drags,
// bursts of several events in one frame, Escape presses, two to five fingers at
// once, tilts, held keys (the space bar as the second finger, the arrows) and the
// focus lost and regained, for N frames; then a tail of Escape presses with time
// between them, so that a game that keeps its promises ends back in the free
// room. Every finger and key it puts down comes up again, every focus it takes
// comes back. The same N and seed give the same script.
#include <string>

namespace RandomTouch {
// Frames the tail of back presses and settling adds after the N random ones.
inline constexpr int kTailFrames = 12 * 45 + 240;
// The whole run: the random frames and the tail.
inline int TotalFrames(int frames) { return frames + kTailFrames; }
// An input script (input_script.hpp) of TotalFrames(frames) frames.
std::string Script(int frames, unsigned long long seed);
}  // namespace RandomTouch
