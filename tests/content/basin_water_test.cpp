// The sink's water pictures as the build makes them from the basin's floor: each level
// holds more water than the one below, the water running out holds less and less, and
// wherever a cockroach may feel for the edge (opaque water beside dry enamel) the picture
// reads as water to it: darker than 0.4 in red (the ripple line keeps its distance).
#include <gtest/gtest.h>

#include "engine/render/sprites/sprite.hpp"
#include "puzzles/sink/spuele_script.hpp"

namespace {
constexpr int kFeelPixels = 3;  // 0.1 of the sink's units is 2.5 px of a 256 px edge map

int WaterPixels(const Sprite& s) {
    int n = 0;
    for (int y = 0; y < int(s.rect.height); ++y)
        for (int x = 0; x < int(s.rect.width); ++x) n += s.GetPixel(x, y).a > 0.5f;
    return n;
}
}  // namespace

TEST(BasinWater, LevelsRiseAndRunOutAndTheShoreReadsAsWater) {
    int last = -1;
    for (int level = 0; level <= SpueleScript::kHighestPicture; ++level) {
        Sprite* s = Sprite::Get(SpueleScript::PictureName(level));
        ASSERT_NE(s, nullptr) << level;
        ASSERT_EQ(int(s->rect.width), 256);
        ASSERT_EQ(int(s->rect.height), 256);
        int water = WaterPixels(*s);
        if (level == 0) EXPECT_GT(water, 0) << "no puddle at level 0";
        else if (level < SpueleScript::kLevels) EXPECT_GT(water, last) << "level " << level << " holds no more water";
        else EXPECT_LE(water, last) << "picture " << level << " holds more water while it runs out";
        last = water;
        if (level >= SpueleScript::kLevels) continue;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                Color c = s->GetPixel(x, y);
                if (c.a <= 0.9f) continue;
                bool shore = false;
                for (int d = 1; d <= kFeelPixels && !shore; ++d)
                    shore = s->GetPixel(x + d, y).a < 0.5f || s->GetPixel(x - d, y).a < 0.5f ||
                            s->GetPixel(x, y + d).a < 0.5f || s->GetPixel(x, y - d).a < 0.5f;
                if (shore) {
                    ASSERT_LT(c.r, 0.4f) << "level " << level << " at " << x << "," << y;
                }
            }
    }
    EXPECT_EQ(last, 0) << "the last picture still holds water";
}
