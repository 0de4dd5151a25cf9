// The vase shelf as the player sees it on a phone: flowers of their own colour stand in all
// five vases, up close and in the room, once the vases stand in order, and none before;
// the recipe picture hangs with its i lying on its side until a drag to the left stands
// the i up (the mustard stem below the middle, the ketchup dot above it).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/drawn_picture.hpp"

namespace {
const char* const kSolved = R"({"hasSeenIntro": true, "vasePositions": ["-1", "0", "pi", "11", "inf"]})";
const char* const kUnsorted = R"({"hasSeenIntro": true})";

// Two taps at the right edge turn the room to the parlour; the third opens the shelf.
const char* const kToTheParlour = "30 down 0.98 0.5\n33 up 0.98 0.5\n65 down 0.98 0.5\n68 up 0.98 0.5\n";
const char* const kOpenTheShelf = "110 down 0.78 0.5\n113 up 0.78 0.5\n";
// Across the screen to the left, 896 pixels: about a quarter turn.
const char* const kTurnThePicture =
    "150 down 0.85 0.6\n151 move 0.851 0.6\n153 move 0.71 0.6\n155 move 0.57 0.6\n157 move 0.43 0.6\n"
    "159 move 0.29 0.6\n161 move 0.15 0.6\n163 up 0.15 0.6\n";

const Rgb kMustard{232, 178, 58}, kTomato{217, 87, 74};
// Each place's flowers, left to right in the solved order: the blossoms' colours.
struct Blossom {
    Rgb colour;
    float closeUpX, roomX;  // the middle of the bouquet, as a fraction of the screen
} const kBlossoms[] = {{{217, 87, 74}, 0.256f, 0.655f},
                       {{247, 217, 139}, 0.378f, 0.695f},
                       {{231, 154, 154}, 0.5f, 0.745f},
                       {{156, 192, 216}, 0.622f, 0.79f},
                       {{232, 178, 58}, 0.744f, 0.834f}};

std::optional<Image> Draw(const char* save, const std::string& script, int frames) {
    PictureRun run;
    run.saveJson = save;
    run.script = script;
    run.frames = frames;
    return DrawMainScene(run);
}
}  // namespace

TEST(VasesScreen, FlowersStandInEveryVaseUpCloseAndInTheRoomOnlyOnceInOrder) {
    for (bool solved : {true, false}) {
        SCOPED_TRACE(solved ? "in order" : "unsorted");
        const char* save = solved ? kSolved : kUnsorted;
        auto closeUp = Draw(save, std::string(kToTheParlour) + kOpenTheShelf, 150);
        auto room = Draw(save, kToTheParlour, 110);
        ASSERT_TRUE(closeUp && room);
        for (const Blossom& b : kBlossoms) {
            float up = ShareNear(*closeUp, b.closeUpX - 0.03f, 0.54f, b.closeUpX + 0.03f, 0.63f, b.colour, 30);
            float inRoom = ShareNear(*room, b.roomX - 0.02f, 0.6f, b.roomX + 0.02f, 0.7f, b.colour, 30);
            if (solved) {
                EXPECT_GT(up, 0.05f) << "no flowers up close at x " << b.closeUpX;
                EXPECT_GT(inRoom, 0.03f) << "no flowers in the room at x " << b.roomX;
            } else {
                EXPECT_LT(up, 0.005f) << "flowers up close at x " << b.closeUpX;
                EXPECT_LT(inRoom, 0.005f) << "flowers in the room at x " << b.roomX;
            }
        }
    }
}

TEST(VasesScreen, ADragToTheLeftStandsTheRecipesIUp) {
    for (bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned" : "as hung");
        std::string script = std::string(kToTheParlour) + kOpenTheShelf + (turned ? kTurnThePicture : "");
        auto picture = Draw(kSolved, script, 180);
        ASSERT_TRUE(picture);
        // The picture's middle lies at (0.5, 0.728); the stem and the dot 19 pixels from it.
        float stemBelow = ShareNear(*picture, 0.497f, 0.696f, 0.503f, 0.706f, kMustard, 40);
        float dotAbove = ShareNear(*picture, 0.497f, 0.75f, 0.503f, 0.758f, kTomato, 40);
        float stemLeft = ShareNear(*picture, 0.483f, 0.725f, 0.488f, 0.731f, kMustard, 40);
        float dotRight = ShareNear(*picture, 0.513f, 0.725f, 0.518f, 0.731f, kTomato, 40);
        if (turned) {
            EXPECT_GT(stemBelow, 0.5f);
            EXPECT_GT(dotAbove, 0.5f);
            EXPECT_LT(stemLeft, 0.1f);
            EXPECT_LT(dotRight, 0.1f);
        } else {
            EXPECT_GT(stemLeft, 0.5f);
            EXPECT_GT(dotRight, 0.5f);
            EXPECT_LT(stemBelow, 0.1f);
            EXPECT_LT(dotAbove, 0.1f);
        }
    }
}
