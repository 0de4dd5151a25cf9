#pragma once
// The water standing in the sink's basin at one level, worked out from the height
// of the basin's floor (a grey picture: black the deepest point, white the rim).
// The water covers every point whose floor lies below the level's height; its
// picture is dark and opaque where there is water and clear elsewhere, so that the
// same picture serves as the edge map the cockroaches follow.
#include <cstdint>
#include <vector>

struct FloorHeights {
    int width = 0, height = 0;
    std::vector<float> h;  // 0..1, top row first
    float At(int x, int y) const;
};

namespace BasinWater {
inline constexpr int kLevels = 48;          // 0..47 while playing
inline constexpr int kLastPicture = 79;     // 48..79: the water running out
// The drawing's heights come in 256 grey steps, which would fray the water's edge once the
// picture is stretched over the bowl: a small blur (1-4-6-4-1 each way) evens them out.
FloorHeights Smoothed(const FloorHeights& floor);
// The height the water reaches at picture `level` (0..79).
float SurfaceHeight(const FloorHeights& floor, int level);
// RGBA, top row first: the water of that level.
std::vector<uint8_t> Picture(const FloorHeights& floor, int level);
}  // namespace BasinWater
