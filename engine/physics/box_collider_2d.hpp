#pragma once
#include "engine/physics/collider_2d.hpp"

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    void fields(FieldVisitor& f) override;
    bool ContainsLocalPoint(Vector2 p, Vector2 axisScale) const override;
    ShapeOutline2D Outline() const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};
