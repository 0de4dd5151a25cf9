/*
 * Checks how AnimationCurve turns keys into a value at a given time, for stepped, linear and
 * smooth keys and for flat, auto and explicit tangents. The curves are built straight from keys,
 * without a clip, and read through Evaluate. Smooth values follow the cubic Hermite form, worked
 * by hand in the comments beside them.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_curve.hpp"

namespace {
// The middle segment is two seconds long and the others one, so a curve that forgot to scale time
// to its segment would give wrong values there.
AnimationCurve Curve(KeyInterpolation interp, TangentMode tangents = TangentMode::Auto) {
    return AnimationCurve({{0, 0, interp}, {1, 10, interp}, {3, 30, interp}, {4, 0, interp}}, tangents);
}
}  // namespace

TEST(AnimationCurve, ValuesAtChosenTimes) {
    struct Case {
        const char* what;
        KeyInterpolation interp;
        TangentMode tangents;
        float time, expected;
    } cases[] = {
        {"stepped holds the key", KeyInterpolation::Stepped, TangentMode::Auto, 0.99f, 0},
        {"stepped takes the key at its time", KeyInterpolation::Stepped, TangentMode::Auto, 1, 10},
        {"stepped between later keys", KeyInterpolation::Stepped, TangentMode::Auto, 2.5f, 10},
        {"linear midway", KeyInterpolation::Linear, TangentMode::Auto, 0.5f, 5},
        {"linear on a long segment", KeyInterpolation::Linear, TangentMode::Auto, 2, 20},
        {"linear falling", KeyInterpolation::Linear, TangentMode::Auto, 3.25f, 22.5f},
        {"before the first key", KeyInterpolation::Linear, TangentMode::Auto, -1, 0},
        {"after the last key", KeyInterpolation::Smooth, TangentMode::Auto, 9, 0},
        // Flat tangents: smoothstep between the keys, 10 + 20·(3·0.25² − 2·0.25³).
        {"smooth flat a quarter in", KeyInterpolation::Smooth, TangentMode::Flat, 1.5f, 13.125f},
        {"smooth flat midway", KeyInterpolation::Smooth, TangentMode::Flat, 2, 20},
        // Auto: the key at 1 leans on its neighbours (slope 10, limited by 3·10);
        // the first key is flat: 10·h01 + 10·h11 at s = 0.5 → 5 − 1.25.
        {"smooth auto into a rising key", KeyInterpolation::Smooth, TangentMode::Auto, 0.5f, 3.75f},
        {"smooth auto at a key", KeyInterpolation::Smooth, TangentMode::Auto, 3, 30},
    };
    // Linear at 3.25, for example, is a quarter of the way from 30 down to 0: 30 - 30·0.25 = 22.5.
    for (const Case& c : cases) EXPECT_NEAR(Curve(c.interp, c.tangents).Evaluate(c.time), c.expected, 1e-4f) << c.what;
}

TEST(AnimationCurve, AutoTangentsTurnAtPeaksWithoutOvershoot) {
    AnimationCurve c({{0, 0, KeyInterpolation::Smooth}, {1, 1, KeyInterpolation::Smooth}, {2, 0, KeyInterpolation::Smooth},
                      {2.1f, 5, KeyInterpolation::Smooth}, {4, 5.2f, KeyInterpolation::Smooth}},
                     TangentMode::Auto);
    // Any slope here would carry the curve above 1 on one side of the key.
    EXPECT_EQ(c.keys()[1].outTangent, 0.0f);  // the peak
    // A steep climb followed by a gentle one stays between its keys.
    for (float t = 2.0f; t <= 4.0f; t += 0.01f) {
        EXPECT_GE(c.Evaluate(t), 0.0f - 1e-4f) << t;
        EXPECT_LE(c.Evaluate(t), 5.2f + 1e-4f) << t;
    }
    for (float t = 0; t <= 2.0f; t += 0.01f) EXPECT_LE(c.Evaluate(t), 1.0f + 1e-5f) << t;
}

TEST(AnimationCurve, KeysAtOneTimeJumpAndExplicitTangentsHold) {
    // Of two keys at one time the first ends the segment before and the second starts the next, so
    // sorting must keep their given order.
    AnimationCurve jump({{0, 0}, {1, 1}, {1, 5}, {2, 5}}, TangentMode::Auto);
    EXPECT_NEAR(jump.Evaluate(0.999f), 1.0f, 1e-3f);
    EXPECT_EQ(jump.Evaluate(1), 5.0f);

    // The numbers after the interpolation are the incoming and outgoing tangents, and true makes
    // them hold against the curve's mode. With Flat applied, the bump between two zeros would
    // vanish.
    Keyframe a{0, 0, KeyInterpolation::Smooth, 0, 2, true};
    Keyframe b{1, 0, KeyInterpolation::Smooth, -2, 0, true};
    AnimationCurve bump({a, b}, TangentMode::Flat);
    // h10·2 + h11·(−2) at s = 0.5: 0.125·2 + 0.125·2.
    EXPECT_NEAR(bump.Evaluate(0.5f), 0.5f, 1e-5f);

    // Keys out of order are sorted.
    AnimationCurve unsorted({{2, 20}, {0, 0}, {1, 10}}, TangentMode::Auto);
    EXPECT_NEAR(unsorted.Evaluate(1.5f), 15.0f, 1e-5f);
}
