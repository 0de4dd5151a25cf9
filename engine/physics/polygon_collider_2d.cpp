/*
 * Gives a collider a free outline: point tests work on the raw points, while the simulation gets
 * them cut into convex pieces with the offset already added.
 */
#include "engine/physics/polygon_collider_2d.hpp"

#include "engine/physics/box2d/convex_pieces.hpp"

REGISTER_COMPONENT(PolygonCollider2D, ExecutionOrder::Default);

void PolygonCollider2D::fields(FieldVisitor& f) {
    Collider2D::fields(f);
    f("points", points);
}

bool PolygonCollider2D::ContainsLocalPoint(Vector2 p, Vector2) const {
    // Even-odd crossing test; concave outlines need no decomposition here.
    Vector2 q = p - offset;
    bool inside = false;
    size_t n = points.size();
    // `j` trails `i` by one, starting at the last point to close the outline. Without points the
    // loop never runs and the answer is false.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vector2 a = points[i], b = points[j];
        // The uneven comparison counts a shared corner once and skips level edges, so the division
        // never meets zero.
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

ShapeOutline2D PolygonCollider2D::Outline() const {
    ShapeOutline2D o;
    std::vector<Vector2> moved(points);
    for (Vector2& v : moved) v += offset;
    o.pieces = ConvexPieces(moved);
    return o;
}

void PolygonCollider2D::AppendShapeKey(std::vector<float>& key) const {
    Collider2D::AppendShapeKey(key);
    key.push_back(float(points.size()));
    for (Vector2 v : points) key.insert(key.end(), {v.x, v.y});
}
