#pragma once
// Global 3D physics settings. Scripts may change gravity every frame (the dice
// tray follows the device's tilt); each fixed step reads it and wakes resting
// bodies when it changed.
#include "engine/core/math/math.hpp"

namespace Physics {
inline Vector3 gravity{0, -9.81f, 0};  // reset at each scene load
}
