/*
 * Gives a collider a circle around its offset, with the radius's sign ignored by both the point
 * test and the outline.
 */
#include "engine/physics/circle_collider_2d.hpp"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(CircleCollider2D, ExecutionOrder::Default);

void CircleCollider2D::fields(FieldVisitor& f) {
    Collider2D::fields(f);
    f("radius", radius);
}

bool CircleCollider2D::ContainsLocalPoint(Vector2 p, Vector2 axisScale) const {
    // Measured in world units on the collider's plane.
    Vector2 d{(p.x - offset.x) * axisScale.x, (p.y - offset.y) * axisScale.y};
    // With radius 0.5 and axis scales (2, 1) this is 1 world unit in every direction, so a local y
    // of 0.9 still counts as inside.
    float r = std::fabs(radius) * std::max(axisScale.x, axisScale.y);
    return d.sqrMagnitude() <= r * r;
}

ShapeOutline2D CircleCollider2D::Outline() const {
    ShapeOutline2D o;
    o.isCircle = true;
    o.center = offset;
    o.radius = std::fabs(radius);
    return o;
}

void CircleCollider2D::AppendShapeKey(std::vector<float>& key) const {
    Collider2D::AppendShapeKey(key);
    key.push_back(radius);
}
