/*
 * Builds local-to-world maps from the transform chain and intersects rays with the plane spanned
 * by a map's x and y axes. Maps are composed without splitting them into rotation and scale, so
 * the shear from a turned child under an unevenly scaled parent is kept.
 */
#include "engine/physics/plane_hit.hpp"

#include <cmath>

namespace {
// The columns of the quaternion's rotation matrix, each stretched by its axis scale; this form
// expects a unit quaternion.
Affine3 Local(const Transform& tr) {
    const Quaternion& q = tr.localRotation;
    const Vector3& s = tr.localScale;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Affine3 a;
    a.c0 = Vector3{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)} * s.x;
    a.c1 = Vector3{2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)} * s.y;
    a.c2 = Vector3{2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)} * s.z;
    a.t = tr.localPosition;
    return a;
}

Affine3 Compose(const Affine3& p, const Affine3& l) {
    auto dir = [&](Vector3 v) { return p.c0 * v.x + p.c1 * v.y + p.c2 * v.z; };
    return {dir(l.c0), dir(l.c1), dir(l.c2), p.Apply(l.t)};
}
}  // namespace

Affine3 WorldAffine(const Transform& t) {
    // Collected leaf to root, composed root to leaf.
    const Transform* chain[64];
    int n = 0;
    for (const Transform* p = &t; p && n < 64; p = p->parent()) chain[n++] = p;
    Affine3 m = Local(*chain[n - 1]);
    for (int i = n - 2; i >= 0; --i) m = Compose(m, Local(*chain[i]));
    return m;
}

Affine3 WorldAffineCache::Of(const Transform& t) {
    // The leaf's own map is not stored, as siblings share parents and not leaves. OfParent calls
    // back here, so the recursion climbs to the root.
    return t.parent() ? Compose(OfParent(*t.parent()), Local(t)) : Local(t);
}

Affine3 WorldAffineCache::OfParent(const Transform& t) {
    for (const Entry& e : entries_)
        if (e.t == &t) return e.m;
    Affine3 m = Of(t);
    // The slot is picked after the recursion, which may itself have stored ancestors and moved
    // `next_`; once 16 are held, the oldest is overwritten.
    entries_[next_] = {&t, m};
    next_ = (next_ + 1) % 16;
    return m;
}

bool HitPlane(const Affine3& m, Vector3 origin, Vector3 direction, bool bothWays, PlaneHit& hit) {
    // Runs once per collider per query: no square roots on the way to a miss.
    Vector3 n = Vector3::Cross(m.c0, m.c1);
    float nn = Vector3::Dot(n, n);
    float nd = Vector3::Dot(n, direction);
    // Squared lengths on both sides make the parallel test independent of scale. A flattened axis
    // or a zero direction also ends here, before the division by `nd`.
    if (nn <= 1e-20f || nd * nd <= 1e-14f * nn * Vector3::Dot(direction, direction)) return false;
    float s = Vector3::Dot(n, m.t - origin) / nd;
    if (s < 0 && !bothWays) return false;
    Vector3 r = origin + direction * s - m.t;
    float inv = 1 / nn;
    hit.distance = s;
    // Solves r = x c0 + y c1, which also holds for axes that are not perpendicular. With c0 = (2,
    // 0, 0), c1 = (0, 1, 0) and r = (3, 0, 0), `nn` is 4 and x is 6 / 4 = 1.5.
    hit.local = {Vector3::Dot(Vector3::Cross(r, m.c1), n) * inv, Vector3::Dot(Vector3::Cross(m.c0, r), n) * inv};
    hit.axisScale = {m.c0.magnitude(), m.c1.magnitude()};
    return true;
}

bool HitColliderPlane(const Transform& t, Vector3 origin, Vector3 direction, bool bothWays, PlaneHit& hit) {
    return HitPlane(WorldAffine(t), origin, direction, bothWays, hit);
}

bool HitColliderPlane(WorldAffineCache& cache, const Transform& t, Vector3 origin, Vector3 direction, bool bothWays,
                      PlaneHit& hit) {
    return HitPlane(cache.Of(t), origin, direction, bothWays, hit);
}
