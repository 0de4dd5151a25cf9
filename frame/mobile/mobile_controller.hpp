#pragma once
// Makes a nested hierarchy swing like a mobile: every deeper tier trails the one
// above by a phase step and swings wider, and the whole can breathe in scale.
#include "engine/core/objects/component.hpp"

class MobileController : public Component {
public:
    float speed = 0.02f;  // radians per frame
    float amp = 1;        // degrees
    float step = 0.75f;   // phase lag per tier, radians
    float scale = 1;      // pulse size; 1 leaves the scale alone
    // Frames without a touch after which the swing dies down, so a room left alone comes
    // to rest and is not drawn again; a touch sets it swinging. 0: it never rests.
    int restAfter = 0;

    // The frame of the last touch anywhere (for restAfter).
    static inline int lastTouchFrame = 0;

    void fields(FieldVisitor& f) override {
        f("speed", speed);
        f("amp", amp);
        f("step", step);
        f("scale", scale);
        f("restAfter", restAfter);
    }
    void LateUpdate() override;

    // Its swing angle about the view axis, at the full amplitude, of a node `tier` levels
    // below the top at frame n.
    float SwingAngle(int tier, int n) const;

    float calmF = 1;  // share of the swing left (restAfter): 1 swinging, 0 at rest

private:
    void SwingChildren(Transform* node, int tier, int n);
};
