#include <set>

#include "engine/render/text/atlas_textures.hpp"
#include "tests/text/text_fixture.hpp"

namespace {

// Total coverage of a row band of a baked glyph.
int Coverage(const AtlasPage& page, const BakedGlyph& b, int rowBegin, int rowEnd) {
    int sum = 0;
    for (int y = b.y + rowBegin; y < b.y + rowEnd; ++y)
        for (int x = b.x; x < b.x + b.width; ++x) sum += page.alpha[size_t(y) * size_t(page.width) + size_t(x)];
    return sum;
}

}  // namespace

TEST_F(TextTest, AtlasBakesOnceAndFlagsNewPixels) {
    GlyphAtlas atlas(256);
    const FontFace& face = fonts->Face(Regular);
    int t = face.GlyphIndex('T');
    const BakedGlyph& first = atlas.Get(face, t, 32);
    ASSERT_EQ(first.page, 0);
    AtlasPage& page = atlas.page(0);
    EXPECT_TRUE(page.dirty);
    EXPECT_LE(page.dirtyRowBegin, first.y);
    EXPECT_GE(page.dirtyRowEnd, first.y + first.height);
    page.MarkUploaded();
    const BakedGlyph& again = atlas.Get(face, t, 32);
    EXPECT_EQ(&again, &first);
    EXPECT_FALSE(page.dirty);
    // Another size is another bitmap.
    EXPECT_NE(atlas.Get(face, t, 48).x + atlas.Get(face, t, 48).y * 1000, first.x + first.y * 1000);
    EXPECT_TRUE(page.dirty);
    // A space takes no atlas room.
    EXPECT_EQ(atlas.Get(face, face.GlyphIndex(' '), 32).page, -1);
}

TEST_F(TextTest, AtlasRowsAreBottomFirst) {
    GlyphAtlas atlas(256);
    const FontFace& face = fonts->Face(Regular);
    const BakedGlyph& b = atlas.Get(face, face.GlyphIndex('T'), 40);
    const AtlasPage& page = atlas.page(b.page);
    // The bar of a T is at its top, which must be the higher page rows.
    int quarter = b.height / 4;
    EXPECT_GT(Coverage(page, b, b.height - quarter, b.height), 2 * Coverage(page, b, 0, quarter));
    // Padding rows and columns stay empty.
    EXPECT_EQ(Coverage(page, b, 0, 1), 0);
    EXPECT_EQ(Coverage(page, b, b.height - 1, b.height), 0);
    // The baseline sits inside the bitmap's bottom padding: T has no descender.
    EXPECT_EQ(b.bottom, -GlyphAtlas::kPadding);
}

TEST_F(TextTest, AtlasOpensNewPagesWhenFull) {
    GlyphAtlas atlas(64);
    const FontFace& face = fonts->Face(Bold);
    std::set<int> pages;
    for (char c = 'A'; c <= 'Z'; ++c) {
        const BakedGlyph& b = atlas.Get(face, face.GlyphIndex(uint32_t(c)), 30);
        ASSERT_GE(b.page, 0) << c;
        pages.insert(b.page);
        EXPECT_LE(b.x + b.width, 64);
        EXPECT_LE(b.y + b.height, 64);
    }
    EXPECT_GT(pages.size(), 1u);
    EXPECT_EQ(atlas.pages().size(), pages.size());
    // Far too big for a page: nothing drawn rather than a crash.
    EXPECT_EQ(atlas.Get(face, face.GlyphIndex('W'), 200).page, -1);
}

TEST_F(TextTest, QuadsKeepTheLayoutAtAnyResolution) {
    TextSettings s;
    s.fontSize = 0.5f;  // half a unit per em, as a caption in the room would be
    TextLayout layout = Layout("Käse", s);
    GlyphAtlas atlas;
    std::vector<GlyphQuad> coarse, fine;
    BuildGlyphQuads(layout, 40, atlas, coarse);
    BuildGlyphQuads(layout, 160, atlas, fine);
    ASSERT_EQ(coarse.size(), 4u);
    ASSERT_EQ(fine.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // Within about an atlas pixel of the coarse bake.
        EXPECT_NEAR(coarse[i].min.x, fine[i].min.x, 2.0f / 40) << i;
        EXPECT_NEAR(coarse[i].max.y, fine[i].max.y, 2.0f / 40) << i;
        EXPECT_LT(coarse[i].uvMin.x, coarse[i].uvMax.x);
        EXPECT_LT(coarse[i].uvMin.y, coarse[i].uvMax.y);
    }
    EXPECT_EQ(BakePixelSize(0.5f, 40), 20);
    EXPECT_EQ(BakePixelSize(0.5f, 1e6f), GlyphAtlas::kMaxPixelSize);
    EXPECT_EQ(BakePixelSize(0, 40), 1);
}

TEST_F(TextTest, AtlasTextureMirrorsCoverageAsWhiteAlpha) {
    GlyphAtlas atlas(128);
    AtlasTextures textures;
    const FontFace& face = fonts->Face(Regular);
    const BakedGlyph& b = atlas.Get(face, face.GlyphIndex('M'), 24);
    Texture* tex = textures.Sync(atlas, b.page);
    ASSERT_NE(tex, nullptr);
    EXPECT_FALSE(atlas.page(b.page).dirty);
    int cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    float expected = atlas.page(b.page).alpha[size_t(cy * 128 + cx)] / 255.0f;
    Color c = tex->GetPixel(cx, cy);
    EXPECT_NEAR(c.a, expected, 1.0f / 255);
    // A later bake reaches the same texture.
    const BakedGlyph& w = atlas.Get(face, face.GlyphIndex('W'), 24);
    ASSERT_EQ(w.page, b.page);
    EXPECT_EQ(textures.Sync(atlas, w.page), tex);
    int sum = 0;
    for (int y = w.y; y < w.y + w.height; ++y)
        for (int x = w.x; x < w.x + w.width; ++x) sum += int(tex->GetPixel(x, y).a * 255);
    EXPECT_GT(sum, 0);
}
