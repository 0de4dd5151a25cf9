/*
 * Turns an outline into pieces in two stages. The outline is first cleaned into counter-clockwise
 * order, which the sign tests for convexity, ears and containment all rely on. It is then returned
 * whole if it is convex and small enough, or clipped ear by ear over a shrinking list of corner
 * indices. Fewer than three usable corners give an empty result.
 */
#include "engine/physics/box2d/convex_pieces.hpp"

#include <algorithm>

namespace {
constexpr int kMaxCorners = 8;  // b2_maxPolygonVertices

// Positive when o, a, b turn left: (0,0), (1,0), (0,1) gives 1. Zero means the three lie on one
// line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return 0.5f * a;
}

// Counter-clockwise, without repeated or collinear corners.
std::vector<Vector2> Cleaned(const std::vector<Vector2>& outline) {
    std::vector<Vector2> p;
    for (Vector2 v : outline)
        if (p.empty() || (v - p.back()).sqrMagnitude() > 1e-12f) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).sqrMagnitude() <= 1e-12f) p.pop_back();
    if (p.size() >= 3 && SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    bool removed = true;
    while (removed && p.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < p.size(); ++i) {
            Vector2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            // The tolerance grows with the squared distance between the neighbours, so large
            // outlines are judged like small ones. The scan restarts after a removal because the
            // neighbours have changed.
            if (std::abs(Cross(a, b, c)) <= 1e-9f * std::max(1.0f, (c - a).sqrMagnitude())) {
                p.erase(p.begin() + long(i));
                removed = true;
                break;
            }
        }
    }
    return p;
}

bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

bool InTriangle(Vector2 q, Vector2 a, Vector2 b, Vector2 c) {
    // Points on an edge count as inside, so a corner that merely touches a candidate ear blocks
    // it.
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}
}  // namespace

std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& outline) {
    std::vector<Vector2> p = Cleaned(outline);
    if (p.size() < 3) return {};
    if (p.size() <= size_t(kMaxCorners) && IsConvex(p)) return {p};

    std::vector<std::vector<Vector2>> pieces;
    std::vector<size_t> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // Bounds the search at the square of the corner count, 25 tries for 5 corners, so an outline
    // that offers no further ear cannot loop forever.
    size_t guard = idx.size() * idx.size();
    size_t i = 0;
    while (idx.size() > 3 && guard-- > 0) {
        size_t n = idx.size();
        Vector2 a = p[idx[(i + n - 1) % n]], b = p[idx[i % n]], c = p[idx[(i + 1) % n]];
        bool ear = Cross(a, b, c) > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            size_t v = idx[k];
            if (v == idx[(i + n - 1) % n] || v == idx[i % n] || v == idx[(i + 1) % n]) continue;
            if (InTriangle(p[v], a, b, c)) ear = false;
        }
        if (ear) {
            pieces.push_back({a, b, c});
            idx.erase(idx.begin() + long(i % n));
            // After the erase, i already names the following corner. It wraps only when the last
            // one went: with i = 4 of 5 corners it becomes 0.
            i = i % idx.size();
        } else {
            i = (i + 1) % n;
        }
    }
    if (idx.size() == 3) pieces.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
    return pieces;
}
