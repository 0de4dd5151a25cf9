#pragma once
// Global 2D physics settings and queries.
#include <vector>

#include "engine/core/math/math.hpp"
#include "engine/physics/collider_2d.hpp"  // the queries hand out colliders

namespace Physics2D {
inline Vector2 gravity{0, -9.81f};  // read at every fixed step; reset at each scene load

// Which object layers (GameObject::layer, 0 to 31) meet in the simulation: by
// default every layer meets every other. A pair set to ignore neither collides
// nor raises trigger events; the queries below still see every collider.
// Kept until the next fresh game (Statics::ResetAll).
inline constexpr int kLayerCount = 32;
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
// Whether colliders on these two objects' layers meet.
bool LayersCollide(int layerA, int layerB);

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
