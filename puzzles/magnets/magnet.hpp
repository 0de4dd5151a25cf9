#pragma once
// One bar magnet on the board behind the lucky cat's belly lid. A tap turns it
// end for end; a magnet with a slide length can also be dragged along its own
// axis, and snaps to whichever of its two stops is nearer when let go. It is
// happy while no end of the same colour on another magnet lies near its own,
// and shakes while it is not.
#include <vector>

#include "engine/core/math/vector.hpp"
#include "engine/core/objects/component.hpp"

class ThingScript;

class Magnet : public Component {
public:
    Ref<GameObject> img;  // the picture, which shakes
    bool isHappy = false;
    bool isInPlace = true;  // not touched, not turning, not sliding
    float ran1 = 0, ran2 = 0;
    Ref<ThingScript> thing;
    Vector2 startPos;
    Vector3 startRot;
    Ref<GameObject> bluePole, redPole;
    std::vector<Ref<GameObject>> bluePoles, redPoles;  // the other magnets' ends
    float turnF = 0;  // 0 as laid out, 1 turned end for end
    // Where the finger wants the slide, along the magnet's own x axis; the slide
    // follows it within its stops.
    float dragX = 0;
    float shiftAllowed = 0;  // signed slide length; below 0.01 the magnet cannot slide
    Ref<GameObject> xRig;    // slides
    Ref<GameObject> rRig;    // turns; holds "blue_pole" and "red_pole"
    Vector3 xRigStartPos, rRigStartRot;

    void fields(FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    bool CanSlide() const;
    bool IsTurned() const { return turnF > 0.5f; }
    bool IsSlid() const;  // at (or heading for) its far stop
    // Back to the layout of the board; a solved board whose arrangement was never
    // stored shows its solution.
    void Reset();
    // Slides to the far stop at once.
    void SwitchPosition();
    // Turned or not, at once (a restored arrangement shows as it was left).
    void SetTurned(bool turned);

    // The stop a slide at x settles on: the far one once past half way.
    static float NearerStop(float x, float shiftAllowed);
    // Happy when neither same-colour end is nearer than the magnet's own x scale.
    static bool HappyAt(float blueDistance, float redDistance, float xScale);

private:
    void Touch();
    void Turn();
    void Slide();
    void CheckHappiness();
    void Shake();
    void Toggle();
};
