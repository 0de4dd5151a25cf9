// Sprite shapes: size from pixels per unit, pivot, flips, and nine-slice corners that
// keep their size while the rest stretches.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/sprites/sprite_geometry.hpp"
#include "engine/render/sprites/sprite_sidecar.hpp"

namespace {

// Checks three things about sprites without comparing pictures: the vertices built for them, the
// settings read from sidecar text, and the colours read back from a texture. For the shape tests,
// MakeSprite wraps a new texture of the given pixel size and sets pivot, pixels per unit and
// border directly. The resulting sprite goes through SimpleSpriteShape or SlicedSpriteShape, and
// the tests compare single vertices or the extent that BoundsOf gathers. Positions are in units
// with the pivot at the origin, so moving the pivot shifts the expected numbers.
std::shared_ptr<Sprite> MakeSprite(int w, int h, Vector2 pivot, float ppu, SpriteBorder border = {}) {
    auto s = Sprite::FromTexture(std::make_shared<Texture>(w, h));
    s->pivot = pivot;
    s->pixelsPerUnit = ppu;
    s->border = border;
    return s;
}

// Starts inside out, minimums far above maximums, so the first vertex replaces all four values.
// The expected bounds below are written in this field order: minX, minY, maxX, maxY.
struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};
Bounds BoundsOf(const SpriteShape& shape) {
    Bounds b;
    for (int i = 0; i < shape.vertexCount; ++i) {
        b.minX = std::min(b.minX, shape.vertices[i].position.x);
        b.maxX = std::max(b.maxX, shape.vertices[i].position.x);
        b.minY = std::min(b.minY, shape.vertices[i].position.y);
        b.maxY = std::max(b.maxY, shape.vertices[i].position.y);
    }
    return b;
}

}  // namespace

// 200 by 100 pixels at 100 per unit make 2 by 1 units. In the last case pivot x 0.25 puts the left
// edge at -0.25 * 2 = -0.5, and pivot y 1 puts the picture at -1 to 0, which flipY turns into 0 to
// 1.
TEST(SpriteGeometry, SimpleQuadTakesSizeFromPixelsPerUnitAndPivot) {
    struct Case {
        Vector2 pivot;
        bool flipX, flipY;
        Bounds expect;
    } cases[] = {
        {{0.5f, 0.5f}, false, false, {-1.0f, -0.5f, 1.0f, 0.5f}},
        {{0.5f, 0.0f}, false, false, {-1.0f, 0.0f, 1.0f, 1.0f}},
        {{0.0f, 0.0f}, true, false, {-2.0f, 0.0f, 0.0f, 1.0f}},  // mirrored about the pivot
        {{0.25f, 1.0f}, false, true, {-0.5f, 0.0f, 1.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        auto s = MakeSprite(200, 100, c.pivot, 100);
        Bounds b = BoundsOf(SimpleSpriteShape(*s, c.flipX, c.flipY, Color::white()));
        EXPECT_FLOAT_EQ(b.minX, c.expect.minX);
        EXPECT_FLOAT_EQ(b.minY, c.expect.minY);
        EXPECT_FLOAT_EQ(b.maxX, c.expect.maxX);
        EXPECT_FLOAT_EQ(b.maxY, c.expect.maxY);
    }
}

TEST(SpriteGeometry, FlipMirrorsTextureAcrossThePivot) {
    auto s = MakeSprite(100, 100, {0.5f, 0.5f}, 100);
    SpriteShape plain = SimpleSpriteShape(*s, false, false, Color::white());
    SpriteShape flipped = SimpleSpriteShape(*s, true, false, Color::white());
    // The vertex carrying u = 0 moves from the left edge to the right edge.
    for (int i = 0; i < plain.vertexCount; ++i) {
        // Vertices are paired by index: a flip must keep their order and uv, and only negate x.
        EXPECT_EQ(plain.vertices[i].uv.x, flipped.vertices[i].uv.x);
        EXPECT_FLOAT_EQ(plain.vertices[i].position.x, -flipped.vertices[i].position.x);
    }
}

TEST(SpriteGeometry, SlicedCornersKeepTheirSize) {
    // 64 px picture, border 16 px on every side, 32 ppu: corners are 0.5 units.
    auto s = MakeSprite(64, 64, {0.5f, 0.5f}, 32, {16, 16, 16, 16});
    SpriteShape shape = SlicedSpriteShape(*s, {6, 3}, false, false, Color::white());
    ASSERT_EQ(shape.vertexCount, 16);
    // The 4 by 4 grid has nine cells of two triangles each: 9 * 6 = 54 indices.
    ASSERT_EQ(shape.indexCount, 54);
    // The outer lines are half of 6 by 3 from the centred pivot, the inner ones 0.5 further in.
    // The uv cuts depend on the picture alone: 16 / 64 = 0.25.
    const float xs[] = {-3.0f, -2.5f, 2.5f, 3.0f}, ys[] = {-1.5f, -1.0f, 1.0f, 1.5f};
    const float us[] = {0, 0.25f, 0.75f, 1}, vs[] = {0, 0.25f, 0.75f, 1};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const LocalVertex& v = shape.vertices[r * 4 + c];
            EXPECT_FLOAT_EQ(v.position.x, xs[c]);
            EXPECT_FLOAT_EQ(v.position.y, ys[r]);
            EXPECT_FLOAT_EQ(v.uv.x, us[c]);
            EXPECT_FLOAT_EQ(v.uv.y, vs[r]);
        }
}

TEST(SpriteGeometry, SlicedSmallerThanItsBordersShrinksThemTogether) {
    auto s = MakeSprite(64, 64, {0, 0}, 32, {24, 8, 8, 8});  // left 0.75, right 0.25 units
    // The side borders need 1 unit but the width is 0.5, so both are halved, to 0.375 and 0.125.
    // The inner columns then meet at 0.375 and the middle has no width.
    SpriteShape shape = SlicedSpriteShape(*s, {0.5f, 2}, false, false, Color::white());
    EXPECT_FLOAT_EQ(shape.vertices[1].position.x, 0.375f);  // left keeps its 3:1 share of 0.5
    EXPECT_FLOAT_EQ(shape.vertices[2].position.x, 0.375f);
    EXPECT_FLOAT_EQ(shape.vertices[3].position.x, 0.5f);
    Bounds b = BoundsOf(shape);
    EXPECT_FLOAT_EQ(b.maxY, 2.0f);
}

TEST(SpriteGeometry, SlicedWithoutBorderStretchesTheWholePicture) {
    auto s = MakeSprite(100, 100, {0.5f, 0.5f}, 100);
    Bounds b = BoundsOf(SlicedSpriteShape(*s, {3, 2}, false, false, Color::white()));
    EXPECT_FLOAT_EQ(b.minX, -1.5f);
    EXPECT_FLOAT_EQ(b.maxY, 1.0f);
}

TEST(SpriteSidecar, ReadsPivotBorderAndPixelsPerUnit) {
    Sprite s;
    // The border list runs left, bottom, right, top; four different values expose a swapped side.
    ASSERT_TRUE(ApplySpriteSidecar(s, R"({ "pivot": [0.5, 0], "border": [60, 50, 40, 30], "ppu": 200 })"));
    EXPECT_EQ(s.pivot, (Vector2{0.5f, 0}));
    EXPECT_EQ(s.border.left, 60);
    EXPECT_EQ(s.border.bottom, 50);
    EXPECT_EQ(s.border.right, 40);
    EXPECT_EQ(s.border.top, 30);
    EXPECT_EQ(s.pixelsPerUnit, 200);

    // Comments are allowed; a broken or senseless sidecar leaves the sprite as it was.
    Sprite t;
    EXPECT_TRUE(ApplySpriteSidecar(t, "// ui\n{ \"ppu\": 50 }"));
    EXPECT_EQ(t.pixelsPerUnit, 50);
    // These fail in different ways: a zero scale, two border values instead of four, an array at
    // the root, and broken syntax. Each gets a new sprite, so the checks below compare with the
    // defaults.
    for (const char* bad : {"{ \"ppu\": 0 }", "{ \"border\": [1, 2] }", "[1, 2]", "{ oops"}) {
        Sprite u;
        EXPECT_FALSE(ApplySpriteSidecar(u, bad)) << bad;
        EXPECT_EQ(u.pixelsPerUnit, 100);
        EXPECT_TRUE(u.border.IsZero());
    }
    // A hostile sidecar nested far too deep is refused before it is parsed.
    Sprite deep;
    EXPECT_FALSE(ApplySpriteSidecar(deep, std::string(100000, '[')));
    EXPECT_EQ(deep.pixelsPerUnit, 100);
}

TEST(SpritePixels, ReadStraightColourFromTheLowerLeft) {
    auto tex = std::make_shared<Texture>(4, 2);
    tex->SetPixel(0, 0, {1, 0, 0, 1});
    tex->SetPixel(3, 1, {0, 0, 1, 0.5f});
    auto s = Sprite::FromTexture(tex);
    EXPECT_EQ(s->GetPixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_NEAR(s->GetPixel(3, 1).a, 0.5f, 1 / 255.0f);
    EXPECT_EQ(s->GetPixel(3, 1).b, 1.0f);  // not premultiplied
    // A sprite cut from part of the texture reads its own rect, clamped to it.
    s->rect = {2, 0, 2, 2};
    // Coordinates count from the rect's corner, so (1, 1) is texture pixel (3, 1), the
    // half-transparent one.
    EXPECT_NEAR(s->GetPixel(1, 1).a, 0.5f, 1 / 255.0f);
    // Both coordinates are clamped separately: -5 becomes 0 and 9 becomes 1, the top row of the
    // rect.
    EXPECT_EQ(s->GetPixel(-5, 9), s->GetPixel(0, 1));
}
