#pragma once
// A 3D body over Bullet, made of the box colliders on its object and below.
// Fields are plain values a script may write at any time; the next fixed step
// takes over what changed (a transform moved by a script teleports the body).
#include "engine/core/objects/world.hpp"

struct Body3D;

enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// Bit flags, as scene files write them.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2, FreezePositionY = 4, FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16, FreezeRotationY = 32, FreezeRotationZ = 64;
inline constexpr int FreezePosition = 14, FreezeRotation = 112, FreezeAll = 126;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;
    Vector3 velocity;
    Vector3 angularVelocity;  // radians per second, world axes

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Forces wait for the next fixed step and act during it.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);

private:
    friend class Simulation3D;
    struct Pending {
        Vector3 force, impulse, velocityChange, acceleration;
    };
    Pending linear_, angular_;
    Body3D* slot_ = nullptr;
};
