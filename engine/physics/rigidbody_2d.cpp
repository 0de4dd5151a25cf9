/*
 * Registers the body with the shared simulation and gathers the forces scripts add between steps.
 * Nothing here moves the body: the sums wait in the pending fields for the simulation to read.
 */
#include "engine/physics/rigidbody_2d.hpp"

#include "engine/physics/box2d/simulation_2d.hpp"

REGISTER_COMPONENT(Rigidbody2D, ExecutionOrder::Default);

void Rigidbody2D::fields(FieldVisitor& f) {
    f("bodyType", bodyType);
    f("velocity", velocity);
    f("angularVelocity", angularVelocity);
    f("gravityScale", gravityScale);
    f("mass", mass);
    f("drag", drag);
    f("angularDrag", angularDrag);
    f("freezeRotation", freezeRotation);
    f("simulated", simulated);
}

void Rigidbody2D::Awake() { Simulation2D::Get().HookIntoFrame(); }
void Rigidbody2D::OnEnable() { Simulation2D::Get().AddBody(this); }
void Rigidbody2D::OnDisable() { Simulation2D::Get().RemoveBody(this); }
void Rigidbody2D::OnDestroy() { Simulation2D::Get().RemoveBody(this); }

// Calls add up, so impulses (1, 0) and (0, 2) leave (1, 2) pending. Forces are summed apart from
// impulses because a force acts over the step's duration and an impulse changes momentum at once.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    (mode == ForceMode2D::Impulse ? pendingImpulse_ : pendingForce_) += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    (mode == ForceMode2D::Impulse ? pendingAngularImpulse_ : pendingTorque_) += torque;
}
