/*
 * Keeps a Box2D world in step with the engine's colliders and rigidbodies. Registration only fills
 * lists; the world and its bodies are made during Step, which pushes engine changes in, advances
 * Box2D, copies the poses and velocities back and then delivers events. Each slot remembers the
 * values last exchanged, so a difference means game code changed something. Serials identify
 * colliders across steps and event handlers, where a pointer might have gone stale.
 */
#include "engine/physics/box2d/simulation_2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/frame_loop.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/physics/box2d/contact_hooks_2d.hpp"
#include "engine/physics/box2d/fixtures_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/collision_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/plane_hit.hpp"

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Frame2D FrameOf(const Affine3& m) {
    Frame2D f;
    f.position = {m.t.x, m.t.y};
    // The angle comes from the projected x axis. If that axis points straight along z, the y axis
    // is used, which runs 90 degrees ahead: a y axis of (-1, 0) gives atan2(1, 0), a quarter turn.
    if (m.c0.x * m.c0.x + m.c0.y * m.c0.y > 1e-12f) f.angle = std::atan2(m.c0.y, m.c0.x);
    else if (m.c1.x * m.c1.x + m.c1.y * m.c1.y > 1e-12f) f.angle = std::atan2(-m.c1.x, m.c1.y);
    return f;
}

// The collider's local XY plane, projected onto world XY, in the frame `f`.
Affine2 PlacementIn(const Affine3& m, Frame2D f) {
    float c = std::cos(f.angle), s = std::sin(f.angle);
    // Turns a vector back by the frame's angle. At 90 degrees, (0, 2) becomes (2, 0). What is left
    // in the placement is scale, shear and mirroring, which a Box2D body cannot hold.
    auto unrotate = [&](float x, float y) { return Vector2{c * x + s * y, -s * x + c * y}; };
    Affine2 a;
    a.c0 = unrotate(m.c0.x, m.c0.y);
    a.c1 = unrotate(m.c1.x, m.c1.y);
    a.t = unrotate(m.t.x - f.position.x, m.t.y - f.position.y);
    return a;
}

// The slack absorbs rounding from the sines and cosines; with an exact comparison a turning body
// could have its fixtures rebuilt at every step.
bool Near(const Affine2& a, const Affine2& b) {
    auto close = [](Vector2 p, Vector2 q) { return std::fabs(p.x - q.x) <= 1e-5f && std::fabs(p.y - q.y) <= 1e-5f; };
    return close(a.c0, b.c0) && close(a.c1, b.c1) && close(a.t, b.t);
}

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

Simulation2D& Simulation2D::Get() {
    static Simulation2D sim;
    return sim;
}

Simulation2D::~Simulation2D() = default;

void Simulation2D::HookIntoFrame() {
    // A second hook would run the simulation twice in each physics step.
    if (hooked_) return;
    hooked_ = true;
    FrameLoop::Systems().physics.push_back([](float dt) { Simulation2D::Get().Step(dt); });
}

// Serials only count up and are not reused, so an old serial yields null and not some newer
// collider.
ColliderSlot2D* Simulation2D::Live(long long serial) const {
    auto it = live_.find(serial);
    return it == live_.end() ? nullptr : it->second;
}

// ---- registration

void Simulation2D::AddCollider(Collider2D* c) {
    if (c->slot_) return;
    auto slot = std::make_unique<ColliderSlot2D>();
    slot->collider = c;
    slot->serial = ++serials_;
    c->slot_ = slot.get();
    live_[slot->serial] = slot.get();
    colliders_.push_back(std::move(slot));
    // The collider may have a registered body above it; the next step finds out and builds the
    // fixtures.
    ownersDirty_ = true;
}

void Simulation2D::RemoveCollider(Collider2D* c, bool notify) {
    ColliderSlot2D* slot = c->slot_;
    if (!slot) return;
    c->slot_ = nullptr;
    // Losing fixtures changes the body's inertia, so its mass is worked out again.
    if (slot->owner) slot->owner->massDirty = true;
    DestroyFixtures(*slot);
    // From here on Live returns null for this serial, so events still queued for it are dropped.
    live_.erase(slot->serial);
    // Its pairs end now; the partners hear about it while the collider still exists.
    std::vector<std::pair<Collider2D*, bool>> partners;
    for (const Pair& p : pairs_) {
        if (p.a != slot->serial && p.b != slot->serial) continue;
        // Partners that have not been told of an enter are not told of an exit.
        if (!p.entered) continue;
        if (ColliderSlot2D* other = Live(p.a == slot->serial ? p.b : p.a)) partners.emplace_back(other->collider, p.trigger);
    }
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == slot->serial || p.b == slot->serial; });
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](auto& s) { return s.get() == slot; });
    std::unique_ptr<ColliderSlot2D> keep = std::move(*it);
    colliders_.erase(it);
    DropWorldIfEmpty();
    // The lists are settled before any handler runs, since a handler may remove further colliders
    // and come back into this function.
    if (notify) {
        for (auto [other, trigger] : partners) {
            if (trigger) {
                Send(other, c, true, false, nullptr);
                Send(c, other, true, false, nullptr);
            } else {
                Collision2D forOther, forSelf;
                forOther.collider = c;
                forOther.otherCollider = other;
                forOther.rigidbody = c->attachedRigidbody();
                forOther.otherRigidbody = other->attachedRigidbody();
                forSelf.collider = other;
                forSelf.otherCollider = c;
                forSelf.rigidbody = forOther.otherRigidbody;
                forSelf.otherRigidbody = forOther.rigidbody;
                Send(other, c, false, false, &forOther);
                Send(c, other, false, false, &forSelf);
            }
        }
    }
}

void Simulation2D::AddBody(Rigidbody2D* rb) {
    if (rb->slot_) return;
    auto slot = std::make_unique<BodySlot2D>();
    slot->rb = rb;
    rb->slot_ = slot.get();
    bodies_.push_back(std::move(slot));
    ownersDirty_ = true;
}

void Simulation2D::RemoveBody(Rigidbody2D* rb) {
    BodySlot2D* slot = rb->slot_;
    if (!slot) return;
    rb->slot_ = nullptr;
    // Its colliders fall back to standing on their own until the next step re-homes them.
    for (auto& c : colliders_)
        if (c->owner == slot) {
            // The fixtures sit on the body destroyed below, so they must go first.
            DestroyFixtures(*c);
            c->owner = nullptr;
            // Makes ResolveOwners take this collider up again even if it finds no new owner.
            c->resolved = false;
        }
    if (slot->body) slot->body->GetWorld()->DestroyBody(slot->body);
    std::erase_if(bodies_, [&](auto& s) { return s.get() == slot; });
    ownersDirty_ = true;
    DropWorldIfEmpty();
}

// A fresh Box2D world for the next scene keeps runs independent of what came before.
void Simulation2D::DropWorldIfEmpty() {
    if (!colliders_.empty() || !bodies_.empty()) return;
    pairs_.clear();
    begins_.clear();
    // The world holds plain pointers to the hooks, so it is destroyed before them.
    world_.reset();
    hooks_.reset();
}

// ---- the step

void Simulation2D::EnsureWorld() {
    if (world_) return;
    world_ = std::make_unique<b2World>(b2Vec2(Physics2D::gravity.x, Physics2D::gravity.y));
    hooks_ = std::make_unique<ContactHooks2D>(*this);
    world_->SetContactFilter(hooks_.get());
    world_->SetContactListener(hooks_.get());
}

// Fixtures belong to one Box2D body and cannot move to another, so a change of owner destroys them
// and SyncCollider builds new ones. The old and the new owner both need their mass recomputed.
void Simulation2D::ResolveOwners() {
    if (!ownersDirty_) return;
    ownersDirty_ = false;
    for (auto& c : colliders_) {
        Rigidbody2D* rb = c->collider->attachedRigidbody();
        // A rigidbody that is not registered counts as none, and the collider then stands on a
        // static body of its own.
        BodySlot2D* want = rb ? rb->slot_ : nullptr;
        if (c->resolved && want == c->owner) continue;
        if (c->owner) c->owner->massDirty = true;
        DestroyFixtures(*c);
        c->owner = want;
        c->resolved = true;
        if (want) want->massDirty = true;
    }
}

void Simulation2D::ApplyMass(BodySlot2D& s) {
    s.massDirty = false;
    // Only dynamic bodies have mass in Box2D. Clearing the flag is fine here because a later
    // change of type sets it again.
    if (s.body->GetType() != b2_dynamicBody) return;
    s.body->ResetMassData();
    b2MassData md;
    s.body->GetMassData(&md);
    float mass = std::max(s.rb->mass, 1e-4f);
    // Inertia scales with mass: fixtures of total area 4 give mass 4, so a wanted mass of 2 halves
    // the inertia. A body without fixtures has no mass to divide by.
    if (md.mass > 0) md.I *= mass / md.mass;
    md.mass = mass;
    s.body->SetMassData(&md);
}

// Sends only what differs from the last exchange, so Box2D's own motion is left alone unless game
// code stepped in.
void Simulation2D::SyncBody(BodySlot2D& s) {
    Rigidbody2D& rb = *s.rb;
    Transform& tr = *rb.transform();
    Vector3 pos = tr.position();
    Quaternion rot = tr.rotation();
    // WriteBack records the pose after each step, so any difference now was made outside the
    // simulation.
    bool moved = !s.seen || !(pos == s.seenPosition) || !(rot == s.seenRotation);
    if (!s.body) {
        b2BodyDef def;
        Frame2D f = FrameOf(WorldAffine(tr));
        def.type = ToBox2D(rb.bodyType);
        def.position.Set(f.position.x, f.position.y);
        def.angle = f.angle;
        def.linearVelocity.Set(rb.velocity.x, rb.velocity.y);
        // The engine counts angles in degrees and Box2D in radians: 180 becomes pi.
        def.angularVelocity = rb.angularVelocity * Mathf::Deg2Rad;
        def.gravityScale = rb.gravityScale;
        def.linearDamping = rb.drag;
        def.angularDamping = rb.angularDrag;
        def.fixedRotation = rb.freezeRotation;
        def.enabled = rb.simulated;
        s.body = world_->CreateBody(&def);
        s.type = rb.bodyType;
        s.gravityScale = rb.gravityScale;
        s.drag = rb.drag;
        s.angularDrag = rb.angularDrag;
        s.freezeRotation = rb.freezeRotation;
        s.simulated = rb.simulated;
        s.mass = rb.mass;
        // The definition already carried these values and the pose, so they are recorded as sent
        // and the checks below do not send them twice.
        s.writtenVelocity = rb.velocity;
        s.writtenAngularVelocity = rb.angularVelocity;
        s.massDirty = true;
        moved = false;
    }
    b2Body* b = s.body;
    if (moved) {
        Frame2D f = FrameOf(WorldAffine(tr));
        b->SetTransform(b2Vec2(f.position.x, f.position.y), f.angle);
        b->SetAwake(true);
    }
    // Box2D recomputes mass from density when the type or the rotation lock changes, which would
    // undo ApplyMass; both cases therefore mark the mass dirty.
    if (rb.bodyType != s.type) {
        b->SetType(ToBox2D(rb.bodyType));
        s.type = rb.bodyType;
        s.massDirty = true;
    }
    if (rb.freezeRotation != s.freezeRotation) {
        b->SetFixedRotation(rb.freezeRotation);
        s.freezeRotation = rb.freezeRotation;
        s.massDirty = true;
    }
    if (rb.mass != s.mass) {
        s.mass = rb.mass;
        s.massDirty = true;
    }
    if (rb.gravityScale != s.gravityScale) b->SetGravityScale(s.gravityScale = rb.gravityScale);
    if (rb.drag != s.drag) b->SetLinearDamping(s.drag = rb.drag);
    if (rb.angularDrag != s.angularDrag) b->SetAngularDamping(s.angularDrag = rb.angularDrag);
    if (rb.simulated != s.simulated) b->SetEnabled(s.simulated = rb.simulated);
    if (!(rb.velocity == s.writtenVelocity)) {
        b->SetLinearVelocity(b2Vec2(rb.velocity.x, rb.velocity.y));
        b->SetAwake(true);
    }
    if (rb.angularVelocity != s.writtenAngularVelocity) {
        b->SetAngularVelocity(rb.angularVelocity * Mathf::Deg2Rad);
        b->SetAwake(true);
    }
    // Forces and impulses come after the velocity, which would otherwise overwrite the impulse.
    // They are cleared afterwards so that each acts in one step only.
    if (rb.pendingForce_.sqrMagnitude() > 0) b->ApplyForceToCenter(b2Vec2(rb.pendingForce_.x, rb.pendingForce_.y), true);
    if (rb.pendingImpulse_.sqrMagnitude() > 0)
        b->ApplyLinearImpulseToCenter(b2Vec2(rb.pendingImpulse_.x, rb.pendingImpulse_.y), true);
    if (rb.pendingTorque_ != 0) b->ApplyTorque(rb.pendingTorque_, true);
    if (rb.pendingAngularImpulse_ != 0) b->ApplyAngularImpulse(rb.pendingAngularImpulse_, true);
    rb.pendingForce_ = rb.pendingImpulse_ = {};
    rb.pendingTorque_ = rb.pendingAngularImpulse_ = 0;
    // SyncCollider measures placements against this frame, which is why bodies are synced before
    // colliders.
    s.frame = {{b->GetPosition().x, b->GetPosition().y}, b->GetAngle()};
}

void Simulation2D::SyncCollider(ColliderSlot2D& s) {
    Collider2D& c = *s.collider;
    Affine3 m = WorldAffine(*c.transform());
    std::vector<float> key;
    c.AppendShapeKey(key);
    if (s.owner) {
        Affine2 place = PlacementIn(m, s.owner->frame);
        // The placement is relative to the body, so a collider riding along with its body matches
        // and keeps its fixtures. A rebuild would end its Box2D contacts.
        if (s.built && key == s.key && Near(place, s.placement)) return;
        DestroyFixtures(s);
        BuildFixtures(s, s.owner->body, place);
        s.owner->massDirty = true;
        s.key = std::move(key);
        s.placement = place;
        s.built = true;
        return;
    }
    Frame2D f = FrameOf(m);
    Affine2 place = PlacementIn(m, f);
    if (s.built && key == s.key && Near(place, s.placement)) {
        // Moving or turning in the plane changes only the frame, so the static body is moved and
        // the fixtures stay. A change of scale or tilt alters the placement and leads to a
        // rebuild.
        if (!(f == s.ownFrame)) {
            s.ownBody->SetTransform(b2Vec2(f.position.x, f.position.y), f.angle);
            s.ownFrame = f;
        }
        return;
    }
    DestroyFixtures(s);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(f.position.x, f.position.y);
    def.angle = f.angle;
    s.ownBody = world_->CreateBody(&def);
    BuildFixtures(s, s.ownBody, place);
    s.key = std::move(key);
    s.placement = place;
    s.ownFrame = f;
    s.built = true;
}

void Simulation2D::WriteBack(BodySlot2D& s, Frame2D before) {
    b2Body* b = s.body;
    Rigidbody2D& rb = *s.rb;
    Transform& tr = *rb.transform();
    if (b->GetType() != b2_staticBody && b->IsEnabled()) {
        Frame2D after{{b->GetPosition().x, b->GetPosition().y}, b->GetAngle()};
        // A resting body leaves the transform untouched, so rounding cannot creep into it.
        if (!(after == before)) {
            Vector3 pos = tr.position();
            // Box2D knows nothing of depth, so z keeps the value the transform had.
            tr.SetPosition({after.position.x, after.position.y, pos.z});
            Quaternion q = tr.rotation();
            float turn = (after.angle - before.angle) * Mathf::Rad2Deg;
            if (turn != 0) {
                // Only the angle about z is the body's; any tilt out of the plane stays.
                bool flat = std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f;
                // A flat rotation is (0, 0, sin(a/2), cos(a/2)), so this recovers a. At 30 degrees
                // with a turn of 5, the result is built afresh at 35 and does not pile up rounding
                // from repeated products.
                float zAngle = 2 * std::atan2(q.z, q.w) * Mathf::Rad2Deg;
                tr.SetRotation(flat ? Quaternion::AngleAxis(zAngle + turn, {0, 0, 1})
                                    : (Quaternion::AngleAxis(turn, {0, 0, 1}) * q).normalized());
            }
        }
        rb.velocity = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
        rb.angularVelocity = b->GetAngularVelocity() * Mathf::Rad2Deg;
    }
    s.writtenVelocity = rb.velocity;
    s.writtenAngularVelocity = rb.angularVelocity;
    // Read back from the transform and not from the values just set, because SyncBody compares
    // exactly and a rounding difference would look like a move.
    s.seenPosition = tr.position();
    s.seenRotation = tr.rotation();
    s.seen = true;
}

void Simulation2D::Step(float dt) {
    if (colliders_.empty() && bodies_.empty()) return;
    EnsureWorld();
    // Set at every step, so a change to the gravity setting reaches a world that already exists.
    world_->SetGravity(b2Vec2(Physics2D::gravity.x, Physics2D::gravity.y));
    ResolveOwners();
    for (auto& b : bodies_) SyncBody(*b);
    for (auto& c : colliders_) SyncCollider(*c);
    std::vector<Frame2D> before;
    before.reserve(bodies_.size());
    for (auto& b : bodies_) {
        // Waits until the colliders are synced, since the inertia depends on the fixtures they
        // have just built.
        if (b->massDirty) ApplyMass(*b);
        // Taken after the sync, so WriteBack measures only the turn made by Box2D and not one made
        // by game code.
        before.push_back({{b->body->GetPosition().x, b->body->GetPosition().y}, b->body->GetAngle()});
    }
    // Drops the beginnings of the previous step, whose velocities must not be matched to this
    // step's enters.
    begins_.clear();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (size_t i = 0; i < bodies_.size(); ++i) WriteBack(*bodies_[i], before[i]);
    // Events come last: handlers see the finished poses and velocities, and may add or remove
    // bodies and colliders because the loops over those lists are done.
    DeliverEvents(TouchingPairs());
}
