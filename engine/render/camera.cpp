/*
 * Keeps each camera in a shared instance list from construction to destruction, picks the main one
 * from that list, and snapshots a camera into a CameraView, on which the header's screen and world
 * conversions run.
 */
#include "engine/render/camera.hpp"

#include "engine/core/objects/component_registry.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/platform/device.hpp"
#include "engine/render/gl/instance_list.hpp"

REGISTER_COMPONENT(Camera, ExecutionOrder::Default);

Camera::Camera() { InstanceList<Camera>::Add(this); }
Camera::~Camera() { InstanceList<Camera>::Remove(this); }

void Camera::fields(FieldVisitor& f) {
    f("fieldOfView", fieldOfView);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("backgroundColor", backgroundColor);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : InstanceList<Camera>::Items()) {
        // A camera is listed from its constructor on, whatever its world or state, so the unusable
        // ones are passed over here.
        if (!c->isActiveAndEnabled() || c->gameObject()->world() != &World::current()) continue;
        if (c->gameObject()->tag == "MainCamera") return c;
        // Remembered but not returned yet, since a tagged camera may still follow.
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return Device::screenWidth; }
int Camera::pixelHeight() const { return Device::screenHeight; }

CameraView Camera::view() const {
    CameraView v;
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.pixelWidth = float(pixelWidth());
    v.pixelHeight = float(pixelHeight());
    v.position = transform()->position();
    v.rotation = transform()->rotation();
    return v;
}
