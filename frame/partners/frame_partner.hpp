#pragma once
// What the progress, the room restore, the translation and the debug overlay
// read from the frame controller (Nurse), which registers itself as this
// partner. Each caller holds its own fallback for a scene without a frame
// controller (and for the translators' tools): the frame counter is then
// Time::frameCount, the tablet factor 0, the test switches off, the touch phase
// "none"; poofs and the world point under the touch are skipped.
#include <string>

#include "engine/core/vector.hpp"

class FramePartner {
public:
    virtual ~FramePartner() = default;
    virtual int FrameCounter() const = 0;          // Nurse.time
    virtual float IPadOne() const = 0;             // Nurse.iPadOne: 1 on a tablet, 0 on a phone
    virtual bool TestingEnd() const = 0;           // Nurse.testingEnd
    virtual bool TestingEnglish() const = 0;       // Nurse.testingEnglish
    virtual void PoofAt(Vector3 position, float scale) = 0;  // Nurse.Poof(position, scale)
    virtual std::string TouchPhase() const = 0;    // Nurse.touchPhase
    virtual Vector2 TouchPos() const = 0;          // Nurse.touchPos in screen pixels
    // The main camera: the world point under a screen point at a depth along the view axis.
    virtual Vector3 ScreenToWorldPoint(Vector3 screenAndDepth) const = 0;
};
