/*
 * Cancels the parent's turn by resetting the world rotation on enabling and in LateUpdate.
 */
#include "frame/things/keep_upright.hpp"

#include "engine/core/objects/component_registry.hpp"
#include "engine/core/objects/game_object.hpp"

REGISTER_COMPONENT(KeepUpright, ExecutionOrder::Default);

void KeepUpright::Straighten() { transform()->SetRotation(Quaternion::identity()); }
