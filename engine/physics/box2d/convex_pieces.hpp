#pragma once
// Splits a simple polygon outline into convex pieces Box2D can hold (at most
// eight corners each): a small convex outline stays whole, anything else is
// cut into triangles by ear clipping.
#include <vector>

#include "engine/core/math/math.hpp"

std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& outline);
