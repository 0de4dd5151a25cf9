#pragma once
#include "engine/physics/collider_2d.hpp"

// A circle of `radius` in local units; in the world its radius scales with the
// larger of the object's x and y scales, so it stays round.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    void fields(FieldVisitor& f) override;
    bool ContainsLocalPoint(Vector2 p, Vector2 axisScale) const override;
    ShapeOutline2D Outline() const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};
