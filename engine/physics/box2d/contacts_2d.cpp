// Which collider pairs touch after a step, and the enter and exit events that
// follow from the change, delivered once Box2D is done.
#include <algorithm>

#include "engine/physics/box2d/contact_hooks_2d.hpp"
#include "engine/physics/box2d/simulation_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/collision_2d.hpp"

namespace {
// A kinematic body counts as moving here. A collider without an owning body does not, since it
// stands on a static Box2D body.
bool Moves(const ColliderSlot2D& s) { return s.owner && s.owner->rb->bodyType != RigidbodyType2D::Static; }

// Fixtures overlapping one trigger fixture.
struct TriggerQuery : b2QueryCallback {
    b2Fixture* trigger;
    ColliderSlot2D* slot;
    std::vector<long long>* out;
    // Returning true keeps the query running; false would end it at the first fixture and lose the
    // overlaps behind it.
    bool ReportFixture(b2Fixture* g) override {
        ColliderSlot2D* other = SlotOf(g);
        // A collider made of several pieces must not trigger itself, nor do colliders that share
        // one body trigger each other.
        if (other == slot || g->GetBody() == trigger->GetBody() || !g->GetBody()->IsEnabled()) return true;
        // As in the engine the game was designed for: a trigger needs a moving body on one side.
        if (!Moves(*slot) && !Moves(*other)) return true;
        if (!LayersMeet(slot, other)) return true;
        // The tree query compares only enlarged bounding boxes, so the real shapes are tested
        // here. A collider with several overlapping pieces is reported once for each piece;
        // TouchingPairs removes the repeats.
        if (b2TestOverlap(trigger->GetShape(), 0, g->GetShape(), 0, trigger->GetBody()->GetTransform(),
                          g->GetBody()->GetTransform()))
            out->push_back(other->serial);
        return true;
    }
};

// Gives the body's linear velocity without any share from its spin, and zero for a collider that
// has no body.
Vector2 VelocityOf(const ColliderSlot2D& s) {
    if (!s.owner || !s.owner->body) return {};
    b2Vec2 v = s.owner->body->GetLinearVelocity();
    return {v.x, v.y};
}
}  // namespace

// Returns the pairs sorted and without repeats, lower serial first. The merge in DeliverEvents
// depends on that order.
std::vector<Simulation2D::Pair> Simulation2D::TouchingPairs() {
    std::vector<Pair> now;
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        // Box2D keeps a contact as soon as the enlarged boxes overlap, so one in the list may
        // still have a gap between its shapes.
        if (!c->IsTouching()) continue;
        long long a = SlotOf(c->GetFixtureA())->serial, b = SlotOf(c->GetFixtureB())->serial;
        now.push_back({std::min(a, b), std::max(a, b), false, false});
    }
    std::vector<long long> hits;
    for (auto& s : colliders_) {
        for (b2Fixture* f : s->fixtures) {
            if (!f->IsSensor() || !f->GetBody()->IsEnabled()) continue;
            hits.clear();
            TriggerQuery q;
            q.trigger = f;
            q.slot = s.get();
            q.out = &hits;
            // Two overlapping triggers find each other, once from each side. With serials 3 and 7
            // both finds become the pair 3, 7, and the unique pass below leaves one.
            world_->QueryAABB(&q, f->GetAABB(0));
            for (long long o : hits) now.push_back({std::min(s->serial, o), std::max(s->serial, o), true, false});
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(),
                          [](const Pair& x, const Pair& y) { return !(x < y) && !(y < x); }),
              now.end());
    return now;
}

// Walks the old and new sorted lists side by side. With 1-2 and 1-5 before and 1-5 and 2-3 now,
// 1-2 exits, 1-5 carries on and 2-3 enters. Exits go out before enters.
void Simulation2D::DeliverEvents(std::vector<Pair> now) {
    std::vector<Pair> exits, enters;
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < now.size()) {
        if (j == now.size() || (i < pairs_.size() && pairs_[i] < now[j])) {
            // A pair whose enter was not delivered gets no exit either.
            if (pairs_[i].entered) exits.push_back(pairs_[i]);
            ++i;
        } else if (i == pairs_.size() || now[j] < pairs_[i]) {
            enters.push_back(now[j]);
            ++j;
        } else {
            // The fresh list knows nothing of past events, so the flag is carried over; without it
            // a lasting touch would enter again each step.
            now[j].entered = pairs_[i].entered;
            if (!now[j].entered) enters.push_back(now[j]);
            ++i, ++j;
        }
    }
    // The new state must be in place before the first event, because a handler may remove a
    // collider and RemoveCollider then edits pairs_. The loops below run over local copies for the
    // same reason.
    pairs_ = std::move(now);
    for (const Pair& p : exits) DeliverOne(p, false);
    for (const Pair& p : enters) {
        // A collider removed by an earlier event takes its pairs with it.
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), p);
        if (it == pairs_.end() || p < *it || it->entered) continue;
        // Set before delivery, so that a handler removing one of the two colliders finds the pair
        // entered and its exit is sent.
        it->entered = true;
        DeliverOne(p, true);
    }
}

// Looks both colliders up by serial, since an earlier handler may have removed one. The lower
// serial hears the event first.
void Simulation2D::DeliverOne(const Pair& p, bool enter) {
    ColliderSlot2D* a = Live(p.a);
    ColliderSlot2D* b = Live(p.b);
    if (!a || !b) return;
    Collider2D* ca = a->collider;
    Collider2D* cb = b->collider;
    if (p.trigger) {
        Send(ca, cb, true, enter, nullptr);
        // The first Send ran game code that may have removed either collider, so both are looked
        // up again.
        if (Live(p.a) && Live(p.b)) Send(cb, ca, true, enter, nullptr);
        return;
    }
    // Both sides are filled in before any handler runs, so the second receiver sees the state from
    // before the first one reacted.
    Collision2D forA = MakeCollision(*a, *b, enter), forB = MakeCollision(*b, *a, enter);
    Send(ca, cb, false, enter, &forA);
    if (Live(p.a) && Live(p.b)) Send(cb, ca, false, enter, &forB);
}

Collision2D Simulation2D::MakeCollision(ColliderSlot2D& receiver, ColliderSlot2D& other, bool enter) {
    Collision2D c;
    c.collider = other.collider;
    c.otherCollider = receiver.collider;
    c.rigidbody = other.owner ? other.owner->rb : nullptr;
    c.otherRigidbody = receiver.owner ? receiver.owner->rb : nullptr;
    // Velocities after the step serve for exits, and for enters without a noted beginning. By then
    // the solver has usually changed them.
    c.relativeVelocity = VelocityOf(other) - VelocityOf(receiver);
    if (!enter) return c;
    long long lo = std::min(receiver.serial, other.serial), hi = std::max(receiver.serial, other.serial);
    // The noted velocity is that of the higher serial relative to the lower. If the higher one
    // came in at (-3, 0) against a resting partner, the lower receives (-3, 0) and the higher (3,
    // 0).
    for (const Begin& b : begins_)
        if (b.a == lo && b.b == hi) {
            c.relativeVelocity = receiver.serial == lo ? b.relativeVelocity : -b.relativeVelocity;
            break;
        }
    // Colliders of several pieces can have one contact for each pair of pieces, so the whole list
    // is searched and the points of all matches are gathered.
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching()) continue;
        ColliderSlot2D* sa = SlotOf(k->GetFixtureA());
        ColliderSlot2D* sb = SlotOf(k->GetFixtureB());
        bool forward = sa == &receiver && sb == &other;
        if (!forward && !(sa == &other && sb == &receiver)) continue;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        Vector2 n{wm.normal.x, wm.normal.y};
        if (!forward) n = -n;
        for (int i = 0; i < k->GetManifold()->pointCount; ++i) c.contacts.push_back({{wm.points[i].x, wm.points[i].y}, n});
    }
    return c;
}

void Simulation2D::Send(Collider2D* receiver, Collider2D* other, bool trigger, bool enter, const Collision2D* collision) {
    GameObject* go = receiver->gameObject();
    if (go->isDestroyed() || !go->activeInHierarchy()) return;
    // The collider's object hears it, and its body's object when that is another one.
    std::vector<Component*> targets;
    // The receivers are collected before any of them is called, because a handler may add or
    // remove components and upset a loop over the live list.
    for (auto& c : go->components()) targets.push_back(c.get());
    if (Rigidbody2D* rb = receiver->attachedRigidbody(); rb && rb->gameObject() != go)
        for (auto& c : rb->gameObject()->components()) targets.push_back(c.get());
    for (Component* t : targets) {
        // An earlier handler in this loop may have destroyed this component. The check relies on a
        // destroyed component staying in memory until the loop ends.
        if (t->isDestroyed()) continue;
        // For triggers the collision pointer is null; only the two collision branches below read
        // it.
        if (trigger && enter) t->OnTriggerEnter2D(other);
        else if (trigger) t->OnTriggerExit2D(other);
        else if (enter) t->OnCollisionEnter2D(*collision);
        else t->OnCollisionExit2D(*collision);
    }
}
