#pragma once
// Reading back what was drawn, as an image with the top row first (as PNG files are).
#include <string>

#include "engine/platform/png.hpp"

// The bound framebuffer's pixels (from GL's bottom-up rows), made opaque: a capture is
// a picture of the screen, whatever alpha the blending left behind.
Image ReadFramebuffer(int width, int height);
// ReadFramebuffer, then the PNG file.
bool CaptureScreenToPng(const std::string& path, int width, int height);
