#pragma once
// The 2D simulation over Box2D: the registered colliders and bodies, the sync of
// transforms into Box2D before each fixed step, the write-back after it, and the
// contact and trigger events delivered once the step is done.
//
// Deterministic: everything is kept in registration order, pairs are ordered by
// collider serials, and the Box2D world is dropped whenever the last collider and
// body leave (a new scene starts from a fresh world).
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/box2d/slots_2d.hpp"

class b2World;
class Collider2D;
class Rigidbody2D;
struct Collision2D;
struct ContactHooks2D;

class Simulation2D {
public:
    static Simulation2D& Get();
    ~Simulation2D();

    // Registers the fixed step with the frame loop (once).
    void HookIntoFrame();

    void AddCollider(Collider2D* c);
    // `notify`: the pairs it was part of get their exit events now.
    void RemoveCollider(Collider2D* c, bool notify);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);

    void Step(float dt);

    // Registered (active and enabled) colliders in registration order.
    const std::vector<std::unique_ptr<ColliderSlot2D>>& colliders() const { return colliders_; }

private:
    friend struct ContactHooks2D;
    struct Pair {
        long long a, b;  // serials, a < b
        bool trigger;
        bool entered;    // its enter event went out
        bool operator<(const Pair& o) const {
            return a != o.a ? a < o.a : b != o.b ? b < o.b : trigger < o.trigger;
        }
    };
    struct Begin {  // a solid contact as Box2D began it, before the solver ran
        long long a, b;
        Vector2 relativeVelocity;  // b's minus a's
    };

    void EnsureWorld();
    void DropWorldIfEmpty();
    void ResolveOwners();
    void SyncBody(BodySlot2D& s);
    void SyncCollider(ColliderSlot2D& s);
    void ApplyMass(BodySlot2D& s);
    void WriteBack(BodySlot2D& s, Frame2D before);

    // Contacts (contacts_2d.cpp).
    std::vector<Pair> TouchingPairs();
    void DeliverEvents(std::vector<Pair> now);
    void DeliverOne(const Pair& p, bool enter);
    void Send(Collider2D* receiver, Collider2D* other, bool trigger, bool enter, const Collision2D* collision);
    Collision2D MakeCollision(ColliderSlot2D& receiver, ColliderSlot2D& other, bool enter);

    ColliderSlot2D* Live(long long serial) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactHooks2D> hooks_;
    std::vector<std::unique_ptr<ColliderSlot2D>> colliders_;
    std::vector<std::unique_ptr<BodySlot2D>> bodies_;
    std::unordered_map<long long, ColliderSlot2D*> live_;
    std::vector<Pair> pairs_;      // touching after the last step, sorted
    std::vector<Begin> begins_;    // this step's new solid contacts
    long long serials_ = 0;
    bool ownersDirty_ = true;
    bool hooked_ = false;
};
