#pragma once
// What the simulation keeps per registered collider and body, beside Box2D's own objects.
#include <vector>

#include "engine/core/math/math.hpp"
#include "engine/physics/rigidbody_2d.hpp"

class b2Body;
class b2Fixture;
class Collider2D;

// A pose in the world XY plane.
struct Frame2D {
    Vector2 position;
    float angle = 0;  // radians
    bool operator==(const Frame2D&) const = default;
};

// The projection of a collider's local XY plane into its body's frame: p -> t + c0 p.x + c1 p.y.
struct Affine2 {
    Vector2 c0{1, 0}, c1{0, 1}, t;
    Vector2 Apply(Vector2 p) const { return t + c0 * p.x + c1 * p.y; }
    float det() const { return c0.x * c1.y - c0.y * c1.x; }
};

struct BodySlot2D {
    Rigidbody2D* rb = nullptr;
    b2Body* body = nullptr;
    Frame2D frame;                 // the pose the colliders are built against this step
    bool seen = false;             // the transform pose below is known
    Vector3 seenPosition;          // world pose of the transform after the last write-back
    Quaternion seenRotation;
    Vector2 writtenVelocity;
    float writtenAngularVelocity = 0;
    // What Box2D was last given.
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float gravityScale = 1, mass = 1, drag = 0, angularDrag = 0;
    bool freezeRotation = false, simulated = true;
    bool massDirty = true;
};

struct ColliderSlot2D {
    Collider2D* collider = nullptr;
    long long serial = 0;          // registration order; orders pairs and query ties
    bool resolved = false;         // `owner` is up to date
    BodySlot2D* owner = nullptr;   // null: the collider stands on a static body of its own
    b2Body* ownBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    bool built = false;
    std::vector<float> key;        // the shape values the fixtures were built from
    Affine2 placement;             // and their placement in the body's frame
    Frame2D ownFrame;
};
