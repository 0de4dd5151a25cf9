#include <gtest/gtest.h>

#include "expect_near.hpp"

#include "engine/core/math/math.hpp"
#include "engine/core/math/random.hpp"


TEST(Quaternion, EulerTurnsLeftHandedWithZThenXThenY) {
    struct Case {
        Vector3 euler, in, out;
    } cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // turning right about y: forward becomes right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitching down about x: forward looks down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // rolling about z: right becomes up
        // z first, then x: right → up (z 90) → forward (x 90)
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        // z first, then y: right → up, and y leaves up alone
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    Vector3 angles[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {30, 0, 200}, {0, 0, 0}};
    for (Vector3 e : angles) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        ExpectNear(Quaternion::Euler(back) * Vector3{1, 2, 3}, Quaternion::Euler(e) * Vector3{1, 2, 3});
        EXPECT_GE(back.y, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
    ExpectNear(Quaternion::Euler(0, -90, 0).eulerAngles(), {0, 270, 0});
}

TEST(Mathf, HelpersFollowTheirDefinitions) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 7), 4);       // t clamped
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 3), 0);  // a = b
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 9), 1);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);   // (−180, 180]
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, -180), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 10 * (3 * 0.0625f - 2 * 0.015625f));
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-1), 0);
}

TEST(Random, RangesAndSeeds) {
    Random::InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        int n = Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);  // the upper end is excluded
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);  // both ends included
        sawLow |= n == 0;
        sawHigh |= n == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(99);
    uint32_t a = Random::NextUInt();
    Random::InitState(99);
    EXPECT_EQ(Random::NextUInt(), a);
}
