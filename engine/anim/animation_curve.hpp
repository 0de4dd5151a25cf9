#pragma once
// A float curve over time: keys with an interpolation for the segment that
// follows each key. Smooth segments are cubic Hermite; their tangents are
// flat, explicit, or worked out from the neighbouring keys.
#include <vector>

enum class KeyInterpolation { Stepped, Linear, Smooth };

struct Keyframe {
    float time = 0;
    float value = 0;
    KeyInterpolation interpolation = KeyInterpolation::Linear;  // towards the next key
    // Slopes (value per second) arriving at and leaving the key; used by smooth segments.
    float inTangent = 0, outTangent = 0;
    bool explicitTangents = false;  // false: worked out by the curve
};

enum class TangentMode { Auto, Flat };

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time (stable, so keys at the same time keep their order
    // and make a jump). Tangents of keys without explicit ones are worked out here.
    AnimationCurve(std::vector<Keyframe> keys, TangentMode tangents);

    // Before the first key the first value holds, after the last the last.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    float lastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    void ComputeTangents(TangentMode mode);
    std::vector<Keyframe> keys_;
};
