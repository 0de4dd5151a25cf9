/*
 * Sets the object to the main camera's position plus an offset in world axes; without a camera
 * nothing moves.
 */
#include "frame/feedback/in_front_of_camera.hpp"

#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/component_registry.hpp"
#include "engine/render/camera.hpp"

REGISTER_COMPONENT(InFrontOfCamera, ExecutionOrder::Default);

void InFrontOfCamera::Follow() {
    if (Camera* cam = Camera::main()) transform()->SetPosition(cam->transform()->position() + offset);
}
