#pragma once
// The dice tray: the device's tilt becomes the pull that rolls the dice across
// the tray (the tray's floor pulls them down, away from the viewer), the level
// reference follows a large tilt, and once every die is locked on its target
// side the dice count as solved.
#include <vector>

#include "engine/core/math/math.hpp"
#include "engine/core/objects/component.hpp"

class Dice;
class Rigidbody;

class DiceController : public Component {
public:
    Ref<GameObject> perspectiveGroup;
    Vector2 gravity{0.5f, 0.5f};  // the tilt as 0..1 per axis, 0.5 level
    std::vector<Ref<Rigidbody>> dice;
    std::vector<Ref<Dice>> diceDice;  // the same dice
    Vector2 borders{6, 4.4f};
    Vector2 startAcceleration;        // the level reference
    // How the tilt is said on screen: with the device, or with the arrow keys.
    Ref<GameObject> tiltByDevice, tiltByKeys;
    float floorPull = 9.81f;          // the tray's own gravity, towards its floor
    Vector3 gravityBefore;            // the 3D gravity to give back when the tray closes

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // One reading of the accelerometer (in g): the tilt, and the reference dragged along.
    void Tilt(Vector3 a);
    // The push on a die at this local position: none outwards past the tray's bounds.
    Vector3 ForceAt(Vector3 localPosition) const;
    bool AllLocked() const;
};
