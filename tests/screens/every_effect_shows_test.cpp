// Every effect shows where it belongs, on the drawn picture of the device where it went
// missing: the hearts of a stroked cat, the fog thickening while the box opens, the night
// seen through the open front door, the end porch's box around a dead cat, a living cat
// without the edge of its mask, and the iris closing over the end text of an ending that
// was opened again from ending.json.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/drawn_picture.hpp"

namespace {
std::string Playthrough(const std::string& name) {
    std::ifstream in(std::filesystem::path(PIMZEL_TEST_DIR) / "playthrough" / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Three taps on the end porch's box after its wait let the cat out (about frame 382).
const char* const kThreeTapsOnTheBox =
    "260 down 0.497 0.305\n262 up 0.497 0.305\n"
    "320 down 0.497 0.305\n322 up 0.497 0.305\n"
    "380 down 0.497 0.305\n382 up 0.497 0.305\n";
const Rgb kCardboard{200, 159, 105};  // the box's front
const Rgb kGinger{184, 121, 68};      // the living (ginger) cat's cheek
const Rgb kHeart{217, 87, 74};        // ui/heart's red

PictureRun EndPorch(const char* save, const char* phase, int frame) {
    PictureRun run;
    run.save = save;
    run.script = kThreeTapsOnTheBox;
    run.frames = frame;
    run.args = {"--phase", phase, "--lang", "de"};
    return run;
}

// A finger strokes the cat to and fro from `from` on, for 60 moving frames.
std::string Stroke(int from, float x, float y) {
    std::ostringstream s;
    s << from << " down " << x << " " << y << "\n";
    for (int i = 1; i <= 60; ++i) s << from + i << " move " << x + 0.06f * float((i / 10) % 2 ? 10 - i % 10 : i % 10) / 10 << " " << y << "\n";
    return s.str();
}
}  // namespace

TEST(EveryEffectShows, HeartsRiseFromAStrokedCatOnPhoneAndTallPhone) {
    struct Case {
        const char* device;
        const char* before;  // what brings the cat up
        float catX;
    };
    // On a phone the cat button brings the cat up; on a tall phone it is always there.
    const Case cases[] = {{"phone", "20 down 0.06 0.095\n22 up 0.06 0.095\n", 0.25f}, {"tall", "", 0.21f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        PictureRun run;
        run.device = c.device;
        run.save = "fixtures/saves/intro_seen.json";
        run.script = std::string(c.before) + Stroke(80, c.catX, 0.25f);
        run.frames = 140;  // hearts were made at moving frames 15, 35 and 55
        auto picture = DrawMainScene(run);
        ASSERT_TRUE(picture);
        // Above the cat's head, where nothing else in the kitchen is this red.
        EXPECT_GT(ShareNear(*picture, 0.05f, 0.5f, 0.5f, 0.95f, kHeart, 30), 0.005f) << "hearts above the cat";
    }
}

TEST(EveryEffectShows, TheFogThickensOverTheBoxWhileItsFlapsOpen) {
    // The flaps half pulled open (frame 532 of the intro): the fog already veils the box.
    PictureRun run;
    run.script = Playthrough("intro_door_box_fog.txt");
    run.frames = 532;
    auto picture = DrawMainScene(run);
    ASSERT_TRUE(picture);
    // The clear night there is about (29, 22, 32).
    EXPECT_GT(MeanColour(*picture, 0.05f, 0.85f, 0.2f, 0.95f).r, 45) << "the night above the box is veiled";
    EXPECT_GT(MeanColour(*picture, 0.4f, 0.6f, 0.6f, 0.7f).r, 45) << "the night just above the box is veiled";
}

TEST(EveryEffectShows, TheNightShowsThroughTheOpenFrontDoor) {
    // The door held wide open (frame 226 of the intro): through it the night and the box.
    PictureRun run;
    run.script = Playthrough("intro_door_box_fog.txt");
    run.frames = 226;
    auto picture = DrawMainScene(run);
    ASSERT_TRUE(picture);
    Rgb night = MeanColour(*picture, 0.42f, 0.75f, 0.58f, 0.85f);
    EXPECT_LT(night.r + night.g + night.b, 3 * 90) << "the night through the doorway, not the wall";
}

TEST(EveryEffectShows, TheEndPorchsBoxStandsAroundADeadCat) {
    // The cat's mask stands far to the left for a dead cat; the box in front of it is not cut by it.
    auto picture = DrawMainScene(EndPorch("fixtures/saves/end_porch_dead.json", "end_dead", 600));
    ASSERT_TRUE(picture);
    EXPECT_LT(ColourDistance(MeanColour(*picture, 0.36f, 0.12f, 0.42f, 0.28f), kCardboard), 25)
        << "the box's front, left of the middle";
}

TEST(EveryEffectShows, TheLivingCatInTheEndPorchShowsNoEdgeOfItsMask) {
    // Frame 565: the mask breathes at its narrowest; pushed to +10 it must still cover the
    // whole living cat, so its head shows no strip of the dead one.
    auto picture = DrawMainScene(EndPorch("fixtures/saves/end_porch_alive.json", "end_alive", 565));
    ASSERT_TRUE(picture);
    EXPECT_LT(ColourDistance(MeanColour(*picture, 0.43f, 0.50f, 0.45f, 0.56f), kGinger), 25) << "the head's left cheek";
    EXPECT_LT(ColourDistance(MeanColour(*picture, 0.36f, 0.12f, 0.42f, 0.28f), kCardboard), 25)
        << "the box's front, left of the middle";
}

TEST(EveryEffectShows, AnEndPorchOpenedAgainFromEndingJsonClosesItsIrisOverTheEndText) {
    // A game closed in the end porch: the next start opens it again from ending.json alone
    // (no phase given), and the story ends as ever, the iris closing over the end text.
    PictureRun run;
    run.save = "fixtures/saves/end_porch_alive.json";
    run.dataFiles = {"ending.json", R"({"at": "porch", "decision": "alive"})"};
    run.script = Playthrough("end_porch_alive.txt");
    run.frames = 2500;
    run.args = {"--lang", "de"};
    auto picture = DrawMainScene(run);
    ASSERT_TRUE(picture);
    for (float x : {0.02f, 0.9f})
        for (float y : {0.02f, 0.9f}) {
            Rgb corner = MeanColour(*picture, x, y, x + 0.08f, y + 0.08f);
            EXPECT_LT(corner.r + corner.g + corner.b, 3 * 40) << "the corner at " << x << ", " << y << " is night";
        }
    EXPECT_GT(ShareNear(*picture, 0.3f, 0.4f, 0.7f, 0.6f, Rgb{255, 250, 240}, 40), 0.01f) << "the end text";
    // The cat's name stands in it, not the mark "#name#": its first line ends in "Mimzel wird
    // dich nie" (from 0.3 to 0.7 of the width); the unnamed one runs wider.
    EXPECT_LT(ShareNear(*picture, 0.27f, 0.5f, 0.288f, 0.56f, Rgb{255, 250, 240}, 40), 0.001f) << "the line is not too wide";
}
