#pragma once
// Where a text sits in its rectangle, written by name in scene files ("middleCenter").
#include <cstdint>

#include "engine/render/named_enum_field.hpp"
#include "engine/render/text/text_layout.hpp"

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

PIMZEL_NAMED_ENUM_FIELD(TextAnchor, "upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter",
                        "middleRight", "lowerLeft", "lowerCenter", "lowerRight");

inline HorizontalAlign HorizontalOf(TextAnchor a) { return HorizontalAlign(int(a) % 3); }
inline VerticalAlign VerticalOf(TextAnchor a) { return VerticalAlign(int(a) / 3); }
