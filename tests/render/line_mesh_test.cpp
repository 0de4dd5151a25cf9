// Lines: a ribbon whose width follows the curve along the length and whose colour
// runs from the start colour to the end colour.
#include <gtest/gtest.h>

#include "engine/render/lines/line_mesh.hpp"

TEST(WidthCurve, InterpolatesBetweenKeysAndHoldsAtTheEnds) {
    WidthCurve c{{{0, 1}, {0.5f, 3}, {1, 0}}};
    struct Case {
        float t, width;
    } cases[] = {{-1, 1}, {0, 1}, {0.25f, 2}, {0.5f, 3}, {0.75f, 1.5f}, {1, 0}, {2, 0}};
    for (const Case& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.width) << k.t;
    EXPECT_FLOAT_EQ(WidthCurve{}.Evaluate(0.3f), 1);
}

TEST(LineShape, WidthAndColourFollowTheLength) {
    LineStyle style;
    style.widthCurve = {{{0, 0.2f}, {1, 1.0f}}};
    style.widthMultiplier = 2;
    style.startColor = {1, 0, 0, 1};
    style.endColor = {0, 0, 1, 0};
    // Along x in the z = 0 plane, camera in front: the ribbon spreads along y.
    LineShape shape = BuildLineShape({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {4, 0, 0}}, style, {2, 0, -10});
    ASSERT_EQ(shape.vertices.size(), 6u);  // the repeated point is skipped
    ASSERT_EQ(shape.indices.size(), 12u);
    auto width = [&](int p) { return (shape.vertices[2 * p + 1].position - shape.vertices[2 * p].position).magnitude(); };
    EXPECT_NEAR(width(0), 0.4f, 1e-4f);
    EXPECT_NEAR(width(1), 2 * (0.2f + 0.8f * 0.25f), 1e-4f);
    EXPECT_NEAR(width(2), 2.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(shape.vertices[4].position.y - shape.vertices[5].position.y), 2.0f, 1e-4f);
    EXPECT_NEAR(shape.vertices[2].color.r, 0.75f, 1e-5f);
    EXPECT_NEAR(shape.vertices[2].color.a, 0.75f, 1e-5f);
    EXPECT_EQ(shape.vertices[5].color, style.endColor);
}

TEST(LineShape, CornersKeepTheRibbonWidthAndBoundSpikes) {
    LineStyle style;
    style.widthMultiplier = 1;
    // A right angle: the mitre reaches sqrt(2) times half the width from the corner.
    LineShape corner = BuildLineShape({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, style, {1, 1, -1000});  // far: the ribbon lies in the plane
    float reach = (corner.vertices[2].position - Vector3{2, 0, 0}).magnitude();
    EXPECT_NEAR(reach, 0.5f * std::sqrt(2.0f), 1e-3f);
    // A hairpin is bounded at twice the half width rather than shooting off.
    LineShape hairpin = BuildLineShape({{0, 0, 0}, {2, 0, 0}, {0, 0.01f, 0}}, style, {1, 0, -10});
    EXPECT_LE((hairpin.vertices[2].position - Vector3{2, 0, 0}).magnitude(), 1.0f + 1e-4f);
}

TEST(LineShape, FewerThanTwoDistinctPointsDrawNothing) {
    for (std::vector<Vector3> pts : {std::vector<Vector3>{}, {{1, 1, 1}}, {{1, 1, 1}, {1, 1, 1}}}) {
        LineShape s = BuildLineShape(pts, LineStyle{}, {0, 0, -10});
        EXPECT_TRUE(s.vertices.empty());
        EXPECT_TRUE(s.indices.empty());
    }
}
