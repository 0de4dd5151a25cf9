#pragma once
// Reading back what was drawn, and PNG files in and out. Images here are stored top
// row first, as PNG files are.
#include <cstdint>
#include <string>
#include <vector>

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
};

// The bound framebuffer's pixels (from GL's bottom-up rows), made opaque: a capture is
// a picture of the screen, whatever alpha the blending left behind.
Image ReadFramebuffer(int width, int height);
bool WritePng(const Image& image, const std::string& path);
// An empty image (width 0) when the file is missing or broken.
Image LoadPng(const std::string& path);
// ReadFramebuffer then WritePng.
bool CaptureScreenToPng(const std::string& path, int width, int height);
