#pragma once
// What a 2D collision event carries. Field names follow the engine the game was
// designed for: `collider` is the other one, `otherCollider` the receiver's own.
#include <vector>

#include "engine/core/math/math.hpp"

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;   // world XY
    Vector2 normal;  // from the receiver's collider towards the other
};

struct Collision2D {
    Collider2D* collider = nullptr;          // the other collider
    Collider2D* otherCollider = nullptr;     // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;        // the other collider's body, or null
    Rigidbody2D* otherRigidbody = nullptr;   // the receiver's body, or null
    std::vector<ContactPoint2D> contacts;    // empty on exit
    Vector2 relativeVelocity;                // the other's velocity minus the receiver's, before the step solved it

    GameObject* gameObject() const;  // the other collider's object
    Transform* transform() const;
    int contactCount() const { return int(contacts.size()); }
};
