/*
 * Builds the view and projection matrices and converts between pixels and world points. Both ways
 * out of the screen go through ViewPointAt, which scales a pixel's place in -1..1 by the view's
 * half size at a depth; WorldToScreenPoint runs the same steps backwards.
 */
#include "engine/render/camera_math.hpp"

#include <cmath>

Matrix4x4 PerspectiveMatrix(float fovDegrees, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fovDegrees * 0.5f * Mathf::Deg2Rad);
    Matrix4x4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // At z = zNear this row sums to -zNear, which over w = zNear gives -1; at zFar it gives +1.
    // Equal planes would divide by zero.
    r.at(2, 2) = (zFar + zNear) / (zFar - zNear);
    r.at(2, 3) = -2 * zFar * zNear / (zFar - zNear);
    r.at(3, 2) = 1;  // w = view z: the camera looks along +z
    r.at(3, 3) = 0;
    return r;
}

Matrix4x4 CameraView::WorldToCamera() const {
    Quaternion inv = Quaternion::Inverse(rotation.normalized());
    // Undoes the camera's placement: a world point p becomes inv * (p - position).
    return Matrix4x4::TRS(inv * -position, inv, {1, 1, 1});
}

Matrix4x4 CameraView::Projection() const { return PerspectiveMatrix(fieldOfView, aspect(), nearClip, farClip); }

// The view-space point under a screen pixel at a given depth.
static Vector3 ViewPointAt(const CameraView& cam, Vector2 screen, float depth) {
    float halfHeight = std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad) * depth;
    float halfWidth = halfHeight * cam.aspect();
    // Pixel 960 of 1280 gives 0.5; a screen without width gives the centre.
    float nx = cam.pixelWidth > 0 ? screen.x / cam.pixelWidth * 2 - 1 : 0;
    float ny = cam.pixelHeight > 0 ? screen.y / cam.pixelHeight * 2 - 1 : 0;
    return {nx * halfWidth, ny * halfHeight, depth};
}

Ray CameraView::ScreenPointToRay(Vector2 screen) const {
    Quaternion q = rotation.normalized();
    Vector3 nearPoint = position + q * ViewPointAt(*this, screen, nearClip);
    Vector3 dir = (q * ViewPointAt(*this, screen, 1.0f)).normalized();
    return {nearPoint, dir};
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 s) const {
    return position + rotation.normalized() * ViewPointAt(*this, {s.x, s.y}, s.z);
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = Quaternion::Inverse(rotation.normalized()) * (world - position);
    // A point level with the camera has no projection, so the centre stands in.
    if (std::fabs(v.z) < 1e-7f) return {pixelWidth * 0.5f, pixelHeight * 0.5f, v.z};
    float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * v.z;
    float halfWidth = halfHeight * aspect();
    return {(v.x / halfWidth + 1) * 0.5f * pixelWidth, (v.y / halfHeight + 1) * 0.5f * pixelHeight, v.z};
}
