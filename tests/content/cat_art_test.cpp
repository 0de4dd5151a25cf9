// The cat's pictures keep the promises the cat's code relies on: every colour
// holds the same picture names (a colour change swaps by name), the licking
// tongue reaches 5.915 units from its root, and the mask between the bodies
// repeats every 10.24 units along y with the living side on the left. The
// cat's clips do what the cat's code waits for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_sheet.hpp"

namespace fs = std::filesystem;

namespace {
const fs::path kArt = fs::path(PIMZEL_SOURCE_DIR) / "content" / "art";

std::vector<std::string> Names(const std::string& sheet) {
    std::vector<std::string> names;
    for (const auto& e : SpriteSheet::LoadAll(sheet)) {
        EXPECT_NE(e.sprite, nullptr) << sheet << "/" << e.name << " is listed but does not load";
        names.push_back(e.name);
    }
    return names;
}

// Every colour there is: the folders cat_parts_<colour> beside cat_parts_b_<colour>.
std::vector<std::string> Colours() {
    std::vector<std::string> colours;
    for (const auto& e : fs::directory_iterator(kArt)) {
        std::string n = e.path().filename().string();
        if (e.is_directory() && n.rfind("cat_parts_", 0) == 0 && n.rfind("cat_parts_b_", 0) != 0)
            colours.push_back(n.substr(std::string("cat_parts_").size()));
    }
    std::sort(colours.begin(), colours.end());
    return colours;
}

bool Opaque(const Sprite& s, int x, int y) { return s.GetPixel(x, y).a > 0.2f; }  // the mask's cutoff
}  // namespace

TEST(CatArt, EveryColourHoldsTheDefaultColoursPictureNames) {
    std::vector<std::string> colours = Colours();
    ASSERT_GE(colours.size(), 2u) << "the normal colour and at least one more";
    ASSERT_NE(std::find(colours.begin(), colours.end(), "normal"), colours.end());
    std::vector<std::string> main = Names("cat_parts_normal"), second = Names("cat_parts_b_normal");
    ASSERT_FALSE(main.empty());
    ASSERT_FALSE(second.empty());
    // The living and the dead paw keep the default sheet's numbers.
    EXPECT_NE(std::find(main.begin(), main.end(), "cat_parts_normal_0"), main.end());
    EXPECT_NE(std::find(main.begin(), main.end(), "cat_parts_normal_2"), main.end());
    for (const std::string& n : second) EXPECT_NE(n.find("katze-b_sheet"), std::string::npos) << n;
    for (const std::string& c : colours) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Names("cat_parts_" + c), main);
        EXPECT_EQ(Names("cat_parts_b_" + c), second);
    }
}

TEST(CatArt, TheLickingTongueReaches5915UnitsFromItsRoot) {
    Sprite* t = Sprite::Get("cat/tongue");
    ASSERT_NE(t, nullptr);
    int w = int(t->rect.width), mid = int(t->rect.height) / 2;
    float root = t->pivot.x * t->rect.width;
    EXPECT_LT(root, 0.02f * t->rect.width) << "the pivot sits at the root, the tongue's left end";
    EXPECT_NEAR(t->pivot.y, 0.5f, 0.05f);
    int tip = -1;
    for (int x = 0; x < w; ++x)
        if (t->GetPixel(x, mid).a > 0.5f) tip = x;
    ASSERT_GE(tip, 0);
    // The outline adds its half width beyond the shape's tip.
    EXPECT_NEAR((tip + 1 - root) / t->pixelsPerUnit, 5.915f, 0.05f);
}

TEST(CatArt, TheMaskRepeatsEvery1024UnitsAndShowsTheLivingCatOnTheLeft) {
    Sprite* m = Sprite::Get("cat/mask");
    ASSERT_NE(m, nullptr);
    int w = int(m->rect.width), h = int(m->rect.height);
    float periodPx = 10.24f * m->pixelsPerUnit;
    int period = int(std::lround(periodPx));
    ASSERT_NEAR(periodPx, float(period), 1e-3f) << "a whole number of pixels per period";
    ASSERT_GE(h, 2 * period) << "one period above another, so it can flow upwards for ever";
    int differ = 0;
    for (int y = 0; y + period < h; ++y)
        for (int x = 0; x < w; ++x) differ += Opaque(*m, x, y) != Opaque(*m, x, y + period);
    // Allow the antialiased edge a pixel of slack per row.
    EXPECT_LE(differ, h - period);
    // The boundary wobbles about the pivot: opaque (living) well left of it, clear right of it.
    int px = int(m->pivot.x * w);
    for (int y = 0; y < h; y += 16) {
        EXPECT_TRUE(Opaque(*m, 0, y)) << "row " << y;
        EXPECT_TRUE(Opaque(*m, std::max(0, px - int(m->pixelsPerUnit)), y)) << "row " << y;
        EXPECT_FALSE(Opaque(*m, w - 1, y)) << "row " << y;
    }
    EXPECT_GE(px / m->pixelsPerUnit, 15.f) << "the living side covers the cat with the mask at +15";
}

namespace {
// The curve of `clip` that animates `property` of the object at `path`, or null.
const AnimationCurve* CurveOf(const AnimationClip& clip, const std::string& path, const std::string& property) {
    for (const ClipCurve& c : clip.curves())
        if (c.path == path && c.propertyText == property && !c.isNameCurve()) return &c.curve;
    return nullptr;
}
}  // namespace

TEST(CatArt, TheCatsClipsMoveTheTonguesAndTheBubbleAsTheCodeExpects) {
    // The code's thresholds: a tongue image above 0.01 in world x-scale counts as out (at
    // rest it is 0.001, so that even a tongue stretched tenfold reads as in), food below 0.1
    // as swallowed; the inventory tongue is out above 0.5; the bubble only fades out.
    struct Case {
        const char* clip;
        const char* path;
        const char* property;
        float atStart, atEnd;
    } cases[] = {
        {"cat_lick", "tongue/tongueImg", "localScale.x", 0.001f, 1},
        {"cat_swallow", "tongue/tongueImg", "localScale.x", 1, 0.001f},
        {"cat_show_inventory", "inventoryTongue/visibleTongue", "localScale.x", 0, 1},
        {"cat_hide_inventory", "inventoryTongue/visibleTongue", "localScale.x", 1, 0},
        {"Speechbubble_show", "", "alpha", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        AnimationClip* clip = AnimationClip::Get(c.clip);
        ASSERT_NE(clip, nullptr);
        const AnimationCurve* curve = CurveOf(*clip, c.path, c.property);
        ASSERT_NE(curve, nullptr) << c.path << " " << c.property;
        EXPECT_NEAR(curve->Evaluate(0), c.atStart, 1e-4f);
        EXPECT_NEAR(curve->Evaluate(clip->length()), c.atEnd, 1e-4f);
    }
    // The clips that only move the bodies leave the tongue alone, and whatever they squash is
    // back to its shape at the end (the pose sets rotations and positions, never scales).
    for (const char* name : {"cat_meow", "cat_show", "cat_hide"}) {
        AnimationClip* clip = AnimationClip::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(CurveOf(*clip, "tongue/tongueImg", "localScale.x"), nullptr) << name;
        for (const ClipCurve& c : clip->curves()) {
            if (c.propertyText.rfind("localScale", 0) != 0) continue;
            EXPECT_NEAR(c.curve.Evaluate(clip->length()), 1, 1e-4f) << name << " " << c.path;
        }
    }
}
