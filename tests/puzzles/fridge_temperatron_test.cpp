// The temperatron: curves read from sprite pixels, wheels that wrap, the summed line and the
// temperature it sets, the haptic on crossing into hot or cold, and what closing it saves and
// unlocks. A small device built in code, and the shipped close-up with its real curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/haptics.hpp"
#include "engine/render/lines/line_renderer.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/fridge/fridge_temperatron.hpp"

namespace {

// A curve sprite of `width` columns, light paper with one dark pixel per column at `rows[i]`
// (none where the row is negative).
std::shared_ptr<Sprite> CurveSprite(const std::vector<int>& rows) {
    int width = int(rows.size());
    int height = 2;
    for (int r : rows) height = std::max(height, r + 2);
    auto tex = std::make_shared<Texture>(width, height);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) tex->SetPixel(x, y, Color(0.95f, 0.9f, 0.8f, 1));
        if (rows[size_t(x)] >= 0) tex->SetPixel(x, rows[size_t(x)], Color(0.23f, 0.16f, 0.18f, 1));
    }
    return Sprite::FromTexture(tex, "test curve");
}

const char* kDevice = R"({ "name": "t", "objects": [
  { "name": "temperatron", "pos": [0, 0, 10], "components": [ { "type": "FridgeTemperatron",
      "wheels": ["wheel 1", "wheel 2", "wheel 3"], "bars": ["s1/2", "s2/2", "s3/2"], "line": "line" } ],
    "children": [
      { "name": "wheel 1", "components": [ { "type": "BoxCollider2D" }, { "type": "ThingScript" } ], "children": [
        { "name": "ridge a", "pos": [-1.1, 0, 0] }, { "name": "ridge b", "pos": [1.1, 0, 0] } ] },
      { "name": "wheel 2", "components": [ { "type": "BoxCollider2D" }, { "type": "ThingScript" } ] },
      { "name": "wheel 3", "components": [ { "type": "BoxCollider2D" }, { "type": "ThingScript" } ] },
      { "name": "s1", "children": [ { "name": "2", "components": [ { "type": "SpriteRenderer" } ],
        "children": [ { "name": "a" }, { "name": "b" }, { "name": "c" } ] } ] },
      { "name": "s2", "children": [ { "name": "2", "components": [ { "type": "SpriteRenderer" } ] } ] },
      { "name": "s3", "children": [ { "name": "2", "components": [ { "type": "SpriteRenderer" } ] } ] },
      { "name": "line", "components": [ { "type": "LineRenderer" } ] } ] } ] })";

class TemperatronTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        Haptics::ClearPlayed();
        Nurse::perspectiveF = 1;
        Nurse::screenF = 0.01f;  // a hundred pixels of finger travel make one scene unit
    }
    void TearDown() override { world.Clear(); }

    // Three curves, each 600 columns: flat ones at the given heights.
    void Load(std::vector<std::vector<int>> curves) {
        SceneLoader::LoadSceneText(kDevice, "temperatron");
        device = world.FindObjectOfType<FridgeTemperatron>(true);
        ASSERT_NE(device, nullptr);
        const char* bars[] = {"temperatron/s1/2", "temperatron/s2/2", "temperatron/s3/2"};
        for (int i = 0; i < 3; ++i) {
            sprites.push_back(CurveSprite(curves[size_t(i)]));
            world.Find(bars[i], true)->GetComponent<SpriteRenderer>()->sprite = sprites.back().get();
        }
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    }
    ThingScript* Wheel(int i) { return world.Find("temperatron/wheel " + std::to_string(i + 1), true)->GetComponent<ThingScript>(); }
    // One frame with the finger on wheel i moved by dx pixels.
    void Drag(int i, float dx) {
        Wheel(i)->touchPhase = "moved";
        Nurse::touchPosOld = {500, 100};
        Nurse::touchPos = {500 + dx, 100};
        Frames();
        Wheel(i)->touchPhase = "";
    }
    std::vector<Vector3> Line() { return world.Find("temperatron/line", true)->GetComponent<LineRenderer>()->positions; }
    static int Mediums() {
        int n = 0;
        for (const std::string& p : Haptics::Played()) n += p == "pattern medium";
        return n;
    }

    World world;
    Ref<FridgeTemperatron> device;
    std::vector<std::shared_ptr<Sprite>> sprites;
};

std::vector<int> Flat(int row, int width = 600) { return std::vector<int>(size_t(width), row); }

// A sawtooth that makes the line differ wherever it is shifted.
std::vector<int> Ramp(int width = 600) {
    std::vector<int> rows(static_cast<size_t>(width));
    for (int i = 0; i < width; ++i) rows[size_t(i)] = i % 8 == 0 ? -1 : (i / 3) % 7;
    return rows;
}

}  // namespace

TEST_F(TemperatronTest, EachColumnKeepsTheRowOfItsFirstDarkPixelFromTheBottom) {
    auto tex = std::make_shared<Texture>(4, 6);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 6; ++y) tex->SetPixel(x, y, Color(1, 1, 1, 1));
    tex->SetPixel(0, 2, Color(0.2f, 0.9f, 0.9f, 1));  // red below half: dark, whatever the rest
    tex->SetPixel(0, 4, Color(0, 0, 0, 1));           // a second dark pixel higher up is not read
    tex->SetPixel(1, 0, Color(0.49f, 0, 0, 1));       // the bottom row itself counts
    tex->SetPixel(2, 3, Color(0.5f, 0, 0, 1));        // exactly half is not dark
    tex->SetPixel(3, 5, Color(0.1f, 0.1f, 0.1f, 0));  // a see-through pixel still has its red
    auto sprite = Sprite::FromTexture(tex, "columns");
    EXPECT_EQ(FridgeTemperatron::ReadCurve(*sprite), (std::vector<int>{2, 0, 0, 5}));
}

TEST_F(TemperatronTest, TheHighestPointSetsTheTemperatureHotAt145AndColdAt13) {
    struct Case {
        float highest, temperature;
    } cases[] = {{300, 0}, {145, 0}, {144.99f, 0.0001f}, {79, 0.5f}, {13.01f, 0.9999f}, {13, 1}, {0, 1}, {-50, 1}};
    for (const Case& c : cases) EXPECT_NEAR(FridgeTemperatron::TemperatureFor(c.highest), c.temperature, 1e-3) << c.highest;
}

TEST_F(TemperatronTest, TheLineSumsTheCurvesAboveTheBaseLine) {
    Load({Flat(100), Flat(100), Flat(100)});
    Frames();
    ASSERT_EQ(device->bar1Data.size(), 600u);
    EXPECT_EQ(device->bar1Data[0], 100);
    std::vector<Vector3> line = Line();
    ASSERT_EQ(line.size(), size_t(FridgeTemperatron::kPoints));
    // 300 - 240 = 60 everywhere: 60 high points, not hot (145) and not cold (13).
    EXPECT_FLOAT_EQ(device->lineTemp, 60);
    EXPECT_NEAR(Progress::fridgeTemperature, (145.0f - 60) / 132, 1e-4);
    EXPECT_NEAR(line[700].y - 0, 0.01f * 0.8f * 60, 1e-4);
    // The first points wait at one x, then each point steps a hundredth of a unit.
    EXPECT_FLOAT_EQ(line[0].x, line[60].x);
    EXPECT_NEAR(line[61].x - line[60].x, 0.01f, 1e-5);
    EXPECT_NEAR(line[1199].x, -6 + 11.99f, 1e-4);
}

TEST_F(TemperatronTest, AWheelDraggedPastEitherEndWrapsAndAWholeTurnLeavesTheLine) {
    Load({Ramp(), Flat(80), Flat(80)});
    struct Case {
        float start, pixels, end;
    } cases[] = {{5.9f, 40, 0.1f}, {0.1f, -40, 5.9f}, {3.0f, 100, 3.5f}, {5.95f, 20, 0.05f}, {0, -20, 5.9f}};
    for (const Case& c : cases) {
        Progress::temperatronOffsets = {c.start, 2, 2};
        Drag(0, c.pixels);
        EXPECT_NEAR(Progress::temperatronOffsets[0], c.end, 1e-3) << c.start << " + " << c.pixels;
    }
    Progress::temperatronOffsets = {1.5f, 2, 2};
    Frames();
    std::vector<Vector3> before = Line();
    float temperatureBefore = Progress::fridgeTemperature;
    for (int i = 0; i < 12; ++i) Drag(0, 100);  // 12 units of finger travel: a whole turn of 6
    EXPECT_NEAR(Progress::temperatronOffsets[0], 1.5f, 1e-3);
    std::vector<Vector3> after = Line();
    for (size_t k = 0; k < before.size(); ++k) ASSERT_NEAR(after[k].y, before[k].y, 1e-4) << k;
    EXPECT_FLOAT_EQ(Progress::fridgeTemperature, temperatureBefore);
}

TEST_F(TemperatronTest, RidgesFollowTheFingerAndWrapRoundTheWheel) {
    Load({Flat(80), Flat(80), Flat(80)});
    Drag(0, 20);  // 0.2 units
    EXPECT_NEAR(world.Find("temperatron/wheel 1/ridge a", true)->transform->localPosition.x, -0.9f, 1e-4);
    EXPECT_NEAR(world.Find("temperatron/wheel 1/ridge b", true)->transform->localPosition.x, 1.3f - 2.4f, 1e-4);
    Drag(1, 20);  // another wheel's drag leaves these ridges alone
    EXPECT_NEAR(world.Find("temperatron/wheel 1/ridge a", true)->transform->localPosition.x, -0.9f, 1e-4);
}

TEST_F(TemperatronTest, TiledCopiesSitAtTheOffsetModuloTheirRow) {
    Load({Flat(80), Flat(80), Flat(80)});
    Progress::temperatronOffsets = {4.5f, 0, 0};
    Frames();
    // spacing 2, three copies: (4.5 + 2k) mod 6 - 2
    const char* tiles[] = {"a", "b", "c"};
    float expected[] = {2.5f, -1.5f, 0.5f};
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(world.Find(std::string("temperatron/s1/2/") + tiles[k], true)->transform->localPosition.x, expected[k], 1e-4);
}

TEST_F(TemperatronTest, TheHapticPlaysOnlyOnCrossingIntoHotOrCold) {
    // The third curve is longer than the line: with offset 0 the line reads its columns 800 to
    // 1999, all at 40 (a flat line at 0: cold); offset 3 moves the window onto the 200 high
    // columns below 800 (a line 160 high: hot).
    std::vector<int> step(2400, 40);
    for (int i = 0; i < 800; ++i) step[size_t(i)] = 200;
    Load({Flat(100), Flat(100), step});
    Progress::temperatronOffsets = {0, 0, 0};
    Progress::fridgeTemperature = 1;  // already cold: reopening cold does not buzz
    Frames(3);
    EXPECT_TRUE(Progress::fridgeTemperature >= 1);
    EXPECT_EQ(Mediums(), 0);
    Progress::temperatronOffsets = {0, 0, 3};
    Frames(3);
    EXPECT_LE(Progress::fridgeTemperature, 0);
    EXPECT_EQ(Mediums(), 1);
    Progress::temperatronOffsets = {0, 0, 0};
    Frames(3);
    EXPECT_EQ(Mediums(), 2);
}

TEST_F(TemperatronTest, ClosingSavesAndUnlocksInterferenzOnlyColdAfterTheMelt) {
    struct Case {
        bool iceThere;
        int curveRow;  // three flat curves at this row
        bool unlocks;
    } cases[] = {{false, 80, true}, {false, 130, false}, {true, 80, false}, {false, 100, false}};
    for (const Case& c : cases) {
        world.Clear();
        Statics::ResetAll();
        sprites.clear();
        Load({Flat(c.curveRow), Flat(c.curveRow), Flat(c.curveRow)});
        Progress::appleIceThere = c.iceThere;
        Frames();
        device->gameObject()->SetActive(false);
        EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia == "interferenz", c.unlocks) << c.iceThere << " " << c.curveRow;
    }
}

// The close-up as shipped: its curve sprites make the starting wheels lukewarm, lined-up
// peaks hot and curves a third of a turn apart cold.
TEST_F(TemperatronTest, TheShippedCurvesGiveHotAndColdWhereTheHintsSay) {
    GameObject* tmpl = Resources::LoadTemplate("Details/temperatron");
    ASSERT_NE(tmpl, nullptr);
    GameObject* copy = Instantiate(tmpl);
    copy->SetActive(true);
    struct Case {
        std::array<float, 3> offsets;
        bool hot, cold;
    } cases[] = {{{4.3f, 5.9f, 5.0f}, false, false}, {{4.3f, 0.567f, 1.5f}, true, false}, {{4.3f, 4.567f, 3.5f}, false, true},
                 {{4.3f, 2.0f, 1.5f}, false, false}};
    for (const Case& c : cases) {
        Progress::temperatronOffsets = c.offsets;
        Frames();
        EXPECT_EQ(Progress::fridgeTemperature <= 0, c.hot) << c.offsets[1] << " " << c.offsets[2];
        EXPECT_EQ(Progress::fridgeTemperature >= 1, c.cold) << c.offsets[1] << " " << c.offsets[2];
    }
}

// A scene may be wrong: bars whose names are no tile spacing keep their copies where they
// are, a bar without a curve sprite is reported and read as flat, and nothing breaks.
TEST_F(TemperatronTest, BadBarsAreSkippedWithALogLine) {
    const char* kBad = R"({ "name": "t", "objects": [
      { "name": "temperatron", "components": [ { "type": "FridgeTemperatron",
          "bars": ["a/abc", "b/-2", "c/1.5x"], "line": "line" } ],
        "children": [
          { "name": "a", "children": [ { "name": "abc", "children": [ { "name": "tile", "pos": [0.7, 0, 0] } ] } ] },
          { "name": "b", "children": [ { "name": "-2", "components": [ { "type": "SpriteRenderer" } ],
            "children": [ { "name": "tile", "pos": [0.7, 0, 0] } ] } ] },
          { "name": "c", "children": [ { "name": "1.5x", "children": [ { "name": "tile", "pos": [0.7, 0, 0] } ] } ] },
          { "name": "line", "components": [ { "type": "LineRenderer" } ] } ] } ] })";
    Log::StartCapture();
    SceneLoader::LoadSceneText(kBad, "bad temperatron");
    Progress::temperatronOffsets = {1, 2, 3};
    Frames(2);
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "FRIDGE", "bar 1 has no readable curve sprite"));
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "FRIDGE", "bar 2 has no readable curve sprite"));
    Log::StopCapture();
    for (const char* tile : {"temperatron/a/abc/tile", "temperatron/b/-2/tile", "temperatron/c/1.5x/tile"})
        EXPECT_FLOAT_EQ(world.Find(tile, true)->transform->localPosition.x, 0.7f) << tile;
    // No curves: the line lies flat at the base line, 240 below zero, and counts as cold.
    ASSERT_NE(world.FindObjectOfType<FridgeTemperatron>(true), nullptr);
    EXPECT_FLOAT_EQ(world.FindObjectOfType<FridgeTemperatron>(true)->lineTemp, 0);
    EXPECT_GE(Progress::fridgeTemperature, 1);
}
