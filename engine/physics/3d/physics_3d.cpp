/*
 * Puts gravity back to 9.81 downwards when statics are reset.
 */
#include "engine/physics/3d/physics_3d.hpp"

#include "engine/core/statics.hpp"

STATIC_RESET(Physics) { Physics::gravity = {0, -9.81f, 0}; }
