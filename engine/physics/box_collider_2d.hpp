#pragma once
#include "engine/physics/collider_2d.hpp"

// A size left at zero (not written in the scene, or a box added at run time)
// fits the object's sprite when the box wakes, pivot included, as adding the
// component in an editor would; without a sprite it becomes 1 × 1.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{0, 0};

    void fields(FieldVisitor& f) override;
    void Awake() override;
    bool ContainsLocalPoint(Vector2 p, Vector2 axisScale) const override;
    ShapeOutline2D Outline() const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};
