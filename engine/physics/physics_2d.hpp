#pragma once
// Global 2D physics settings and queries.
#include <vector>

#include "engine/core/math/math.hpp"
#include "engine/physics/collider_2d.hpp"  // the queries hand out colliders

namespace Physics2D {
inline Vector2 gravity{0, -9.81f};  // read at every fixed step; reset at each scene load

// Every active, enabled 2D collider the ray crosses, at any distance ahead of
// `origin`. Each collider is tested on its own object's local XY plane (however
// that plane is turned in 3D): the ray meets the plane, the point goes into the
// collider's local space and is tested against the shape. Nearest first (by the
// distance along the ray); equal distances keep the order the colliders were enabled.
// Colliders whose body is not simulated are left out.
std::vector<Collider2D*> RaycastAll(Vector3 origin, Vector3 direction);

// Colliders whose projection onto the world XY plane holds the point, lowest world z first.
std::vector<Collider2D*> OverlapPointAll(Vector2 point);
Collider2D* OverlapPoint(Vector2 point);  // the first of those, or null
}  // namespace Physics2D
