#include "engine/anim/animation_curve.hpp"

#include <algorithm>
#include <cmath>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, TangentMode tangents) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    ComputeTangents(tangents);
}

void AnimationCurve::ComputeTangents(TangentMode mode) {
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        Keyframe& k = keys_[i];
        if (k.explicitTangents) continue;
        float slope = 0;
        // Auto: the slope through both neighbours, but flat at the ends and at
        // peaks and limited so a segment never overshoots its keys (monotone
        // cubic). A bobbing lamp then turns at its highest point instead of
        // rising past it.
        if (mode == TangentMode::Auto && i > 0 && i + 1 < n) {
            const Keyframe& a = keys_[i - 1];
            const Keyframe& b = keys_[i + 1];
            float dtA = k.time - a.time, dtB = b.time - k.time;
            if (dtA > 0 && dtB > 0) {
                float sA = (k.value - a.value) / dtA, sB = (b.value - k.value) / dtB;
                if (sA * sB > 0) {
                    slope = (b.value - a.value) / (b.time - a.time);
                    float limit = 3.0f * std::min(std::fabs(sA), std::fabs(sB));
                    slope = std::copysign(std::min(std::fabs(slope), limit), slope);
                }
            }
        }
        k.inTangent = k.outTangent = slope;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time < keys_.front().time) return keys_.front().value;
    // The last key at or before `time`; a jump (two keys at one time) takes the later one.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(it - 1);
    if (it == keys_.end()) return k0.value;
    const Keyframe& k1 = *it;
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    switch (k0.interpolation) {
        case KeyInterpolation::Stepped: return k0.value;
        case KeyInterpolation::Linear: return k0.value + (k1.value - k0.value) * s;
        case KeyInterpolation::Smooth: break;
    }
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}
