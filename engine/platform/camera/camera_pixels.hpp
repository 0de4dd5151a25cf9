#pragma once
// Turning a camera's frame into the RGBA rows of a texture (bottom row first).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace CameraPixels {
// YUYV 4:2:2 (two pixels in four bytes: Y0 U Y1 V), rows top first, `stride`
// bytes a row. False when the buffer is too short for the size.
bool YuyvToRgba(const uint8_t* data, size_t size, int width, int height, int stride, std::vector<uint8_t>& rgba);
// RGBA rows top first (a canvas) to bottom first.
void FlipRows(std::vector<uint8_t>& rgba, int width, int height);
// Camera frames larger than this are refused: a broken driver cannot make the
// game allocate gigabytes.
inline constexpr int kMaxSide = 4096;
}  // namespace CameraPixels
