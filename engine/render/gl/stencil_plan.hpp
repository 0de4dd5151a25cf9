#pragma once
// How masks share the 8-bit stencil buffer: every mask on screen owns one bit, so
// masks with different ranges never clip each other's sprites. A sprite that draws
// inside masks passes where any bit of the masks covering its sorting key is set;
// outside, where none is.
#include <cstdint>
#include <vector>

#include "engine/render/gl/draw_list.hpp"

struct StencilState {
    enum class Test : uint8_t { Off, AnyBitSet, NoBitSet, Never };
    Test test = Test::Off;
    uint8_t bits = 0;
    bool operator==(const StencilState&) const = default;
};

struct StencilPlan {
    std::vector<uint8_t> maskBits;  // one per mask; 0 for a mask beyond the eighth, which is left out
    int droppedMasks = 0;

    static StencilPlan For(const std::vector<MaskItem>& masks);
    StencilState StateFor(const DrawSettings& settings, const std::vector<MaskItem>& masks) const;
};
