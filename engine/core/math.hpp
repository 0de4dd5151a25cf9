#pragma once
// Everything numeric a component needs, in one include.
#include "engine/core/color.hpp"
#include "engine/core/mathf.hpp"
#include "engine/core/matrix4x4.hpp"
#include "engine/core/quaternion.hpp"
#include "engine/core/vector.hpp"
