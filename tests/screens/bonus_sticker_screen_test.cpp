// The bonus sticker on the drawn photo of the two cats: there, above the cats, when the oven's
// knobs make them look at each other; not there when one knob stands a quarter off.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/drawn_picture.hpp"

namespace {
const Rgb kStar{232, 178, 58};  // the mustard star in the middle of the sticker

// From the kitchen round to the living room, and the photo opened.
const char* const kOpenThePhoto =
    "10 down 0.2 0.5\n12 move 0.4 0.5\n14 move 0.6 0.5\n16 move 0.8 0.5\n17 up 0.8 0.5\n"
    "80 down 0.758 0.604\n83 up 0.758 0.604\n";
}  // namespace

TEST(BonusStickerScreen, TheStickerShowsAboveTheCatsOnlyWhileTheyLookAtEachOther) {
    struct Case {
        const char* angles;
        bool shown;
    } cases[] = {{"[-90, -90, -270, -270]", true}, {"[-90, -90, -180, -270]", false}, {"[0, -90, -270, -270]", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angles);
        PictureRun run;
        run.saveJson = std::string(R"({"hasSeenIntro": true, "eyeRotations": )") + c.angles + "}";
        run.script = kOpenThePhoto;
        run.frames = 150;
        auto picture = DrawMainScene(run);
        ASSERT_TRUE(picture);
        // The sticker's star, on the rose wall of the photo above the cats' heads.
        float star = ShareNear(*picture, 0.478f, 0.645f, 0.503f, 0.68f, kStar, 20);
        if (c.shown) EXPECT_GT(star, 0.25f);
        else EXPECT_LT(star, 0.02f);
    }
}
