/*
 * Registers the body with the 3D simulation while it is enabled and gathers the pushes made on it.
 * AddForce and AddTorque only add to totals kept per mode; Simulation3D applies and clears them in
 * a later step, so several calls between two steps sum up.
 */
#include "engine/physics/3d/rigidbody.hpp"

#include "engine/physics/3d/simulation_3d.hpp"

REGISTER_COMPONENT(Rigidbody, ExecutionOrder::Default);

void Rigidbody::fields(FieldVisitor& f) {
    f("mass", mass);
    f("drag", drag);
    f("angularDrag", angularDrag);
    f("useGravity", useGravity);
    f("isKinematic", isKinematic);
    f("constraints", constraints);
    f("velocity", velocity);
    f("angularVelocity", angularVelocity);
}

void Rigidbody::Awake() { Simulation3D::Get().HookIntoFrame(); }
void Rigidbody::OnEnable() { Simulation3D::Get().AddBody(this); }
void Rigidbody::OnDisable() { Simulation3D::Get().RemoveBody(this); }
void Rigidbody::OnDestroy() { Simulation3D::Get().RemoveBody(this); }

namespace {
// The modes stay apart because the step treats them differently: force and acceleration act over
// dt, impulse and velocity change at once.
void Accumulate(Vector3 v, ForceMode mode, Vector3& force, Vector3& impulse, Vector3& velocityChange, Vector3& acceleration) {
    switch (mode) {
        case ForceMode::Force: force += v; break;
        case ForceMode::Impulse: impulse += v; break;
        case ForceMode::VelocityChange: velocityChange += v; break;
        case ForceMode::Acceleration: acceleration += v; break;
    }
}
}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    Accumulate(force, mode, linear_.force, linear_.impulse, linear_.velocityChange, linear_.acceleration);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    Accumulate(torque, mode, angular_.force, angular_.impulse, angular_.velocityChange, angular_.acceleration);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    // The body's centre of mass is its transform's origin.
    AddForce(force, mode);
    // Lever arm times force: (0, 10, 0) applied at 2 along x from the origin gives a torque of (0,
    // 0, 20).
    AddTorque(Vector3::Cross(worldPosition - transform()->position(), force), mode);
}
