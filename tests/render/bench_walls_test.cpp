// The comparison scene's pieces: walls laid from interleaved tile sheets, and the
// box that turns a fixed angle every frame and shades each wall by how it faces
// the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/frame_loop.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/text_view.hpp"
#include "engine/bench/tile_wall.hpp"
#include "engine/bench/turning_walls.hpp"

namespace {
constexpr float kPi = 3.14159265f;

// A camera on -z looking at a box of two walls: one facing it, one edge-on.
const char* kBox = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "pos": [0, 0, -20], "components": [ { "type": "Camera" } ] },
  { "name": "box", "components": [ { "type": "TurningWalls", "radiansPerFrame": 0.5, "darkest": 0.25 } ], "children": [
    { "name": "front", "pos": [0, 0, -2],
      "components": [ { "type": "TileWall", "sheets": ["bench/tiles_butter", "bench/tiles_sage"], "columns": 4, "rows": 3 } ] },
    { "name": "side", "pos": [2, 0, 0], "rot": [0, -90, 0],
      "components": [ { "type": "TileWall", "sheets": ["bench/tiles_teal"], "columns": 2, "rows": 2 } ] }
  ] }
] })";

float BrightnessOf(World& world, const char* wall) {
    return world.Find(std::string("box/") + wall)->GetComponent<TileWall>()->tiles().front()->color.r;
}
}  // namespace

TEST(BenchWalls, TheSceneHasFourWallsOf150TilesFromFourSheets) {
    World world;
    SceneLoader::LoadSceneFile("assets/scenes/bench_walls.json");
    auto walls = world.FindObjectsOfType<TileWall>();
    ASSERT_EQ(walls.size(), 4u);
    for (TileWall* w : walls) {
        ASSERT_EQ(w->tiles().size(), 150u) << w->gameObject()->name;
        // The four sheets may share an atlas page: a tile names the sheet it was cut from.
        auto sheetOf = [&](int r, int c) {
            const std::string& n = w->tiles()[size_t(r * 15 + c)]->sprite->name;
            return n.substr(0, n.find('#'));
        };
        std::set<std::string> sheets;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 15; ++c) {
                const Sprite* s = w->tiles()[size_t(r * 15 + c)]->sprite;
                ASSERT_TRUE(s && s->texture);
                EXPECT_EQ(s->rect.width, 64);
                const Sprite* sheet = Sprite::Get(sheetOf(r, c));
                ASSERT_TRUE(sheet);
                EXPECT_EQ(sheet->rect.width, 256);
                EXPECT_EQ(s->texture, sheet->texture);
                sheets.insert(sheetOf(r, c));
                // Neighbours along a row and up a column come from different sheets.
                if (c > 0) {
                    EXPECT_NE(sheetOf(r, c), sheetOf(r, c - 1));
                }
                if (r > 0) {
                    EXPECT_NE(sheetOf(r, c), sheetOf(r - 1, c));
                }
            }
        EXPECT_EQ(sheets.size(), 4u);
        // One unit a tile, centred on the wall's origin.
        EXPECT_FLOAT_EQ(w->tiles().front()->transform()->localPosition.x, -7);
        EXPECT_FLOAT_EQ(w->tiles().back()->transform()->localPosition.y, 4.5f);
    }
    EXPECT_TRUE(world.FindObjectOfType<TextView>());
}

TEST(BenchWalls, TilesWalkThroughTheirSheetsCells) {
    World world;
    SceneLoader::LoadSceneText(kBox, "box");
    const TileWall* front = world.Find("box/front")->GetComponent<TileWall>();
    ASSERT_EQ(front->tiles().size(), 12u);
    std::set<std::pair<float, float>> butterCells;
    for (const SpriteRenderer* t : front->tiles()) {
        EXPECT_EQ(t->sprite->rect.width, 64);
        if (t->sprite->name.rfind("bench/tiles_butter", 0) == 0) butterCells.insert({t->sprite->rect.x, t->sprite->rect.y});
    }
    EXPECT_EQ(butterCells.size(), 6u) << "each butter tile shows another cell of its sheet";
}

TEST(BenchWalls, ShadingFollowsTheAngleToTheCamera) {
    struct Case {
        float cosine, brightness;
    } cases[] = {{1, 1}, {0, 0.25f}, {-0.7f, 0.25f}, {0.5f, 0.625f}};
    World world;
    SceneLoader::LoadSceneText(kBox, "box");
    auto* turn = world.FindObjectOfType<TurningWalls>();
    for (const Case& c : cases) EXPECT_FLOAT_EQ(turn->Brightness(c.cosine), c.brightness) << c.cosine;

    FrameLoop::RunFrame(1 / 60.0f);
    // Half a radian: the front wall still faces the camera mostly, the side wall turned towards it.
    EXPECT_NEAR(turn->angle(), 0.5f, 1e-6f);
    EXPECT_NEAR(world.Find("box")->transform->localEulerAngles().y, 0.5f * 180 / kPi, 1e-3f);
    float front = BrightnessOf(world, "front"), side = BrightnessOf(world, "side");
    EXPECT_GT(front, 0.8f);
    EXPECT_GT(side, 0.25f);
    EXPECT_LT(side, front);
    // Every tile of a wall has its wall's shade.
    for (const SpriteRenderer* t : world.Find("box/front")->GetComponent<TileWall>()->tiles()) EXPECT_EQ(t->color.r, front);

    // Half a turn on (pi radians more, at any frame time): the front wall shows its back.
    turn->radiansPerFrame = kPi;
    FrameLoop::RunFrame(1 / 30.0f);
    EXPECT_FLOAT_EQ(BrightnessOf(world, "front"), 0.25f);
}

TEST(BenchWalls, ACopiedWallLaysItsOwnTiles) {
    World world;
    SceneLoader::LoadSceneText(kBox, "box");
    GameObject* side = world.Find("box/side");
    GameObject* copy = Instantiate(side);
    world.FlushDestroys();
    const TileWall* w = copy->GetComponent<TileWall>();
    ASSERT_EQ(w->tiles().size(), 4u);
    EXPECT_EQ(copy->transform->Find("tiles")->childCount(), 4);
    for (const SpriteRenderer* t : w->tiles()) EXPECT_EQ(t->gameObject()->transform->parent()->parent(), copy->transform);
}
