#pragma once
// The perspective camera's conversions between screen pixels and the world, free of
// GL so tests can check them. Screen pixels have their origin at the lower left;
// the camera looks along its local +z with y up (left-handed).
#include "engine/core/math/math.hpp"

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct CameraView {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float pixelWidth = 1280.0f;
    float pixelHeight = 720.0f;
    Vector3 position;
    Quaternion rotation;

    float aspect() const { return pixelHeight > 0 ? pixelWidth / pixelHeight : 1.0f; }
    Vector3 forward() const { return rotation * Vector3{0, 0, 1}; }

    Matrix4x4 WorldToCamera() const;
    Matrix4x4 Projection() const;
    Matrix4x4 ViewProjection() const { return Projection() * WorldToCamera(); }

    // A ray from the near plane through the screen point.
    Ray ScreenPointToRay(Vector2 screen) const;
    // The world point under the screen point at z units along the view axis.
    Vector3 ScreenToWorldPoint(Vector3 screenAndDepth) const;
    // Screen pixels of a world point, with z its depth along the view axis
    // (negative behind the camera).
    Vector3 WorldToScreenPoint(Vector3 world) const;
};

// Left-handed view space (looking along +z) to GL clip space; fov is vertical, degrees.
// Near maps to -1 and far to +1, as GL's depth range wants.
Matrix4x4 PerspectiveMatrix(float fovDegrees, float aspect, float zNear, float zFar);
