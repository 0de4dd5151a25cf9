// The puzzles' close-ups as the player sees them: each test plays its way into a view of
// the main scene, draws the frames it looks at and holds the picture to what belongs there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/objects/world.hpp"
#include "engine/platform/png.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/lines/line_renderer.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "puzzles/computer/computer_controller.hpp"
#include "tests/support/frames_on_demand.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
// A rectangle of screen pixels, rows counted from the top as in the picture.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb At(const Image& img, int x, int y) {
    x = std::clamp(x, 0, img.width - 1);
    y = std::clamp(y, 0, img.height - 1);
    const uint8_t* c = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
    return {c[0], c[1], c[2]};
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The main scene played headless from a save and an input script, drawn only in the
// frames a test asks for.
class Play {
public:
    Play(const std::string& device, const std::string& save, const std::string& script, const std::string& lang = "de")
        : temp_("pictures"), run_(Args(temp_, device, save, script, lang)) {
        EXPECT_TRUE(run_.ok()) << run_.error();
    }
    bool ok() const { return run_.ok(); }
    // Plays until the frame counter reaches `frame` without drawing.
    void To(int frame) {
        while (run_.frames() < frame - 1) run_.Step();
    }
    // Plays frame `frame` and returns it as drawn.
    Image Shot(int frame) {
        To(frame);
        std::optional<Image> img = run_.Shot((temp_ / ("shot_" + std::to_string(frame) + ".png")).string());
        EXPECT_TRUE(img) << "no picture of frame " << frame;
        return img ? *img : Image{};
    }
    // Opens a close-up at once, as a tap on its thing would (the view's own name, from Details/).
    GameObject* OpenView(const std::string& name, int layer) {
        Nurse* nurse = World::current().FindObjectOfType<Nurse>(true);
        if (!nurse) return nullptr;
        auto* thing = World::current().CreateObject("opener " + name)->AddComponent<ThingScript>();
        thing->linksToAsName = name;
        nurse->ShowDetail(thing, layer, true);
        return Open(layer);
    }
    int frame() const { return run_.frames() + 1; }
    GameObject* Open(int layer) const {
        Nurse* nurse = World::current().FindObjectOfType<Nurse>(true);
        if (!nurse) return nullptr;
        return layer == 2 ? nurse->activeDetail2.get() : nurse->activeDetail.get();
    }
    // Where a sprite's picture stands on the screen.
    static PixelBox OnScreen(const SpriteRenderer* sr, int screenHeight) {
        const Sprite& s = *sr->sprite;
        const Vector2 size = s.size();
        const float x0 = -s.pivot.x * size.x, x1 = x0 + size.x, y0 = -s.pivot.y * size.y, y1 = y0 + size.y;
        PixelBox box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        for (Vector2 p : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x0, y1}, Vector2{x1, y1}}) {
            Vector3 q = Camera::main()->WorldToScreenPoint(sr->transform()->TransformPoint({p.x, p.y, 0}));
            box.x0 = std::min(box.x0, int(q.x));
            box.x1 = std::max(box.x1, int(q.x));
            box.y0 = std::min(box.y0, screenHeight - int(q.y));
            box.y1 = std::max(box.y1, screenHeight - int(q.y));
        }
        return box;
    }

private:
    static std::vector<std::string> Args(const TempFolder& temp, const std::string& device, const std::string& save,
                                         const std::string& script, const std::string& lang) {
        std::ofstream(temp / "saveFile.json") << save;
        std::ofstream(temp / "input.txt") << script;
        return {"--headless", "--device", device, "--frames", "100000", "--data", temp.string(), "--input",
                (temp / "input.txt").string(), "--seed", "1", "--lang", lang, "--scene", "scenes/main"};
    }
    TempFolder temp_;
    FramesOnDemand run_;
};

SpriteRenderer* Named(GameObject* view, const std::string& path) {
    Transform* t = view ? view->transform->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
}

// The noise waves wobble inside the glass only: the bezel around the glass looks the same
// whichever way they sway.
TEST(PuzzlePictures, TheTvNoiseStaysInsideItsGlass) {
    for (const char* device : {"phone", "tablet"}) {
        SCOPED_TRACE(device);
        Play play(device, R"({ "hasSeenIntro": true, "tvChannel": 1 })", "");
        ASSERT_TRUE(play.ok());
        play.To(5);
        ASSERT_NE(play.OpenView("TV", 1), nullptr);
        // The waves sway farthest left near frame 157 + 209·k and farthest right near 262 + 209·k.
        Image first = play.Shot(160);
        SpriteRenderer* glass = Named(play.Open(1), "screenBg");
        ASSERT_NE(glass, nullptr);
        const PixelBox g = Play::OnScreen(glass, first.height);
        ASSERT_GT(g.width(), 100);
        // A strip of the bezel left and right of the glass, over the rows of the waves.
        auto bezel = [&](const Image& img, int x, int y) { return At(img, x, y); };
        int changed = 0;
        for (int frame : {262, 366, 471, 575}) {
            Image later = play.Shot(frame);
            for (int y = g.y0 + g.height() / 6; y < g.y1 - g.height() / 6; y += 2)
                for (int dx = 3; dx <= 14; dx += 3)
                    for (int x : {g.x0 - dx, g.x1 + dx})
                        if (!Near(bezel(first, x, y), bezel(later, x, y), 12)) ++changed;
        }
        EXPECT_EQ(changed, 0) << "bezel pixels that change with the waves";
    }
}

// The fridge's temperatron up close: the sum line starts where its curve starts, with no
// upright stroke at its left end.
TEST(PuzzlePictures, TheTemperatronLineHasNoUprightStrokeAtItsLeftEnd) {
    const char* save = R"({ "hasSeenIntro": true, "fridgeTemperature": 0.56, "temperatronOffsets": [4.3, 5.9, 5.0], "appleIceThere": true })";
    const char* script =
        "30 down 0.115 0.42\n34 up 0.115 0.42\n"
        "100 down 0.70 0.40\n104 move 0.62 0.40\n108 move 0.50 0.40\n112 move 0.40 0.40\n116 move 0.30 0.40\n"
        "120 up 0.30 0.40\n200 down 0.399 0.525\n203 up 0.399 0.525\n";
    Play play("phone", save, script);
    ASSERT_TRUE(play.ok());
    Image img = play.Shot(280);
    GameObject* view = play.Open(2);
    ASSERT_NE(view, nullptr);
    LineRenderer* line = view->transform->Find("line")->gameObject()->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    ASSERT_FALSE(line->positions.empty());
    // The line's colour where it starts (its start colour, #b8f0a0), counted up the columns
    // just right of its left end: no more than the line's own width.
    const Vector3 start = Camera::main()->WorldToScreenPoint(line->positions[0]);
    const Vector3 a = Camera::main()->WorldToScreenPoint(line->positions[100]);
    const Vector3 b = Camera::main()->WorldToScreenPoint(line->positions[200]);
    // The line is at most 0.25 units thick; a unit on the screen is what the points' x says.
    const float pixelsPerUnit = std::fabs(b.x - a.x) / std::fabs(line->positions[200].x - line->positions[100].x);
    const int lineWidth = int(std::ceil(0.25f * pixelsPerUnit)) + 4;
    const int x0 = int(start.x) + 2;
    // Only the screen, above the three curve strips (the lowest is green too).
    SpriteRenderer* strip = Named(view, "strip 1/6/tile 0");
    ASSERT_NE(strip, nullptr);
    const int screenBottom = Play::OnScreen(strip, img.height).y0 - 4;
    int tallest = 0;
    for (int x = x0; x < x0 + 4; ++x) {
        int run = 0;
        for (int y = 0; y < screenBottom; ++y)
            if (Near(At(img, x, y), {0xb8, 0xf0, 0xa0}, 40)) ++run;
        tallest = std::max(tallest, run);
    }
    EXPECT_GT(tallest, 0) << "the line shows at its left end";
    EXPECT_LE(tallest, lineWidth) << "an upright stroke at the line's left end";
}
// The third advert's sparkle stands by the box, clear of the first letters of its text.
TEST(PuzzlePictures, TheAdvertSparkleLeavesItsTextFree) {
    Play play("phone", R"({ "hasSeenIntro": true })", "");
    ASSERT_TRUE(play.ok());
    play.To(5);
    GameObject* view = play.OpenView("quanten-computer", 1);
    ASSERT_NE(view, nullptr);
    auto* computer = view->GetComponentInChildren<ComputerController>(true);
    ASSERT_NE(computer, nullptr);
    // As after the password: the adverts pop up one after another.
    computer->atScreenPhase = 1;
    computer->phaseTimer = 0;
    Image img = play.Shot(play.frame() + 90);
    SpriteRenderer* advert = Named(view, "screen group/popup box");
    ASSERT_NE(advert, nullptr);
    const PixelBox a = Play::OnScreen(advert, img.height);
    ASSERT_GT(a.width(), 60);
    // Where its text begins: from the middle of the advert rightwards, under the headline.
    int sparkle = 0;
    for (int y = a.y0 + a.height() * 22 / 100; y < a.y0 + a.height() * 42 / 100; ++y)
        for (int x = a.x0 + a.width() * 47 / 100; x < a.x0 + a.width() * 62 / 100; ++x)
            if (Near(At(img, x, y), {0xe8, 0xb2, 0x3a}, 40)) ++sparkle;
    EXPECT_EQ(sparkle, 0) << "sparkle pixels on the advert's text";
}
// The computer's loft reaches past every edge of a tablet's wider screen: no strip of the
// plain backdrop (#3a2e3c) shows at its sides or above it.
TEST(PuzzlePictures, TheComputerCloseUpFillsATabletsScreen) {
    for (const char* device : {"tablet", "phone", "tall"}) {
        SCOPED_TRACE(device);
        Play play(device, R"({ "hasSeenIntro": true, "hasBoughtHammer": true })", "");
        ASSERT_TRUE(play.ok());
        play.To(5);
        ASSERT_NE(play.OpenView("quanten-computer", 1), nullptr);
        Image img = play.Shot(60);
        // Rows inside the tablet's frame, along the left and right edges; the loft's planks
        // leave the backdrop's colour only in their narrow gaps.
        int backdrop = 0, looked = 0;
        for (int row : {30, 50, 70})
            for (int x = 0; x < img.width * 8 / 100; ++x)
                for (int xx : {x, img.width - 1 - x}) {
                    ++looked;
                    if (Near(At(img, xx, img.height * row / 100), {0x3a, 0x2e, 0x3c}, 2)) ++backdrop;
                }
        EXPECT_LT(backdrop, looked / 8) << "backdrop pixels at the sides of the loft";
        // Above the monitor, under the tablet frame's top bar.
        int above = 0;
        for (int x = img.width / 4; x < img.width * 3 / 4; ++x)
            if (Near(At(img, x, img.height * 18 / 100), {0x3a, 0x2e, 0x3c}, 2)) ++above;
        EXPECT_LT(above, img.width / 16) << "backdrop pixels above the loft";
    }
}
SpriteRenderer* ShowingSprite(const std::string& sprite) {
    for (SpriteRenderer* sr : SpriteRenderer::All())
        if (sr->sprite && sr->sprite->name == sprite && sr->isActiveAndEnabled()) return sr;
    return nullptr;
}

// The pixel at a fraction of a box (from its upper left).
Rgb AtFraction(const Image& img, const PixelBox& b, float fx, float fy) {
    return At(img, b.x0 + int(fx * float(b.width())), b.y0 + int(fy * float(b.height())));
}

// The kitchen's drawer cupboard looks in the room as it does up close: two drawers side by
// side over a wide one, so the upper drawers' brass pulls sit left and right of the middle.
TEST(PuzzlePictures, TheRoomsDrawersAreTheCloseUpsDrawers) {
    const Rgb brass{0xe8, 0xb2, 0x3a};
    for (const char* device : {"phone", "tall", "tablet"}) {
        SCOPED_TRACE(device);
        Play play(device, R"({ "hasSeenIntro": true })", "");
        ASSERT_TRUE(play.ok());
        Image room = play.Shot(10);
        SpriteRenderer* drawers = ShowingSprite("house/drawers");
        ASSERT_NE(drawers, nullptr);
        const PixelBox b = Play::OnScreen(drawers, room.height);
        // The upper pulls' row: 105 of the picture's 326 rows; the pulls at 78 and 186 of 276.
        EXPECT_TRUE(Near(AtFraction(room, b, 78.0f / 276, 105.0f / 326), brass, 40)) << "no left pull";
        EXPECT_TRUE(Near(AtFraction(room, b, 186.0f / 276, 105.0f / 326), brass, 40)) << "no right pull";
        EXPECT_FALSE(Near(AtFraction(room, b, 128.0f / 276, 105.0f / 326), brass, 60)) << "a pull in the middle";
        // Up close the same two pulls, left and right of the middle, on the two upper drawers.
        GameObject* view = play.OpenView("schrank unten", 1);
        ASSERT_NE(view, nullptr);
        SpriteRenderer* left = Named(view, "rig/drawer2");
        SpriteRenderer* right = Named(view, "rig/drawer1");
        ASSERT_TRUE(left && right);
        EXPECT_LT(left->transform()->position().x, right->transform()->position().x);
        EXPECT_NEAR(left->transform()->position().y, right->transform()->position().y, 1e-3f);
    }
}

// The fridge's dial sits on its main door where the close-up has it: the same place of the
// door shows the dial's face in the room and up close.
TEST(PuzzlePictures, TheFridgesDialSitsWhereTheRoomDrawsIt) {
    const Rgb face{0xf6, 0xea, 0xd2};
    // The dial's face on the close-up's door (door_front, 530 × 710): at 380, 130.
    const float fx = 380.0f / 530, fy = 130.0f / 710;
    for (const char* device : {"phone", "tall", "tablet"}) {
        SCOPED_TRACE(device);
        Play play(device, R"({ "hasSeenIntro": true, "appleIceThere": true })", "");
        ASSERT_TRUE(play.ok());
        Image room = play.Shot(10);
        SpriteRenderer* fridge = ShowingSprite("house/fridge");
        ASSERT_NE(fridge, nullptr);
        const PixelBox f = Play::OnScreen(fridge, room.height);
        // The room's main door: 22 to 282 across, 202 to 548 down of the picture's 316 × 636.
        const PixelBox door{f.x0 + f.width() * 22 / 316, f.y0 + f.height() * 202 / 636, f.x0 + f.width() * 282 / 316,
                            f.y0 + f.height() * 548 / 636};
        EXPECT_TRUE(Near(AtFraction(room, door, fx, fy), face, 24)) << "no dial in the room at the close-up's place";
        GameObject* view = play.OpenView("kuehlschrank", 1);
        ASSERT_NE(view, nullptr);
        Image up = play.Shot(play.frame() + 40);
        SpriteRenderer* front = Named(view, "door/front");
        ASSERT_NE(front, nullptr);
        EXPECT_TRUE(Near(AtFraction(up, Play::OnScreen(front, up.height), fx, fy), face, 24)) << "no dial up close";
    }
}
}  // namespace
