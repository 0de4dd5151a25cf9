/*
 * Connects a collider's life cycle to the shared simulation and supplies what the shapes have in
 * common. Enabling registers the collider, while disabling or destroying removes it; the shape
 * itself comes from the derived class.
 */
#include "engine/physics/collider_2d.hpp"

#include "engine/physics/box2d/simulation_2d.hpp"
#include "engine/physics/collision_2d.hpp"
#include "engine/physics/plane_hit.hpp"
#include "engine/physics/rigidbody_2d.hpp"

void Collider2D::fields(FieldVisitor& f) {
    f("isTrigger", isTrigger);
    f("offset", offset);
    f("bounciness", bounciness);
    f("friction", friction);
}

void Collider2D::Awake() { Simulation2D::Get().HookIntoFrame(); }
void Collider2D::OnEnable() { Simulation2D::Get().AddCollider(this); }
void Collider2D::OnDisable() { Simulation2D::Get().RemoveCollider(this, true); }
// A world being cleared destroys without disabling; nothing hears about it.
void Collider2D::OnDestroy() { Simulation2D::Get().RemoveCollider(this, false); }

// The search starts on the collider's own object, and a disabled body does not stop it: the walk
// goes on to the parents.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent())
        for (Rigidbody2D* rb : t->gameObject()->GetComponents<Rigidbody2D>())
            if (rb->enabled()) return rb;
    return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    PlaneHit hit;
    // The ray runs along world z and counts both ways, so the plane may lie at any depth; one seen
    // edge-on gives false.
    return HitColliderPlane(*transform(), {worldPoint.x, worldPoint.y, 0}, {0, 0, 1}, true, hit) &&
           ContainsLocalPoint(hit.local, hit.axisScale);
}

// Overrides call this first and then append their own values.
void Collider2D::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {isTrigger ? 1.0f : 0.0f, offset.x, offset.y, bounciness, friction});
}

GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }
