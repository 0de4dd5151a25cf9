#pragma once
// Everything numeric a component needs, in one include.
#include "engine/core/math/color.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/math/matrix4x4.hpp"
#include "engine/core/math/quaternion.hpp"
#include "engine/core/math/vector.hpp"
