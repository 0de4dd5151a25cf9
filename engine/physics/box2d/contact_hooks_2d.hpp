#pragma once
// Box2D's callbacks: triggers are kept out of Box2D's contact solver (the
// simulation tests trigger overlaps itself, so kinematic and static bodies get
// trigger events too), and each solid contact's relative velocity is noted the
// moment it begins, before the solver changes it. Nothing reaches game code from here.
#include <box2d/box2d.h>

#include "engine/core/objects/game_object.hpp"
#include "engine/physics/box2d/simulation_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"

inline ColliderSlot2D* SlotOf(b2Fixture* f) {
    return reinterpret_cast<ColliderSlot2D*>(f->GetUserData().pointer);
}

// The layer matrix of Physics2D, for two registered colliders.
inline bool LayersMeet(const ColliderSlot2D* a, const ColliderSlot2D* b) {
    const GameObject* ga = a && a->collider ? a->collider->gameObject() : nullptr;
    const GameObject* gb = b && b->collider ? b->collider->gameObject() : nullptr;
    return !ga || !gb || Physics2D::LayersCollide(ga->layer, gb->layer);
}

struct ContactHooks2D : b2ContactFilter, b2ContactListener {
    Simulation2D& sim;
    explicit ContactHooks2D(Simulation2D& s) : sim(s) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return !a->IsSensor() && !b->IsSensor() && LayersMeet(SlotOf(a), SlotOf(b)) &&
               b2ContactFilter::ShouldCollide(a, b);
    }

    void BeginContact(b2Contact* c) override {
        ColliderSlot2D* a = SlotOf(c->GetFixtureA());
        ColliderSlot2D* b = SlotOf(c->GetFixtureB());
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        b2Vec2 at = c->GetManifold()->pointCount > 0 ? wm.points[0] : c->GetFixtureA()->GetBody()->GetPosition();
        b2Vec2 rel = c->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                     c->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at);
        Vector2 v{rel.x, rel.y};
        if (a->serial < b->serial) sim.begins_.push_back({a->serial, b->serial, v});
        else sim.begins_.push_back({b->serial, a->serial, -v});
    }
};
