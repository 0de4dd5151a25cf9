#pragma once
// What the progress, the room restore, the translation and the debug overlay
// read from the frame controller (Nurse), which registers itself as this
// partner. Each caller holds its own fallback for a scene without a frame
// controller (and for the translators' tools): the frame counter is then
// Time::frameCount, the tablet factor 0, the test switches off, the touch phase
// "none"; poofs and the world point under the touch are skipped.
//
// The frame controller's two test switches are plain statics here: the
// translation reads one while waking, before any frame controller has.
#include <string>

#include "engine/core/math/vector.hpp"

struct FrameSwitches {
    static inline bool testingEnd = false;      // Nurse.testingEnd: the room shows the ending's object
    static inline bool testingEnglish = false;  // Nurse.testingEnglish: English whatever the system says
};

class FramePartner {
public:
    virtual ~FramePartner() = default;
    virtual int FrameCounter() const = 0;          // Nurse.time
    virtual float IPadOne() const = 0;             // Nurse.iPadOne: 1 on a tablet, 0 on a phone
    virtual void PoofAt(Vector3 position, float scale) = 0;  // Nurse.Poof(position, scale)
    virtual std::string TouchPhase() const = 0;    // Nurse.touchPhase
    virtual Vector2 TouchPos() const = 0;          // Nurse.touchPos in screen pixels
    // The main camera: the world point under a screen point at a depth along the view axis.
    virtual Vector3 ScreenToWorldPoint(Vector3 screenAndDepth) const = 0;
};
