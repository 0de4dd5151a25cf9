/*
 * Turns camera frames into the RGBA layout textures use, bottom row first, and can turn a finished
 * picture upside down in place. Sizes are checked before any pixel is touched, and a refused frame
 * leaves the output as it was.
 */
#include "engine/platform/camera/camera_pixels.hpp"

#include <algorithm>
#include <cstring>

namespace {
uint8_t Clamp255(int v) { return uint8_t(std::clamp(v, 0, 255)); }
}  // namespace

namespace CameraPixels {
bool YuyvToRgba(const uint8_t* data, size_t size, int width, int height, int stride, std::vector<uint8_t>& rgba) {
    // An odd width is refused because two neighbouring pixels share one U and V pair.
    if (!data || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || (width & 1) != 0) return false;
    // The last row needs no padding: 4 × 2 pixels with stride 12 take 12 + 8 = 20 bytes.
    if (stride < width * 2 || size < size_t(stride) * size_t(height - 1) + size_t(width) * 2) return false;
    rgba.resize(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = data + size_t(stride) * size_t(y);
        // Texture rows go bottom first.
        uint8_t* out = rgba.data() + size_t(height - 1 - y) * size_t(width) * 4;
        for (int x = 0; x < width; x += 2, in += 4) {
            // BT.601 limited range, in whole numbers.
            const int u = in[1] - 128, v = in[3] - 128;
            for (int k = 0; k < 2; ++k) {
                // The bytes run Y0 U Y1 V, so `k` picks byte 0 or 2. With neutral colour, Y 16
                // gives 0 and Y 235 gives 65390 >> 8 = 255.
                const int c = 298 * (in[k * 2] - 16);
                *out++ = Clamp255((c + 409 * v + 128) >> 8);
                *out++ = Clamp255((c - 100 * u - 208 * v + 128) >> 8);
                *out++ = Clamp255((c + 516 * u + 128) >> 8);
                *out++ = 255;
            }
        }
    }
    return true;
}

void FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
    const size_t row = size_t(width) * 4;
    if (rgba.size() < row * size_t(height)) return;
    std::vector<uint8_t> tmp(row);
    // Stopping at half the height keeps rows from being swapped back; with 5 rows the middle one
    // stays put.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * row;
        uint8_t* b = rgba.data() + size_t(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}
}  // namespace CameraPixels
