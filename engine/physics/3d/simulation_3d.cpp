/*
 * Mirrors the enabled boxes and bodies into a Bullet world, steps it and carries the results back.
 * Registering only marks the grouping as stale; the next Step sorts the boxes into slots, one per
 * Rigidbody and one per box without a body. Sync then hands script changes to Bullet, the world
 * steps, WriteBack copies poses and velocities to the components, and DeliverContacts reports
 * pairs that began to touch. Each slot remembers the pose and velocities last exchanged, which is
 * how a script's change is told from Bullet's own result.
 */
#include "engine/physics/3d/simulation_3d.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/frame_loop.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/3d/box_collider.hpp"
#include "engine/physics/3d/collision.hpp"
#include "engine/physics/3d/physics_3d.hpp"
#include "engine/physics/3d/rigidbody.hpp"

// The world keeps pointers to the other four, so it is declared last: built after them and
// destroyed before them.
struct BulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

Body3D::~Body3D() = default;

namespace {
btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Ours(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Ours(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Bullet damps by (1 − d)^dt, the engine the game was designed for by 1 / (1 + dt·drag).
float BulletDamping(float drag, float dt) {
    // A zero dt would also divide by zero in the exponent below.
    if (drag <= 0 || dt <= 0) return 0;
    // Solves (1 − d)^dt = 1 / (1 + dt·drag) for d. With drag 1 and dt 0.02 that is 1 − (1 /
    // 1.02)^50, about 0.628, and one step then keeps 1 / 1.02 of the speed.
    return std::clamp(1.0f - std::pow(1.0f / (1.0f + dt * drag), 1.0f / dt), 0.0f, 1.0f);
}

// A point of a collider's local space, and the collider's rotation, relative to
// its body's transform (unscaled by the body), from the local fields alone, so
// they stay exactly the same while the body moves.
void PlaceUnder(const Transform* t, const Transform* body, Vector3 point, Vector3& pos, Quaternion& rot) {
    pos = point;
    rot = Quaternion::identity();
    // Climbs from the box towards the body, applying each level's scale, rotation and offset, and
    // stops before the body's own transform. A centre of 0.5 along x on a child at 1 with scale 2
    // lands at 1 + 2 · 0.5 = 2. A box on the body's own object keeps its centre unchanged.
    for (; t && t != body; t = t->parent()) {
        pos = t->localPosition + t->localRotation * Vector3::Scale(t->localScale, pos);
        rot = t->localRotation * rot;
    }
}

// firstBit is the flag of the x axis; y and z use the next two bits. Constraints 4 with firstBit 2
// gives (1, 0, 1), which freezes y alone.
btVector3 Factors(int constraints, int firstBit) {
    return {constraints & (firstBit << 0) ? 0.0f : 1.0f, constraints & (firstBit << 1) ? 0.0f : 1.0f,
            constraints & (firstBit << 2) ? 0.0f : 1.0f};
}
}  // namespace

Simulation3D& Simulation3D::Get() {
    static Simulation3D sim;
    return sim;
}

Simulation3D::~Simulation3D() = default;

void Simulation3D::HookIntoFrame() {
    // Each box and body calls this from Awake; without the flag the world would step once per
    // component in every physics step.
    if (hooked_) return;
    hooked_ = true;
    FrameLoop::Systems().physics.push_back([](float dt) { Simulation3D::Get().Step(dt); });
}

// ---- registration

void Simulation3D::AddCollider(BoxCollider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
    regroup_ = true;
}

void Simulation3D::RemoveCollider(BoxCollider* c) {
    // Runs on disable and again on destroy, so a box that is already gone must do no harm here.
    std::erase(colliders_, c);
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
        Body3D& s = **it;
        if (s.lone == c) {
            Unbuild(s);
            long long serial = s.serial;
            // Serials are not reused: a box that is enabled again gets a new one, and a contact it
            // still has counts as new.
            std::erase_if(pairs_, [&](const Pair& p) { return p.a == serial || p.b == serial; });
            slots_.erase(it);
            break;
        }
        if (std::erase(s.colliders, c)) s.key.clear();  // the shape is rebuilt at the next step
    }
    regroup_ = true;
    DropWorldIfEmpty();
}

void Simulation3D::AddBody(Rigidbody* rb) {
    if (std::find(bodies_.begin(), bodies_.end(), rb) == bodies_.end()) bodies_.push_back(rb);
    regroup_ = true;
}

void Simulation3D::RemoveBody(Rigidbody* rb) {
    std::erase(bodies_, rb);
    for (auto it = slots_.begin(); it != slots_.end(); ++it)
        if ((*it)->rb == rb) {
            Unbuild(**it);
            long long serial = (*it)->serial;
            std::erase_if(pairs_, [&](const Pair& p) { return p.a == serial || p.b == serial; });
            // Regroup skips bodies that have a slot, so a stale pointer here would keep the body
            // out of the simulation when it is enabled again.
            rb->slot_ = nullptr;
            slots_.erase(it);
            break;
        }
    regroup_ = true;
    DropWorldIfEmpty();
}

void Simulation3D::EnsureWorld() {
    if (!world_) world_ = std::make_unique<BulletWorld>();
}

// A fresh Bullet world for the next scene keeps runs independent of what came before.
void Simulation3D::DropWorldIfEmpty() {
    if (!slots_.empty() || !colliders_.empty() || !bodies_.empty()) return;
    pairs_.clear();
    world_.reset();
}

Body3D* Simulation3D::Find(long long serial) const {
    for (auto& s : slots_)
        if (s->serial == serial) return s.get();
    return nullptr;
}

// Which body each collider belongs to: its nearest enabled Rigidbody, or a static one of its own.
void Simulation3D::Regroup() {
    if (!regroup_) return;
    regroup_ = false;
    for (Rigidbody* rb : bodies_) {
        if (rb->slot_) continue;
        auto s = std::make_unique<Body3D>();
        s->serial = ++serials_;
        s->rb = rb;
        rb->slot_ = s.get();
        slots_.push_back(std::move(s));
    }
    // Matched to slots_ by index, so it is sized after the new body slots are in, and no slot may
    // be erased until the lists have been handed over below.
    std::vector<std::vector<BoxCollider*>> wanted(slots_.size());
    std::vector<BoxCollider*> lone;
    for (BoxCollider* c : colliders_) {
        Rigidbody* rb = c->attachedRigidbody();
        // A body can be enabled yet not registered and so have no slot; its boxes then count as
        // lone ones.
        if (rb && rb->slot_) {
            for (size_t i = 0; i < slots_.size(); ++i)
                if (slots_[i].get() == rb->slot_) wanted[i].push_back(c);
        } else {
            lone.push_back(c);
        }
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        Body3D& s = *slots_[i];
        if (s.rb && wanted[i] != s.colliders) {
            s.colliders = wanted[i];
            // An empty key never equals what KeyOf returns, as a body adds at least its mass and
            // kinematic flag, so the next Sync rebuilds.
            s.key.clear();
        }
    }
    // Lone colliders that joined a body leave their static slot; new ones get one.
    for (auto it = slots_.begin(); it != slots_.end();) {
        Body3D& s = **it;
        if (s.lone && std::find(lone.begin(), lone.end(), s.lone) == lone.end()) {
            Unbuild(s);
            long long serial = s.serial;
            std::erase_if(pairs_, [&](const Pair& p) { return p.a == serial || p.b == serial; });
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
    for (BoxCollider* c : lone) {
        bool has = std::any_of(slots_.begin(), slots_.end(), [&](auto& s) { return s->lone == c; });
        if (has) continue;
        auto s = std::make_unique<Body3D>();
        s->serial = ++serials_;
        s->lone = c;
        s->colliders = {c};
        slots_.push_back(std::move(s));
    }
}

// Lists every value that Build bakes into the shape and mass: 15 numbers per box, plus 2 for a
// Rigidbody, so a body with two boxes has 32. Box poses are relative to the body, so moving the
// body does not force a rebuild. Drag and constraints are left out because Sync sets them on each
// step.
std::vector<float> Simulation3D::KeyOf(const Body3D& s) const {
    std::vector<float> key;
    const Transform* bodyTr = s.rb ? s.rb->transform() : s.lone->transform();
    for (BoxCollider* c : s.colliders) {
        Vector3 scale = c->transform()->lossyScale(), pos;
        Quaternion rot;
        PlaceUnder(c->transform(), bodyTr, c->center, pos, rot);
        key.insert(key.end(), {c->size.x, c->size.y, c->size.z, scale.x, scale.y, scale.z, pos.x, pos.y, pos.z, rot.x, rot.y, rot.z, rot.w, c->bounciness,
                               c->friction});
    }
    if (s.rb) key.insert(key.end(), {s.rb->mass, s.rb->isKinematic ? 1.0f : 0.0f});
    return key;
}

void Simulation3D::Unbuild(Body3D& s) {
    // The order matters: Bullet holds raw pointers, so the body leaves the world before it is
    // freed, and the shape outlives the body that uses it.
    if (s.body && world_) world_->world.removeRigidBody(s.body.get());
    s.body.reset();
    s.shape.reset();
    s.boxes.clear();
}

void Simulation3D::Build(Body3D& s) {
    Unbuild(s);
    const Transform* bodyTr = s.rb ? s.rb->transform() : s.lone->transform();
    s.shape = std::make_unique<btCompoundShape>(true, int(s.colliders.size()));
    // Child i of the compound is colliders[i]; DeliverContacts relies on this to turn a contact's
    // child index back into a box.
    for (BoxCollider* c : s.colliders) {
        Vector3 scale = c->transform()->lossyScale(), pos;
        Quaternion rot;
        PlaceUnder(c->transform(), bodyTr, c->center, pos, rot);
        // A mirrored object has a negative scale, but half extents must be positive: size 2 at
        // scale −3 gives 3.
        Vector3 half = Abs(Vector3::Scale(c->size, scale)) * 0.5f;
        s.boxes.push_back(std::make_unique<btBoxShape>(Bt(half)));
        // Bullet bodies carry no scale: the body's own scale goes into the offsets.
        Vector3 at = Vector3::Scale(pos, bodyTr->lossyScale());
        s.shape->addChildShape(btTransform(Bt(rot), Bt(at)), s.boxes.back().get());
    }
    bool dynamic = s.rb && !s.rb->isKinematic;
    // Bullet takes mass 0 to mean an immovable body, so a dynamic one gets at least a tiny mass.
    float mass = dynamic ? std::max(s.rb->mass, 1e-4f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic && !s.colliders.empty()) s.shape->calculateLocalInertia(mass, inertia);
    else if (dynamic) inertia = btVector3(mass, mass, mass) * (1.0f / 6);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, s.shape.get(), inertia);
    // A Bullet body has one friction and one restitution, so the first box's values serve for the
    // whole compound.
    if (!s.colliders.empty()) {
        info.m_friction = s.colliders.front()->friction;
        info.m_restitution = s.colliders.front()->bounciness;
    }
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setUserPointer(&s);
    // No motion state is given, so the pose is set by hand here and read straight from the body in
    // WriteBack.
    s.body->setWorldTransform(btTransform(Bt(bodyTr->rotation()), Bt(bodyTr->position())));
    s.kinematic = s.rb && s.rb->isKinematic;
    if (s.kinematic) {
        s.body->setCollisionFlags(s.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        s.body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (dynamic) {
        // Must be set before addRigidBody, which would otherwise give the body the world's
        // gravity. Sync sets gravity per body to honour useGravity.
        s.body->setFlags(s.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        s.body->setLinearVelocity(Bt(s.rb->velocity));
        s.body->setAngularVelocity(Bt(s.rb->angularVelocity));
    }
    world_->world.addRigidBody(s.body.get());
    if (s.rb) {
        // Marks these values as already handed over, so Sync does not take them for a script's
        // change.
        s.writtenVelocity = s.rb->velocity;
        s.writtenAngularVelocity = s.rb->angularVelocity;
    }
    s.seenPosition = bodyTr->position();
    s.seenRotation = bodyTr->rotation();
    s.seen = true;
}

void Simulation3D::Sync(Body3D& s, float dt) {
    std::vector<float> key = KeyOf(s);
    if (!s.body || key != s.key) {
        Build(s);
        s.key = std::move(key);
    }
    btRigidBody& b = *s.body;
    const Transform* tr = s.rb ? s.rb->transform() : s.lone->transform();
    Vector3 pos = tr->position();
    Quaternion rot = tr->rotation();
    // A pose that differs from the remembered one was changed outside the simulation. Both of
    // Bullet's transforms are set, so the move is a jump and leaves no gap between them to read as
    // motion.
    if (!(pos == s.seenPosition) || !(rot == s.seenRotation)) {
        b.setWorldTransform(btTransform(Bt(rot), Bt(pos)));
        b.setInterpolationWorldTransform(b.getWorldTransform());
        b.activate(true);
        s.seenPosition = pos;
        s.seenRotation = rot;
    }
    if (!s.rb || s.kinematic) return;
    Rigidbody& rb = *s.rb;
    b.setGravity(rb.useGravity ? Bt(Physics::gravity) : btVector3(0, 0, 0));
    b.setDamping(BulletDamping(rb.drag, dt), BulletDamping(rb.angularDrag, dt));
    b.setLinearFactor(Factors(rb.constraints, RigidbodyConstraints::FreezePositionX));
    b.setAngularFactor(Factors(rb.constraints, RigidbodyConstraints::FreezeRotationX));
    // Only a value that differs from the last one written back came from a script. Setting it on
    // each step regardless would keep waking bodies at rest.
    if (!(rb.velocity == s.writtenVelocity)) {
        b.setLinearVelocity(Bt(rb.velocity));
        b.activate(true);
    }
    if (!(rb.angularVelocity == s.writtenAngularVelocity)) {
        b.setAngularVelocity(Bt(rb.angularVelocity));
        b.activate(true);
    }
    Rigidbody::Pending& lin = rb.linear_;
    Rigidbody::Pending& ang = rb.angular_;
    // Summing squares keeps opposite pushes from cancelling out in the test, and a body nobody
    // pushed is left asleep.
    bool pushed = lin.force.sqrMagnitude() + lin.impulse.sqrMagnitude() + lin.velocityChange.sqrMagnitude() +
                      lin.acceleration.sqrMagnitude() + ang.force.sqrMagnitude() + ang.impulse.sqrMagnitude() +
                      ang.velocityChange.sqrMagnitude() + ang.acceleration.sqrMagnitude() > 0;
    if (pushed) {
        b.activate(true);
        // Bullet spreads the force over the step: on mass 2 with dt 0.02, a force of 10 adds 0.1
        // to the speed, while an impulse of 10 adds 5 at once.
        b.applyCentralForce(Bt(lin.force));
        b.applyCentralImpulse(Bt(lin.impulse));
        // Mass plays no part here: an acceleration of 10 with dt 0.02 adds 0.2. Setting a velocity
        // bypasses the axis factors, so they are multiplied in by hand to keep frozen axes still.
        b.setLinearVelocity(b.getLinearVelocity() + Bt(lin.velocityChange + lin.acceleration * dt) * b.getLinearFactor());
        b.applyTorque(Bt(ang.force));
        b.applyTorqueImpulse(Bt(ang.impulse));
        b.setAngularVelocity(b.getAngularVelocity() + Bt(ang.velocityChange + ang.acceleration * dt) * b.getAngularFactor());
    }
    // Each push acts in one step only.
    lin = {};
    ang = {};
}

void Simulation3D::WriteBack(Body3D& s) {
    if (!s.rb || s.kinematic) return;
    btRigidBody& b = *s.body;
    Transform* tr = s.rb->transform();
    // A sleeping body has not moved, so its transform is not rewritten.
    if (b.isActive()) {
        const btTransform& t = b.getWorldTransform();
        tr->SetPosition(Ours(t.getOrigin()));
        tr->SetRotation(Ours(t.getRotation()));
    }
    s.rb->velocity = Ours(b.getLinearVelocity());
    s.rb->angularVelocity = Ours(b.getAngularVelocity());
    s.writtenVelocity = s.rb->velocity;
    s.writtenAngularVelocity = s.rb->angularVelocity;
    // Read back from the transform rather than from Bullet: setting a world pose under a parent
    // can round it, and Sync would take the difference for a teleport.
    s.seenPosition = tr->position();
    s.seenRotation = tr->rotation();
}

void Simulation3D::Step(float dt) {
    if (slots_.empty() && colliders_.empty() && bodies_.empty()) return;
    EnsureWorld();
    // Comes before Sync, so that every slot has its current boxes when its key is compared.
    Regroup();
    btDiscreteDynamicsWorld& w = world_->world;
    w.setGravity(Bt(Physics::gravity));
    bool gravityChanged = !(Physics::gravity == lastGravity_);
    lastGravity_ = Physics::gravity;
    std::vector<std::pair<Vector3, Vector3>> before;  // each slot's velocity going into the step
    for (auto& s : slots_) {
        Sync(*s, dt);
        // A resting body would not notice the new gravity, so it is woken.
        if (gravityChanged && s->rb) s->body->activate(true);
        // Taken after Sync, so it includes velocities set by scripts; entry i belongs to
        // slots_[i].
        before.emplace_back(Ours(s->body->getLinearVelocity()), Ours(s->body->getAngularVelocity()));
    }
    // With 0 substeps Bullet takes a single step of exactly dt and does not interpolate.
    w.stepSimulation(dt, 0);
    for (auto& s : slots_) WriteBack(*s);
    DeliverContacts(before);
}

void Simulation3D::DeliverContacts(const std::vector<std::pair<Vector3, Vector3>>& before) {
    struct Touch {
        Pair pair;
        Body3D* a;
        Body3D* b;
        BoxCollider* colliderA;
        BoxCollider* colliderB;
        Vector3 impulseOnA;
        std::vector<ContactPoint> contactsForA;
    };
    std::vector<Touch> touches;
    btDispatcher& d = world_->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        auto* s0 = static_cast<Body3D*>(m->getBody0()->getUserPointer());
        auto* s1 = static_cast<Body3D*>(m->getBody1()->getUserPointer());
        Touch t{};
        bool touching = false;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            // Bullet also keeps points that are close but still apart; a gap above 0.001 does not
            // count as touching.
            if (p.getDistance() > 1e-3f) continue;
            if (!touching) {
                // The first touching point decides which box the event names. An index outside the
                // list falls back to the first box.
                auto pick = [](Body3D* s, int index) {
                    return index >= 0 && size_t(index) < s->colliders.size() ? s->colliders[size_t(index)]
                                                                             : s->colliders.front();
                };
                t.colliderA = pick(s0, p.m_index0);
                t.colliderB = pick(s1, p.m_index1);
            }
            touching = true;
            Vector3 n = Ours(p.m_normalWorldOnB);  // towards body 0
            t.impulseOnA += n * p.getAppliedImpulse();
            t.contactsForA.push_back({(Ours(p.getPositionWorldOnA()) + Ours(p.getPositionWorldOnB())) * 0.5f, n});
        }
        if (!touching) continue;
        t.a = s0;
        t.b = s1;
        // Bullet may list the two bodies either way round. Putting the lower serial first gives a
        // pair one form, so 7 and 3 become (3, 7), and the signs flip because impulse and normals
        // are told from a's side.
        if (s0->serial > s1->serial) {
            std::swap(t.a, t.b);
            std::swap(t.colliderA, t.colliderB);
            t.impulseOnA = -t.impulseOnA;
            for (ContactPoint& c : t.contactsForA) c.normal = -c.normal;
        }
        t.pair = {t.a->serial, t.b->serial};
        touches.push_back(std::move(t));
    }
    // A pair of compounds may touch through several manifolds: one event, the impulses summed.
    std::stable_sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.pair < y.pair; });
    std::vector<Touch> merged;
    for (Touch& t : touches) {
        // Sorting has put equal pairs side by side, so comparing with the last entry is enough.
        // The first manifold's boxes stay the ones reported.
        if (!merged.empty() && merged.back().pair == t.pair) {
            merged.back().impulseOnA += t.impulseOnA;
            for (auto& c : t.contactsForA) merged.back().contactsForA.push_back(c);
        } else {
            merged.push_back(std::move(t));
        }
    }
    std::vector<Pair> now;
    for (const Touch& t : merged) now.push_back(t.pair);
    std::vector<Pair> previous = std::move(pairs_);
    // Stored before any callback runs, so a box or body removed by one also drops its pairs from
    // the new list. The list is sorted and free of duplicates, as the binary search in the next
    // step needs.
    pairs_ = now;

    auto velocityBefore = [&](const Body3D* s) {
        // The indices still match because no slot is added or removed between Step's loop and this
        // point.
        for (size_t i = 0; i < slots_.size() && i < before.size(); ++i)
            if (slots_[i].get() == s) return before[i].first;
        return Vector3{};
    };
    // Every event is made before any is sent: callbacks may take slots away.
    struct Event {
        long long a, b;
        BoxCollider *colliderA, *colliderB;
        Rigidbody *rbA, *rbB;
        Collision forA, forB;
    };
    std::vector<Event> events;
    for (const Touch& t : merged) {
        // A pair that already touched in the previous step gets no new event.
        if (std::binary_search(previous.begin(), previous.end(), t.pair)) continue;
        Event e{t.pair.a, t.pair.b, t.colliderA, t.colliderB, t.a->rb, t.b->rb, {}, {}};
        e.forA.collider = t.colliderB;
        e.forA.rigidbody = t.b->rb;
        e.forA.impulse = t.impulseOnA;
        // If a falls at −3 along y onto a resting b, a receives 0 − (−3) = 3 along y, and b
        // receives −3.
        e.forA.relativeVelocity = velocityBefore(t.b) - velocityBefore(t.a);
        e.forA.contacts = t.contactsForA;
        e.forB.collider = t.colliderA;
        e.forB.rigidbody = t.a->rb;
        e.forB.impulse = -t.impulseOnA;
        e.forB.relativeVelocity = -e.forA.relativeVelocity;
        for (ContactPoint c : t.contactsForA) e.forB.contacts.push_back({c.point, -c.normal});
        events.push_back(std::move(e));
    }
    auto send = [](BoxCollider* receiver, Rigidbody* receiverBody, const Collision& c) {
        // The targets are copied first because a callback may change the component list being
        // walked. Destroyed or inactive ones are then skipped one by one.
        std::vector<Component*> targets;
        for (auto& comp : receiver->gameObject()->components()) targets.push_back(comp.get());
        // A body higher up in the tree hears of its boxes' contacts too; on the same object it is
        // already in the list.
        if (receiverBody && receiverBody->gameObject() != receiver->gameObject())
            for (auto& comp : receiverBody->gameObject()->components()) targets.push_back(comp.get());
        for (Component* t : targets)
            if (!t->isDestroyed() && t->gameObject()->activeInHierarchy()) t->OnCollisionEnter(c);
    };
    for (const Event& e : events) {
        // Looked up again before each send, since the callback before may have removed either
        // side. A callback may even drop the whole Bullet world, so nothing from here on may touch
        // it.
        if (Find(e.a) && Find(e.b)) send(e.colliderA, e.rbA, e.forA);
        if (Find(e.a) && Find(e.b)) send(e.colliderB, e.rbB, e.forB);
    }
}
