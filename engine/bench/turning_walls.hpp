#pragma once
// Turns its object (a box of walls) about the vertical axis by a fixed angle every
// frame and shades each TileWall child by how squarely it faces the main camera:
// full colour when it looks straight at the camera, `darkest` when seen edge-on
// or from behind. The shading is written into every tile's colour each frame.
#include "engine/core/objects/component.hpp"

class TurningWalls : public Component {
public:
    float radiansPerFrame = 0.02f;
    float darkest = 0.3f;  // brightness of a wall seen edge-on

    void fields(FieldVisitor& f) override;
    void Awake() override;  // starts from the rotation the scene gave
    void Update() override;

    float angle() const { return angle_; }
    // The brightness for a wall whose outward normal makes `cosine` with the direction to the camera.
    float Brightness(float cosine) const;

private:
    float angle_ = 0;  // radians, kept here so many turns add no rounding drift
};
