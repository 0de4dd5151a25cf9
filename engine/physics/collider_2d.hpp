#pragma once
// The shared base of the 2D colliders. A collider's shape lies in its object's
// local XY plane; the simulation uses its projection onto the world XY plane,
// the camera-ray query the exact plane however the object is turned in 3D.
#include <vector>

#include "engine/core/objects/world.hpp"

class Rigidbody2D;
struct ColliderSlot2D;

// A collider's shape in its transform's local space (offset applied): either one
// circle or convex pieces, which the simulation turns into Box2D fixtures.
struct ShapeOutline2D {
    bool isCircle = false;
    Vector2 center;
    float radius = 0;
    std::vector<std::vector<Vector2>> pieces;
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset;
    // The material pair, as a shared 2D physics material would give it.
    float bounciness = 0;
    float friction = 0.4f;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The body this collider moves with: the nearest enabled one on the object or above.
    Rigidbody2D* attachedRigidbody() const;
    // True when the world XY point lies inside the shape's projection onto world XY.
    bool OverlapPoint(Vector2 worldPoint) const;

    // Point test in the transform's local space; `axisScale` is the length of the
    // local x and y axes in world units (circles stay round in the world).
    virtual bool ContainsLocalPoint(Vector2 p, Vector2 axisScale) const = 0;
    virtual ShapeOutline2D Outline() const = 0;
    // Every value the shape depends on; the simulation rebuilds fixtures when it changes.
    virtual void AppendShapeKey(std::vector<float>& key) const;

private:
    friend class Simulation2D;
    ColliderSlot2D* slot_ = nullptr;  // set while registered with the simulation
};
