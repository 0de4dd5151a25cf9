#pragma once
// A screenshot asked for during a frame is taken after that frame is drawn.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/png.hpp"

void RequestScreenshot(const std::string& pngPath);
// Paths asked for since the last call (the window session takes them after drawing).
std::vector<std::string> TakeScreenshotRequests();

// A routine that needs the frame's own pixels (the mirror's photo) asks here during
// the frame; once the frame is drawn it gets the whole drawable, top row first. A run
// that draws nothing (headless without a screenshot) hands over a black frame of the
// screen's size, so the routine still finishes.
using FrameCaptureFn = std::function<void(const Image& frame)>;
void RequestFrameCapture(FrameCaptureFn done);
bool HasFrameCaptureRequests();
std::vector<FrameCaptureFn> TakeFrameCaptureRequests();
// Serves every waiting request with `frame`.
void DeliverFrameCapture(const Image& frame);
