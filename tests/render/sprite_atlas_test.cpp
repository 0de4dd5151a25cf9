// Atlas pages: the content build's packing (tools/atlaspack) and the sprite loader
// that finds a sprite's page and rectangle from the index.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/platform/png.hpp"
#include "engine/render/sprites/sprite_atlas.hpp"
#include "tools/atlaspack/atlas_pack.hpp"

namespace fs = std::filesystem;

namespace {

// A picture whose every pixel tells where it is: red = x, green = y, blue = which picture.
AtlasInput Numbered(const std::string& name, int w, int h, uint8_t id) {
    AtlasInput in{name, {w, h, {}}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) in.image.rgba.insert(in.image.rgba.end(), {uint8_t(x), uint8_t(y), id, 255});
    return in;
}

// The page pixel at (x, y) counted from the lower left, as placements count.
const uint8_t* PageAt(const AtlasImage& page, int x, int y) {
    return &page.rgba[(size_t(page.height - 1 - y) * size_t(page.width) + size_t(x)) * 4];
}

// Every sprite's pixels where its placement says, upright, and its edge repeated
// `extrude` pixels around it.
void ExpectPlacedWithEdges(const AtlasResult& r, const std::vector<AtlasInput>& in, int extrude) {
    for (size_t i = 0; i < in.size(); ++i) {
        const AtlasPlacement& p = r.placements[i];
        SCOPED_TRACE(p.name);
        ASSERT_EQ(p.width, in[i].image.width);
        ASSERT_EQ(p.height, in[i].image.height);
        const AtlasImage& page = r.pages[size_t(p.page)];
        ASSERT_GE(p.x - extrude, 0);
        ASSERT_GE(p.y - extrude, 0);
        ASSERT_LE(p.x + p.width + extrude, page.width);
        ASSERT_LE(p.y + p.height + extrude, page.height);
        for (int y = -extrude; y < p.height + extrude; ++y)
            for (int x = -extrude; x < p.width + extrude; ++x) {
                // Image rows run top down: the sprite's lowest row is its last image row.
                int sx = std::clamp(x, 0, p.width - 1), sy = std::clamp(y, 0, p.height - 1);
                const uint8_t* px = PageAt(page, p.x + x, p.y + y);
                ASSERT_EQ(px[0], uint8_t(sx)) << x << "," << y;
                ASSERT_EQ(px[1], uint8_t(p.height - 1 - sy)) << x << "," << y;
                ASSERT_EQ(px[2], in[i].image.rgba[2]) << x << "," << y;
            }
    }
}

// A folder of built art with one atlas index, as the content build writes it.
class AtlasFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pimzel_atlas_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "art" / "kit");
        savedRoots = Resources::Roots();
        Resources::SetRoots({dir.string()});
    }
    void TearDown() override {
        Resources::SetRoots(savedRoots);
        fs::remove_all(dir);
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel, std::ios::binary) << text; }
    void WritePage(const std::string& rel, const AtlasImage& page) {
        ASSERT_TRUE(Png::Save((dir / rel).string(), Image{page.width, page.height, page.rgba}));
    }
    fs::path dir;
    std::vector<std::string> savedRoots;
};

}  // namespace

TEST(AtlasPack, PacksIntoPagesWithRepeatedEdges) {
    struct Case {
        const char* what;
        int pageSize;
        std::vector<std::pair<int, int>> sizes;
        size_t pages;
    } cases[] = {
        {"all on one page, cut down to what it holds", 256, {{40, 30}, {17, 60}, {64, 64}, {1, 1}}, 1},
        {"more than a page holds", 64, {{40, 40}, {40, 40}, {40, 40}}, 3},
        {"too large for a page: a page of its own", 64, {{100, 20}, {10, 10}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<AtlasInput> in;
        for (size_t i = 0; i < c.sizes.size(); ++i)
            in.push_back(Numbered("kit/p" + std::to_string(i), c.sizes[i].first, c.sizes[i].second, uint8_t(i + 1)));
        AtlasResult r = PackAtlas(in, {c.pageSize, 2});
        ASSERT_EQ(r.pages.size(), c.pages);
        ExpectPlacedWithEdges(r, in, 2);
        for (const AtlasImage& page : r.pages) {
            bool oversized = page.width > c.pageSize || page.height > c.pageSize;
            if (oversized) {
                EXPECT_EQ(r.pages.size(), c.pages);
            }
        }
        // No two sprites (with their repeated edges) overlap on a page.
        for (size_t a = 0; a < in.size(); ++a)
            for (size_t b = a + 1; b < in.size(); ++b) {
                const AtlasPlacement &p = r.placements[a], &q = r.placements[b];
                if (p.page != q.page) continue;
                bool apart = p.x + p.width + 2 <= q.x - 2 || q.x + q.width + 2 <= p.x - 2 ||
                             p.y + p.height + 2 <= q.y - 2 || q.y + q.height + 2 <= p.y - 2;
                EXPECT_TRUE(apart) << p.name << " and " << q.name;
            }
    }
    // One page, cut down: not the full page size for four small pictures.
    AtlasResult small = PackAtlas({Numbered("kit/a", 10, 10, 1)}, {256, 2});
    EXPECT_EQ(small.pages[0].width, 14);
    EXPECT_EQ(small.pages[0].height, 14);
}

TEST(AtlasPack, APagePlanKeepsEachGroupOnPagesOfItsOwn) {
    // Small enough to share one page, but the plan puts the walls apart.
    std::vector<AtlasInput> in{Numbered("kit/wall_a", 20, 20, 1), Numbered("kit/thing_a", 8, 8, 2),
                               Numbered("kit/wall_b", 20, 20, 3), Numbered("kit/loose", 8, 8, 4)};
    ApplyPagePlan(R"({ "groups": [["kit/wall_a", "kit/thing_a"], ["kit/wall_b", "kit/thing_a"]] })", in);
    EXPECT_EQ(in[1].group, 1) << "a name listed twice stays in its first group";
    EXPECT_EQ(in[3].group, 0);
    AtlasResult r = PackAtlas(in, {256, 2});
    ASSERT_EQ(r.pages.size(), 3u);
    ExpectPlacedWithEdges(r, in, 2);
    EXPECT_EQ(r.placements[0].page, 0);
    EXPECT_EQ(r.placements[1].page, 0);
    EXPECT_EQ(r.placements[2].page, 1);
    EXPECT_EQ(r.placements[3].page, 2) << "what no group names comes last";
    for (const char* bad : {"[]", R"({ "groups": {} })", R"({ "groups": [["a", 3]] })", "{ nonsense"}) {
        SCOPED_TRACE(bad);
        EXPECT_ANY_THROW(ApplyPagePlan(bad, in));
    }
}

TEST(AtlasPack, AnEmptyPictureIsLeftOutOfTheIndex) {
    std::vector<AtlasInput> in{Numbered("kit/a", 8, 8, 1), {"kit/empty", {}}};
    AtlasResult r = PackAtlas(in);
    std::string json = AtlasIndexJson(r, {"_atlas_0.png"});
    EXPECT_NE(json.find("kit/a"), std::string::npos);
    EXPECT_EQ(json.find("kit/empty"), std::string::npos);
}

TEST_F(AtlasFolder, SpritesOfAFolderShareTheirPage) {
    std::vector<AtlasInput> in{Numbered("kit/a", 20, 10, 1), Numbered("kit/b", 12, 30, 2)};
    AtlasResult r = PackAtlas(in, {64, 2});
    WritePage("art/kit/_atlas_0.png", r.pages[0]);
    Write("art/kit/_atlas.json", AtlasIndexJson(r, {"_atlas_0.png"}));
    Write("art/kit/b.json", R"({"pivot": [0, 1], "ppu": 10})");
    auto a = Sprite::Load("kit/a"), b = Sprite::Load("kit/b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture, b->texture);  // one page, loaded once
    EXPECT_EQ(a->rect.width, 20);
    EXPECT_EQ(b->rect.height, 30);
    EXPECT_EQ(b->rect.x, float(r.placements[1].x));
    EXPECT_EQ(b->pivot, (Vector2{0, 1}));  // the sidecar still applies
    EXPECT_EQ(b->pixelsPerUnit, 10);
    // Pixel (x, y) of the sprite, counted from its lower left, is its own, not the page's.
    Color c = b->GetPixel(5, 0);
    EXPECT_NEAR(c.r * 255, 5, 0.5f);
    EXPECT_NEAR(c.g * 255, 29, 0.5f);  // the lowest row was the picture's last
    EXPECT_NEAR(c.b * 255, 2, 0.5f);
    // Not in the index: no sprite (and no picture of its own either).
    EXPECT_EQ(Sprite::Load("kit/c"), nullptr);
}

TEST_F(AtlasFolder, ABrokenIndexOrPageFallsBackToThePictureWithALogLine) {
    std::vector<AtlasInput> in{Numbered("kit/a", 8, 8, 1)};
    AtlasResult r = PackAtlas(in, {64, 2});
    WritePage("art/kit/a.png", in[0].image);  // the sprite's own picture as well
    struct Case {
        const char* what;
        std::string index;
        bool writePage;
        const char* log;
    } cases[] = {
        {"not JSON", "{ pages: nonsense", true, "not an atlas index"},
        {"rect beyond the page", R"({"pages":[{"file":"_atlas_0.png","size":[12,12]}],
            "sprites":{"kit/a":{"page":0,"rect":[8,8,8,8]}}})", true, "outside its page"},
        {"no such page", R"({"pages":[],"sprites":{"kit/a":{"page":3,"rect":[0,0,8,8]}}})", true, "outside its page"},
        {"page climbs out", R"({"pages":[{"file":"../../x.png","size":[12,12]}],
            "sprites":{"kit/a":{"page":0,"rect":[2,2,8,8]}}})", true, "proper file"},
        {"page file missing", AtlasIndexJson(r, {"_atlas_0.png"}), false, "atlas page missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "art/kit/_atlas_0.png");
        if (c.writePage) WritePage("art/kit/_atlas_0.png", r.pages[0]);
        Write("art/kit/_atlas.json", c.index);
        // A rewritten index is read again (the loader compares its time of writing).
        fs::last_write_time(dir / "art/kit/_atlas.json",
                            fs::file_time_type::clock::now() + std::chrono::seconds(&c - cases + 1));
        Log::StartCapture();
        auto a = Sprite::Load("kit/a");
        EXPECT_TRUE(Log::Has(Log::Level::Warning, "RENDER", c.log));
        Log::StopCapture();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->texture->width(), 8);  // its own picture
        EXPECT_EQ(a->rect.x, 0);
    }
}
