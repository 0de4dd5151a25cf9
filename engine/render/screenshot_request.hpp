#pragma once
// A screenshot asked for during a frame is taken after that frame is drawn.
#include <string>
#include <vector>

void RequestScreenshot(const std::string& pngPath);
// Paths asked for since the last call (the window session takes them after drawing).
std::vector<std::string> TakeScreenshotRequests();
