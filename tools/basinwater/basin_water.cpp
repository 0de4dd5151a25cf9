#include "tools/basinwater/basin_water.hpp"

#include <algorithm>
#include <cmath>

namespace {
// The lowest level stands a little above the deepest point, so a puddle shows
// from the start; the highest stops short of the rim.
constexpr float kLowest = 0.06f, kHighest = 0.86f;

// Teal water, darker than 0.4 in red, so that the cockroaches read it as water. Few
// colours: the pictures pack small, and the scene draws them translucent.
constexpr uint8_t kWater[3] = {51, 128, 143};
// The soft edge, in pixels: wide enough that the picture, stretched over the bowl,
// keeps a smooth shore, narrow enough that the cockroaches find opaque water right by it.
constexpr float kEdgePixels = 1.5f;
// A lighter ripple line along the shore, 7 px (0.28 units) inside it: the cockroaches
// only read the water within 0.1 units (2.5 px) of its edge, which stays plain teal.
constexpr float kRippleAt = 7, kRippleHalfWidth = 1.5f, kRippleLight = 0.4f;
// In a few steps only: the pictures then pack to a third of their size.
constexpr float kRippleSteps = 3;
constexpr uint8_t kRippleColour[3] = {255, 250, 240};  // paper

// For each pixel of water, how far (in pixels, along the grid and its diagonals) the
// nearest dry pixel lies: two sweeps of a chamfer distance.
std::vector<float> ShoreDistance(const std::vector<float>& alpha, int w, int h) {
    const float far = float(w + h), diagonal = 1.4142f;
    std::vector<float> d(alpha.size());
    for (size_t i = 0; i < alpha.size(); ++i) d[i] = alpha[i] >= 0.5f ? far : 0;
    auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : d[size_t(y) * size_t(w) + size_t(x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float& v = d[size_t(y) * size_t(w) + size_t(x)];
            v = std::min({v, at(x - 1, y) + 1, at(x, y - 1) + 1, at(x - 1, y - 1) + diagonal, at(x + 1, y - 1) + diagonal});
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            float& v = d[size_t(y) * size_t(w) + size_t(x)];
            v = std::min({v, at(x + 1, y) + 1, at(x, y + 1) + 1, at(x + 1, y + 1) + diagonal, at(x - 1, y + 1) + diagonal});
        }
    return d;
}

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
    const int w = floor.width, h = floor.height;
    std::vector<float> alpha(size_t(w) * size_t(h), 0), pixelsIn(alpha.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float depth = surface - floor.At(x, y);
            // How many pixels this point lies from the water's edge, from the slope of the floor.
            float gx = (floor.At(x + 1, y) - floor.At(x - 1, y)) / 2;
            float gy = (floor.At(x, y + 1) - floor.At(x, y - 1)) / 2;
            float slope = std::max(std::hypot(gx, gy), 1e-4f);
            size_t i = size_t(y) * size_t(w) + size_t(x);
            pixelsIn[i] = depth / slope;
            alpha[i] = std::clamp(pixelsIn[i] / kEdgePixels + 0.5f, 0.0f, 1.0f);
        }
    std::vector<float> shore = ShoreDistance(alpha, w, h);
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4, 0);
    for (size_t i = 0; i < alpha.size(); ++i) {
        if (alpha[i] <= 0) continue;
        // The ripple: lighter water in a band well inside the shore, placed by the floor's
        // slope (a smooth line) but only where the nearest dry pixel is far enough away
        // (in the narrow channel round the drain the slope would misplace it).
        float band = std::clamp(1 - std::fabs(pixelsIn[i] - kRippleAt) / kRippleHalfWidth, 0.0f, 1.0f);
        float clear = std::clamp(shore[i] - (kRippleAt - kRippleHalfWidth - 1), 0.0f, 1.0f);
        float ripple = std::round(band * clear * kRippleSteps) / kRippleSteps * kRippleLight;
        uint8_t* p = &out[i * 4];
        for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::lround(Lerp(kWater[c], kRippleColour[c], ripple)));
        p[3] = uint8_t(std::lround(255 * alpha[i]));
    }
    return out;
}

}  // namespace BasinWater
