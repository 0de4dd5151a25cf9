#pragma once
// Where a ray meets the local XY plane of a transform, in that transform's local
// coordinates. Plain geometry, exact for planes turned any way in 3D.
#include "engine/core/objects/transform.hpp"

// A transform's local-to-world map as three axis columns and a translation.
struct Affine3 {
    Vector3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1}, t;
    Vector3 Apply(Vector3 p) const { return t + c0 * p.x + c1 * p.y + c2 * p.z; }
};
Affine3 WorldAffine(const Transform& t);

// For queries over many colliders that share parents: remembers the world maps
// of the last few parents asked for. Valid only while no transform changes.
class WorldAffineCache {
public:
    Affine3 Of(const Transform& t);

private:
    Affine3 OfParent(const Transform& t);
    struct Entry {
        const Transform* t = nullptr;
        Affine3 m;
    };
    Entry entries_[16];
    int next_ = 0;
};

struct PlaneHit {
    float distance = 0;  // along the ray, in units of the direction's length
    Vector2 local;       // the hit point in the transform's local XY
    Vector2 axisScale;   // world length of the local x and y axes
};

// False when the ray runs parallel to the plane, or (unless `bothWays`) meets it behind the origin.
bool HitPlane(const Affine3& m, Vector3 origin, Vector3 direction, bool bothWays, PlaneHit& hit);
bool HitColliderPlane(const Transform& t, Vector3 origin, Vector3 direction, bool bothWays, PlaneHit& hit);
bool HitColliderPlane(WorldAffineCache& cache, const Transform& t, Vector3 origin, Vector3 direction, bool bothWays,
                      PlaneHit& hit);
