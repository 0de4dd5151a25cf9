#pragma once
// A heart that floats up from the cat, swaying with all the others.
#include "engine/core/objects/component.hpp"

class HeartFlight : public Component {
public:
    float vel = 0, sinAmp = 0, anglePlus = 0;
    void fields(FieldVisitor& f) override {
        f.State("vel", vel);
        f.State("sinAmp", sinAmp);
        f.State("anglePlus", anglePlus);
    }
    void Awake() override;
    void Update() override;
};
