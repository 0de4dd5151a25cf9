#pragma once
// Builds and removes the Box2D fixtures of one collider.
#include "engine/physics/box2d/slots_2d.hpp"

// `placement` maps the collider's local XY into `body`'s frame. Pieces too thin
// for Box2D (an object seen edge-on, say) are left out.
void BuildFixtures(ColliderSlot2D& slot, b2Body* body, const Affine2& placement);
void DestroyFixtures(ColliderSlot2D& slot);
