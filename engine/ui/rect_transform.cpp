/*
 * Stores a size and pivot, and hit-tests screen points by taking the camera's ray into the
 * object's local space, where the rectangle's plane is z = 0.
 */
#include "engine/ui/rect_transform.hpp"
#include "engine/core/objects/game_object.hpp"

#include <cmath>

#include "engine/core/objects/component_registry.hpp"

REGISTER_COMPONENT(RectTransform, ExecutionOrder::Default);

void RectTransform::fields(FieldVisitor& f) {
    f("size", size);
    f("pivot", pivot);
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, const CameraView& camera, Vector2& local) const {
    Ray ray = camera.ScreenPointToRay(screen);
    Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    Vector3 d = toLocal.MultiplyVector(ray.direction);
    if (std::fabs(d.z) < 1e-9f) return false;
    // Solves o.z + d.z * t = 0: from o.z = -10 with d.z = 2, t is 5.
    float t = -o.z / d.z;
    if (t < 0) return false;
    local = {o.x + d.x * t, o.y + d.y * t};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen, const CameraView& camera) const {
    Vector2 p;
    // The left test must run first, as it fills p.
    return ScreenPointToLocal(screen, camera, p) && rect().Contains(p);
}
