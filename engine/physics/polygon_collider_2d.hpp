#pragma once
#include "engine/physics/collider_2d.hpp"

// One closed outline of local points, convex or not (not self-crossing).
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;

    void fields(FieldVisitor& f) override;
    bool ContainsLocalPoint(Vector2 p, Vector2 axisScale) const override;
    ShapeOutline2D Outline() const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};
