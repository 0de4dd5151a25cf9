#pragma once
// Golden-image comparison for drawing tests. The goldens live in tests/golden/; a
// failing run writes what it drew to <build>/golden_actual/ to look at, and
// PIMZEL_UPDATE_GOLDEN=1 rewrites the goldens from the current pictures.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/gl/screen_capture.hpp"

::testing::AssertionResult MatchesGolden(const Image& actual, const std::string& name);
