/*
 * Keeps a box registered with the 3D simulation while it is enabled; the simulation asks
 * attachedRigidbody which body the box belongs to.
 */
#include "engine/physics/3d/box_collider.hpp"

#include "engine/physics/3d/collision.hpp"
#include "engine/physics/3d/rigidbody.hpp"
#include "engine/physics/3d/simulation_3d.hpp"

REGISTER_COMPONENT(BoxCollider, ExecutionOrder::Default);

void BoxCollider::fields(FieldVisitor& f) {
    f("size", size);
    f("center", center);
    f("bounciness", bounciness);
    f("friction", friction);
}

void BoxCollider::Awake() { Simulation3D::Get().HookIntoFrame(); }
void BoxCollider::OnEnable() { Simulation3D::Get().AddCollider(this); }
void BoxCollider::OnDisable() { Simulation3D::Get().RemoveCollider(this); }
void BoxCollider::OnDestroy() { Simulation3D::Get().RemoveCollider(this); }

// Starts at the box's own object and climbs to the root, so the nearest enabled body wins. A
// disabled one is passed over.
Rigidbody* BoxCollider::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
            if (rb->enabled()) return rb;
    return nullptr;
}

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
