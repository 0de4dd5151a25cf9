/*
 * Keeps the table of layer pairs that ignore each other and answers point and ray queries over the
 * simulation's registered colliders. The queries share one helper, which meets each collider's
 * plane with a ray, tests the local point and sorts the hits by distance. They read the transforms
 * directly, so a moved object is found at its new place before the next physics step.
 */
#include "engine/physics/physics_2d.hpp"

#include <algorithm>

#include "engine/core/statics.hpp"
#include "engine/physics/box2d/simulation_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/plane_hit.hpp"

namespace {
// One bit per layer pair that does not meet, kept symmetric.
unsigned ignoredLayers[Physics2D::kLayerCount] = {};
bool ValidLayer(int l) { return l >= 0 && l < Physics2D::kLayerCount; }
}  // namespace

STATIC_RESET(Physics2D) {
    Physics2D::gravity = {0, -9.81f};
    std::fill(std::begin(ignoredLayers), std::end(ignoredLayers), 0u);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    if (ignore) {
        // Both directions are written so that the order of the arguments never matters: for layers
        // 3 and 5, bit 5 of entry 3 and bit 3 of entry 5.
        ignoredLayers[a] |= 1u << b;
        ignoredLayers[b] |= 1u << a;
    } else {
        ignoredLayers[a] &= ~(1u << b);
        ignoredLayers[b] &= ~(1u << a);
    }
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    // A layer out of range is never ignored, so LayersCollide answers true for it.
    return ValidLayer(a) && ValidLayer(b) && (ignoredLayers[a] >> b & 1u) != 0;
}

bool Physics2D::LayersCollide(int a, int b) { return !GetIgnoreLayerCollision(a, b); }

namespace {
std::vector<Collider2D*> Crossing(Vector3 origin, Vector3 direction, bool bothWays) {
    struct Hit {
        float distance;
        Collider2D* collider;
    };
    std::vector<Hit> hits;
    // Lives for one query only, since transforms may move before the next.
    WorldAffineCache cache;
    for (const auto& slot : Simulation2D::Get().colliders()) {
        Collider2D* c = slot->collider;
        // Without an owner there is no body to switch the collider off, so it stays in.
        if (slot->owner && !slot->owner->rb->simulated) continue;
        PlaneHit h;
        if (HitColliderPlane(cache, *c->transform(), origin, direction, bothWays, h) && c->ContainsLocalPoint(h.local, h.axisScale))
            hits.push_back({h.distance, c});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.collider);
    return out;
}
}  // namespace

std::vector<Collider2D*> Physics2D::RaycastAll(Vector3 origin, Vector3 direction) {
    return Crossing(origin, direction, false);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    // Starting at z 0 with a unit direction makes the distance equal to world z, so a plane at -2
    // sorts before one at 3.
    return Crossing({point.x, point.y, 0}, {0, 0, 1}, true);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    std::vector<Collider2D*> all = OverlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}
