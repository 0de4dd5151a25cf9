#pragma once
// Keeps its object at a fixed place in front of the main camera, wherever the device
// class puts the camera (it backs off to z -7 on a tablet) and however the camera shakes:
// the iris, the lines over it and the like are placed from the camera, never at a fixed z.
#include "engine/core/math/vector.hpp"
#include "engine/core/objects/component.hpp"

class InFrontOfCamera : public Component {
public:
    Vector3 offset;  // from the camera's world position; z is the depth in front of it

    void fields(FieldVisitor& f) override { f("offset", offset); }
    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }
    void Follow();
};
