#pragma once
// What a 3D collision event carries (Component::OnCollisionEnter).
#include <vector>

#include "engine/core/math/math.hpp"

class BoxCollider;
class Rigidbody;
class GameObject;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other body towards the receiver
};

struct Collision {
    BoxCollider* collider = nullptr;  // the other collider
    Rigidbody* rigidbody = nullptr;   // the other body, or null for a static collider
    Vector3 impulse;                  // what the step's contact solver pushed the receiver with, N·s
    Vector3 relativeVelocity;         // the other's velocity minus the receiver's, before the step
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const;
    int contactCount() const { return int(contacts.size()); }
};
