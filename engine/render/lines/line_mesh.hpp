#pragma once
// A polyline as a ribbon of triangles facing the camera, with a width curve and a
// colour gradient along its length.
#include <cstdint>
#include <vector>

#include "engine/core/math/color.hpp"
#include "engine/core/math/vector.hpp"
#include "engine/render/gl/draw_list.hpp"

// Width along the line: keys (t, width) with t from 0 (start) to 1 (end), linear in between.
struct WidthCurve {
    std::vector<Vector2> keys;  // sorted by t; empty means a width of 1
    float Evaluate(float t) const;
};

struct LineStyle {
    WidthCurve widthCurve;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
};

struct LineShape {
    std::vector<LocalVertex> vertices;
    std::vector<uint16_t> indices;
};

// `points` in world space; the ribbon turns towards `cameraPosition` at every point.
// Repeated points are skipped; fewer than two distinct points give an empty shape.
LineShape BuildLineShape(const std::vector<Vector3>& points, const LineStyle& style, Vector3 cameraPosition);
