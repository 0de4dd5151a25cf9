#include "tools/basinwater/basin_water.hpp"

#include <algorithm>
#include <cmath>

namespace {
// The lowest level stands a little above the deepest point, so a puddle shows
// from the start; the highest stops short of the rim.
constexpr float kLowest = 0.06f, kHighest = 0.86f;

// Teal water, darker than 0.4 in red, so that the cockroaches read all of it as water.
// One flat colour: the pictures pack small, and the scene draws it translucent.
constexpr uint8_t kWater[3] = {51, 128, 143};
// The soft edge, in pixels: wide enough that the picture, stretched over the bowl,
// keeps a smooth shore, narrow enough that the cockroaches find opaque water right by it.
constexpr float kEdgePixels = 1.5f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

float FloorHeights::At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return h[size_t(y) * size_t(width) + size_t(x)];
}

namespace BasinWater {

FloorHeights Smoothed(const FloorHeights& floor) {
    static constexpr float kWeights[5] = {1 / 16.0f, 4 / 16.0f, 6 / 16.0f, 4 / 16.0f, 1 / 16.0f};
    FloorHeights across = floor, out = floor;
    for (int y = 0; y < floor.height; ++y)
        for (int x = 0; x < floor.width; ++x) {
            float sum = 0;
            for (int i = -2; i <= 2; ++i) sum += kWeights[i + 2] * floor.At(x + i, y);
            across.h[size_t(y) * size_t(floor.width) + size_t(x)] = sum;
        }
    for (int y = 0; y < floor.height; ++y)
        for (int x = 0; x < floor.width; ++x) {
            float sum = 0;
            for (int i = -2; i <= 2; ++i) sum += kWeights[i + 2] * across.At(x, y + i);
            out.h[size_t(y) * size_t(floor.width) + size_t(x)] = sum;
        }
    return out;
}

float SurfaceHeight(const FloorHeights& floor, int level) {
    float step = (kHighest - kLowest) / float(kLevels - 1);
    if (level < kLevels) return kLowest + step * float(level);
    // Running out: from the highest level down to below the deepest point.
    float deepest = *std::min_element(floor.h.begin(), floor.h.end());
    float t = float(level - (kLevels - 1)) / float(kLastPicture - (kLevels - 1));
    return Lerp(kHighest, deepest - 0.02f, t);
}

std::vector<uint8_t> Picture(const FloorHeights& floor, int level) {
    const float surface = SurfaceHeight(floor, level);
    std::vector<uint8_t> out(size_t(floor.width) * size_t(floor.height) * 4, 0);
    for (int y = 0; y < floor.height; ++y)
        for (int x = 0; x < floor.width; ++x) {
            float depth = surface - floor.At(x, y);
            // How many pixels this point lies from the water's edge, from the slope of the floor.
            float gx = (floor.At(x + 1, y) - floor.At(x - 1, y)) / 2;
            float gy = (floor.At(x, y + 1) - floor.At(x, y - 1)) / 2;
            float slope = std::max(std::hypot(gx, gy), 1e-4f);
            float pixelsIn = depth / slope;
            float alpha = std::clamp(pixelsIn / kEdgePixels + 0.5f, 0.0f, 1.0f);
            if (alpha <= 0) continue;
            uint8_t* p = &out[(size_t(y) * size_t(floor.width) + size_t(x)) * 4];
            p[0] = kWater[0];
            p[1] = kWater[1];
            p[2] = kWater[2];
            p[3] = uint8_t(std::lround(255 * alpha));
        }
    return out;
}

}  // namespace BasinWater
