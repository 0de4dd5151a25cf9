#pragma once
// One die in the dice tray: a real cube under the 3D physics, drawn from its six
// face quads. At first only its first side shows; the other faces fade in as it
// rolls, so rolling reveals the numbers on its hidden sides. It locks where it
// lies once its target side faces the viewer inside the tray.
#include <vector>

#include "engine/core/math/math.hpp"
#include "engine/core/objects/component.hpp"

class AudioClip;
class AudioSource;
class Rigidbody;
class SpriteRenderer;

class Dice : public Component {
public:
    std::vector<Ref<SpriteRenderer>> faces;  // every face under the die, found at start
    Vector2 oldPos;                          // local position at the previous frame
    float revealF = 0;                       // how far the hidden faces have faded in
    Color transparentColor{0.55f, 0.5f, 0.52f, 1};  // a face turned away
    Ref<GameObject> shadow;
    Ref<SpriteRenderer> firstSide;  // the face seen from the start
    Ref<GameObject> targetSide;     // the face that must face the viewer
    bool isOnRightSide = false;
    Vector3 winRotation;            // the die's angles with the target side towards the viewer
    bool avoidLockingCubes = false; // never locks (the dice were solved before)
    Ref<AudioSource> audioSource;
    std::vector<AudioClip*> clips;  // knocks
    Vector2 borders{6, 4.4f};       // half size of the tray
    // Where the die was laid out; a die lost out of the tray comes back above it.
    Vector3 startPosition;
    Quaternion startRotation;
    bool saidNah = false;  // "nah" is logged once each time the target side comes up outside

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;

    // The face nearest to facing the viewer (its object's name), for the state report.
    std::string SideUp() const;
    // Whether the target side faces the viewer: its normal within half a degree of the view axis.
    bool TargetFacesViewer() const;
    // Lies within the tray's bounds (where it may lock and where the tilt still pushes it).
    bool InsideBorders() const;
    // Outside the tray altogether, or its pose is no longer a number.
    bool Lost() const;
    void PutBack();

private:
    void FollowShadow();
    void ShadeFaces();
    void TryToLock();
};
