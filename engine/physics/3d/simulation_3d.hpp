#pragma once
// The 3D simulation over Bullet: each Rigidbody is one Bullet body with a compound
// of its box colliders; each box collider without a body stands on a static
// Bullet body of its own. Transforms go into Bullet before each fixed step,
// dynamic bodies come back out after it, and new contacts reach the components
// as OnCollisionEnter once the step is done.
//
// Deterministic: registration order everywhere, pairs ordered by serials, and a
// fresh Bullet world whenever the last body and collider leave.
#include <memory>
#include <vector>

#include "engine/core/math/math.hpp"

class BoxCollider;
class Rigidbody;
class btBoxShape;
class btCompoundShape;
class btRigidBody;
struct BulletWorld;

struct Body3D {
    long long serial = 0;
    Rigidbody* rb = nullptr;          // null: a lone static collider
    BoxCollider* lone = nullptr;
    std::vector<BoxCollider*> colliders;  // the compound's children, in order
    std::unique_ptr<btCompoundShape> shape;
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    std::unique_ptr<btRigidBody> body;
    std::vector<float> key;           // what the shape and material were built from
    bool seen = false;                // the transform pose below is known
    Vector3 seenPosition;
    Quaternion seenRotation;
    Vector3 writtenVelocity, writtenAngularVelocity;
    bool kinematic = false;
    ~Body3D();
};

class Simulation3D {
public:
    static Simulation3D& Get();
    ~Simulation3D();
    void HookIntoFrame();

    void AddCollider(BoxCollider* c);
    void RemoveCollider(BoxCollider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);

    void Step(float dt);

private:
    struct Pair {
        long long a, b;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const = default;
    };

    void EnsureWorld();
    void DropWorldIfEmpty();
    void Regroup();
    void Build(Body3D& s);
    void Unbuild(Body3D& s);
    void Sync(Body3D& s, float dt);
    void WriteBack(Body3D& s);
    void DeliverContacts(const std::vector<std::pair<Vector3, Vector3>>& before);
    std::vector<float> KeyOf(const Body3D& s) const;
    Body3D* Find(long long serial) const;

    std::unique_ptr<BulletWorld> world_;
    std::vector<std::unique_ptr<Body3D>> slots_;  // bodies and lone colliders, registration order
    std::vector<BoxCollider*> colliders_;         // registration order
    std::vector<Rigidbody*> bodies_;
    std::vector<Pair> pairs_;
    long long serials_ = 0;
    bool regroup_ = true;
    bool hooked_ = false;
    Vector3 lastGravity_;
};
