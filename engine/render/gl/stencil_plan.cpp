#include "engine/render/gl/stencil_plan.hpp"

#include "engine/core/user_error.hpp"

StencilPlan StencilPlan::For(const std::vector<MaskItem>& masks) {
    StencilPlan plan;
    plan.maskBits.resize(masks.size(), 0);
    // The game recovers by leaving the extra masks out: what they clip shows unclipped.
    PIMZEL_USER_ERROR(masks.size() <= 8, "RENDER",
                      std::to_string(masks.size()) + " sprite masks on screen, the stencil buffer has room for 8");
    for (size_t i = 0; i < masks.size(); ++i) {
        if (i < 8)
            plan.maskBits[i] = uint8_t(1u << i);
        else
            ++plan.droppedMasks;
    }
    return plan;
}

StencilState StencilPlan::StateFor(const DrawSettings& settings, const std::vector<MaskItem>& masks) const {
    if (settings.maskInteraction == MaskInteraction::None) return {};
    uint8_t bits = 0;
    for (size_t i = 0; i < masks.size(); ++i)
        if (maskBits[i] && masks[i].range.Contains(settings.sorting)) bits |= maskBits[i];
    if (settings.maskInteraction == MaskInteraction::VisibleInsideMask)
        // No mask covers this sprite, so there is no inside to show it in.
        return bits ? StencilState{StencilState::Test::AnyBitSet, bits} : StencilState{StencilState::Test::Never, 0};
    return bits ? StencilState{StencilState::Test::NoBitSet, bits} : StencilState{};
}
