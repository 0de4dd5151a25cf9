// Pictures the renderer must keep drawing the same: compared with tests/golden/.
#include <gtest/gtest.h>

#include "engine/render/lines/line_mesh.hpp"
#include "tests/render/gl_scene.hpp"
#include "tests/render/golden_image.hpp"
#include "tests/support/temp_folder.hpp"
#include "engine/platform/png.hpp"
#include "tools/atlaspack/atlas_pack.hpp"

namespace {

Matrix4x4 At(Vector3 p, Vector3 euler = {}) { return Matrix4x4::TRS(p, Quaternion::Euler(euler), {1, 1, 1}); }

SpriteDraw Put(const std::shared_ptr<Sprite>& s, Vector3 p, SortingKey key, Vector3 euler = {}) {
    SpriteDraw d;
    d.sprite = s.get();
    d.model = At(p, euler);
    d.sorting = key;
    d.depth = Vector3::Distance(p, GlScene::TestCamera().position);
    return d;
}

// The colour at a pixel counted from the lower left, as the screen counts.
Color PixelAt(const Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(size_t(img.height - 1 - y) * img.width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Where a world point lands, in whole pixels.
void ScreenOf(Vector3 world, int& x, int& y) {
    Vector3 s = GlScene::TestCamera().WorldToScreenPoint(world);
    x = int(s.x);
    y = int(s.y);
}

void ExpectColourAt(const Image& img, Vector3 world, Color want, const char* what) {
    int x, y;
    ScreenOf(world, x, y);
    Color c = PixelAt(img, x, y);
    EXPECT_NEAR(c.r, want.r, 0.02f) << what;
    EXPECT_NEAR(c.g, want.g, 0.02f) << what;
    EXPECT_NEAR(c.b, want.b, 0.02f) << what;
}

const Color kRed{0.85f, 0.34f, 0.29f}, kGreen{0.56f, 0.69f, 0.48f}, kBlue{0.30f, 0.60f, 0.60f};
const Color kYellow{0.91f, 0.70f, 0.23f}, kPlum{0.48f, 0.31f, 0.48f}, kCream{0.96f, 0.92f, 0.82f};

}  // namespace

using RenderGolden = GlScene;

TEST_F(RenderGolden, DrawOrderByLayerThenOrderThenDistance) {
    auto red = SolidSprite(64, 64, kRed), green = SolidSprite(64, 64, kGreen), blue = SolidSprite(64, 64, kBlue);
    auto yellow = SolidSprite(64, 64, kYellow), plum = SolidSprite(64, 64, kPlum);
    auto wall = SolidSprite(192, 96, kCream);
    DrawList list;
    // Submitted in the wrong order on purpose: the sort, not the submission, decides.
    AddSprite(list, Put(blue, {-1.6f, -0.6f, 0}, {1, -3}));   // higher layer beats any order
    AddSprite(list, Put(green, {-1.2f, 0.6f, 0}, {0, 6}));
    AddSprite(list, Put(red, {-2.0f, 0, 0}, {0, 5}));
    AddSprite(list, Put(plum, {2.6f, 0.3f, -1}, {0, 0}));     // nearer: drawn after the farther yellow
    AddSprite(list, Put(yellow, {2.0f, 0, 2}, {0, 0}));
    // A wall turned about the vertical axis, behind everything, shows the perspective.
    AddSprite(list, Put(wall, {0.5f, 0, 3}, {-1, 0}, {0, 50, 0}));
    Image img = Draw(list);
    EXPECT_EQ(lastStats.items, 6);
    ExpectColourAt(img, {-1.6f, -0.6f, 0}, kBlue, "layer 1 over layer 0");
    ExpectColourAt(img, {-1.5f, 0.8f, 0}, kGreen, "order 6 over order 5");
    ExpectColourAt(img, {2.3f, 0.2f, -0.5f}, kPlum, "nearer over farther");
    EXPECT_TRUE(MatchesGolden(img, "draw_order"));
}

TEST_F(RenderGolden, TwoMasksWithDifferentRangesInsideAndOutside) {
    auto disc = DiscSprite(96, 40, Color::white());
    auto stripesRed = StripedSprite(256, 64, kRed, kCream), stripesBlue = StripedSprite(256, 64, kBlue, kCream);
    auto bar = SolidSprite(256, 40, kYellow), post = SolidSprite(16, 128, kPlum);
    DrawList list;
    // The left mask covers layer 0, the right one layer 1; each clips only its own layer.
    MaskRange layer0{{0, -1000}, {0, 1000}}, layer1{{1, -1000}, {1, 1000}};
    AddSpriteMask(list, *disc, At({-2.2f, 0, 0}), 0.2f, layer0);
    AddSpriteMask(list, *disc, At({2.2f, 0, 0}), 0.2f, layer1);

    SpriteDraw outside = Put(bar, {0, -0.9f, 0.5f}, {0, 0});
    outside.maskInteraction = MaskInteraction::VisibleOutsideMask;  // a hole where the left disc is
    SpriteDraw red = Put(stripesRed, {0, 0.6f, 0}, {0, 1});
    red.maskInteraction = MaskInteraction::VisibleInsideMask;       // only in the left disc
    SpriteDraw blue = Put(stripesBlue, {0, -0.3f, 0}, {1, 1});
    blue.maskInteraction = MaskInteraction::VisibleInsideMask;      // only in the right disc
    SpriteDraw free = Put(post, {0, 0, 0}, {2, 0});                 // ignores masks
    for (const SpriteDraw& d : {outside, red, blue, free}) AddSprite(list, d);

    Image img = Draw(list);
    EXPECT_EQ(lastStats.masks, 2);
    ExpectColourAt(img, {0.8f, 0.6f, 0}, {0.2f, 0.2f, 0.25f}, "red stripes outside every disc are hidden");
    ExpectColourAt(img, {-3.8f, -0.9f, 0.5f}, kYellow, "outside sprite shows beyond the left disc");
    ExpectColourAt(img, {0, 0.9f, 0}, kPlum, "unmasked sprite draws everywhere");
    EXPECT_TRUE(MatchesGolden(img, "masks_two_ranges"));
}

TEST_F(RenderGolden, NineSliceAtTwoSizes) {
    // 32 px frame with an 8 px border: red corners, blue edges, cream middle.
    auto t = std::make_shared<Texture>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool edgeX = x < 8 || x >= 24, edgeY = y < 8 || y >= 24;
            t->SetPixel(x, y, edgeX && edgeY ? kRed : (edgeX || edgeY ? kBlue : kCream));
        }
    auto frame = Sprite::FromTexture(t);
    frame->pixelsPerUnit = 32;
    frame->border = {8, 8, 8, 8};
    DrawList list;
    SpriteDraw small = Put(frame, {-3.0f, 0.5f, 0}, {0, 0});
    small.drawMode = SpriteDrawMode::Sliced;
    small.size = {1.5f, 1.0f};
    SpriteDraw big = Put(frame, {1.2f, 0, 0}, {0, 1});
    big.drawMode = SpriteDrawMode::Sliced;
    big.size = {5.0f, 2.5f};
    AddSprite(list, small);
    AddSprite(list, big);
    Image img = Draw(list);
    // Corners stay 0.25 units at both sizes; the middle stretches.
    ExpectColourAt(img, {1.2f - 2.5f + 0.12f, 1.25f - 0.12f, 0}, kRed, "big corner");
    ExpectColourAt(img, {1.2f - 2.5f + 0.40f, 1.25f - 0.12f, 0}, kBlue, "big top edge");
    ExpectColourAt(img, {1.2f, 0, 0}, kCream, "big middle");
    ExpectColourAt(img, {-3.0f - 0.75f + 0.12f, 0.5f - 0.5f + 0.12f, 0}, kRed, "small corner");
    EXPECT_TRUE(MatchesGolden(img, "nine_slice"));
}

TEST_F(RenderGolden, LineWithWidthCurveAndGradient) {
    LineStyle style;
    style.widthCurve = {{{0, 0.1f}, {0.5f, 0.6f}, {1, 0.1f}}};
    style.startColor = kRed;
    style.endColor = kBlue;
    std::vector<Vector3> points = {{-4, -1, 0}, {-2, 1, 0}, {0, -1, 0}, {2, 1, 0}, {4, -1, 0}};
    LineShape shape = BuildLineShape(points, style, TestCamera().position);
    DrawList list;
    list.AddMesh({nullptr, {0, 0}, 6, MaskInteraction::None}, Matrix4x4::identity(), shape.vertices.data(),
                 shape.vertices.size(), shape.indices.data(), shape.indices.size());
    Image img = Draw(list);
    ExpectColourAt(img, {-4, -1, 0}, kRed, "start colour");
    ExpectColourAt(img, {4, -1, 0}, kBlue, "end colour");
    EXPECT_TRUE(MatchesGolden(img, "line"));
}

TEST_F(RenderGolden, BatchesBreakOnlyWherePageOrStencilChange) {
    // Eight pictures of different colours packed on one atlas page, a ninth on a
    // texture of its own; the items interleave them by their sort order.
    std::vector<Color> colours;
    std::vector<AtlasInput> inputs;
    for (int i = 0; i < 9; ++i) {
        colours.push_back({0.1f * i, 1 - 0.1f * i, (i % 3) * 0.4f});
        AtlasInput in{"pic" + std::to_string(i), {16, 16, {}}};
        for (int p = 0; p < 16 * 16; ++p)
            in.image.rgba.insert(in.image.rgba.end(), {uint8_t(colours.back().r * 255 + 0.5f),
                                                        uint8_t(colours.back().g * 255 + 0.5f),
                                                        uint8_t(colours.back().b * 255 + 0.5f), 255});
        if (i < 8) inputs.push_back(std::move(in));
    }
    AtlasResult packed = PackAtlas(inputs, {128, 2});
    ASSERT_EQ(packed.pages.size(), 1u);
    const AtlasImage& pageImage = packed.pages[0];
    std::vector<uint8_t> bottomUp;
    for (int y = pageImage.height - 1; y >= 0; --y)
        bottomUp.insert(bottomUp.end(), pageImage.rgba.begin() + ptrdiff_t(y) * pageImage.width * 4,
                        pageImage.rgba.begin() + ptrdiff_t(y + 1) * pageImage.width * 4);
    std::shared_ptr<Texture> page = Texture::FromPixels(pageImage.width, pageImage.height, std::move(bottomUp));
    std::vector<std::shared_ptr<Sprite>> pics;
    for (const AtlasPlacement& p : packed.placements) {
        auto s = Sprite::FromTexture(page);
        s->rect = {float(p.x), float(p.y), float(p.width), float(p.height)};
        s->pixelsPerUnit = 32;
        pics.push_back(s);
    }
    pics.push_back(SolidSprite(16, 16, colours[8]));
    DrawList list;
    std::vector<Vector3> where;
    for (int i = 0; i < 17; ++i) {
        int pic = i < 16 ? i % 8 : 8;  // sixteen items over the page's eight pictures, then the ninth
        where.push_back({-4.0f + (i % 9) * 1.0f, i < 9 ? 1.0f : -1.0f, 0});
        AddSprite(list, Put(pics[size_t(pic)], where.back(), {0, i}));
    }
    SpriteDraw masked = Put(pics[0], {0, -2.5f, 0}, {0, 100});
    masked.maskInteraction = MaskInteraction::VisibleOutsideMask;
    AddSpriteMask(list, *pics[1], At({5, 5, 0}), 0.2f, MaskRange::All());
    AddSprite(list, masked);
    Image img = Draw(list);
    // The mask; sixteen items from one page in one call; the ninth picture; the stencil test.
    EXPECT_EQ(lastStats.drawCalls, 4);
    // Every item samples its own rectangle of the page, nothing of its neighbours.
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        ExpectColourAt(img, where[size_t(i)], colours[size_t(i < 16 ? i % 8 : 8)], "own picture");
    }
}

// A picture read from a file costs no memory until it is drawn, and once drawn only
// its GPU copy: its CPU pixels come back only for a reader, who keeps them.
TEST_F(RenderGolden, APictureFromAFileKeepsItsPixelsOnlyForAReader) {
    TempFolder folder("lazy-texture");
    Image img{8, 8, std::vector<uint8_t>(8 * 8 * 4, 0)};
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = 217;  // kRed
        img.rgba[i + 1] = 87;
        img.rgba[i + 2] = 74;
        img.rgba[i + 3] = 255;
    }
    ASSERT_TRUE(Png::Save((folder / "red.png").string(), img));
    auto texture = Texture::LoadFile((folder / "red.png").string());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_FALSE(texture->holdsPixels()) << "opened by its size only";

    auto sprite = Sprite::FromTexture(texture);
    sprite->pixelsPerUnit = 4;
    DrawList list;
    AddSprite(list, Put(sprite, {0, 0, 0}, {0, 0}));
    Image drawn = Draw(list);
    ExpectColourAt(drawn, {0, 0, 0}, kRed, "drawn from the file's pixels");
    EXPECT_FALSE(texture->holdsPixels()) << "after the upload only the GPU keeps them";

    // A copy of a part decodes for itself and lets the page be.
    auto part = texture->CopyRegion(2, 2, 3, 3);
    EXPECT_EQ(part->width(), 3);
    EXPECT_NEAR(part->GetPixel(1, 1).r, 217 / 255.0f, 1e-3f);
    EXPECT_FALSE(texture->holdsPixels());

    // A reader asks, and the pixels stay from then on.
    EXPECT_NEAR(texture->GetPixel(4, 4).g, 87 / 255.0f, 1e-3f);
    EXPECT_TRUE(texture->holdsPixels());
    DrawList again;
    AddSprite(again, Put(sprite, {0, 0, 0}, {0, 0}));
    ExpectColourAt(Draw(again), {0, 0, 0}, kRed, "drawn again");
    EXPECT_TRUE(texture->holdsPixels());
}
