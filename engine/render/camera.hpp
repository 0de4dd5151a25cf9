#pragma once
// The perspective camera. The renderer draws what the main camera sees: the first
// active camera tagged "MainCamera", else the first active camera at all. Screen
// points are pixels of the drawable with the origin at the lower left.
#include "engine/core/objects/component.hpp"
#include "engine/render/camera_math.hpp"

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    void fields(FieldVisitor& f) override;

    static Camera* main();
    // The camera as it stands now, at the screen's drawable size.
    CameraView view() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Ray ScreenPointToRay(Vector3 screen) const { return view().ScreenPointToRay({screen.x, screen.y}); }
    // z is the distance along the view axis.
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return view().ScreenToWorldPoint(screen); }
    Vector3 WorldToScreenPoint(Vector3 world) const { return view().WorldToScreenPoint(world); }
};
