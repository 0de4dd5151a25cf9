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

    void fields(FieldVisitor& f) override {
        f("speed", speed);
        f("amp", amp);
        f("step", step);
        f("scale", scale);
    }
    void LateUpdate() override;

    // The swing angle about the view axis of a node `tier` levels below the top at frame n.
    float SwingAngle(int tier, int n) const;

private:
    void SwingChildren(Transform* node, int tier, int n);
};
