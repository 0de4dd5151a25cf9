// Nothing covers what the player needs, on the drawn picture of the device where it did: the
// message bubble stands in front of the open phone and leaves the controls free (the
// temperatron's wheels and dial, the small phone by the box, the cat's face in the decision,
// the toast being drawn on, the outlet for the portrait's tongue, the TV's buttons), the chat's first bubble stands below its header, the typing dots go when
// the hint they announce arrives, the mirror's camera picture lies behind the mirror's frame
// and buttons, and a cat that comes up in the TV's close-up leaves its buttons free.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/drawn_picture.hpp"

namespace {
const char* const kOpenThePhone = "20 down 0.95 0.08\n22 up 0.95 0.08\n";
const Rgb kBubbleGreen{143, 176, 122};  // Mirel's colour, the bubble's and the header's
const Rgb kChatPaper{246, 234, 210};    // the chat's paper
const Rgb kTvButton{226, 193, 146};     // the face of a TV button

// The lines of a playthrough up to a frame (its comments are skipped by the replay).
std::string PlaythroughUpTo(const std::string& name, int lastFrame) {
    std::ifstream in(std::filesystem::path(PIMZEL_TEST_DIR) / "playthrough" / name);
    std::string line, out;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#' && std::stoi(line) <= lastFrame) out += line + "\n";
    return out;
}
}  // namespace

TEST(NothingCovers, AMessageBubbleStandsInFrontOfTheOpenPhone) {
    // The phone is up on its home screen when Mirel's answer to "no, keep everything" comes.
    PictureRun run;
    run.save = "fixtures/saves/intro_seen.json";
    run.script = kOpenThePhone;
    run.frames = 110;
    run.args = {"--phase", "deleteProgressNo", "--lang", "de"};
    auto picture = DrawMainScene(run);
    ASSERT_TRUE(picture);
    // Where the bubble's middle lies over the phone's screen.
    EXPECT_GT(ShareNear(*picture, 0.63f, 0.2f, 0.65f, 0.3f, kBubbleGreen, 25), 0.9f);
}

TEST(NothingCovers, TheChatsFirstBubbleStartsBelowTheHeaderStrip) {
    // The mobile's message, then the phone while its bubble is up: it opens on the chat.
    PictureRun run;
    run.save = "fixtures/saves/intro_seen.json";
    run.script = "20 down 0.70 0.75\n22 up 0.70 0.75\n90 down 0.95 0.08\n92 up 0.95 0.08\n";
    run.frames = 170;
    auto picture = DrawMainScene(run);
    ASSERT_TRUE(picture);
    // Just below the header's lower edge (at 0.725 of the height) lies the chat's paper, then the bubble.
    EXPECT_GT(ShareNear(*picture, 0.66f, 0.712f, 0.78f, 0.72f, kChatPaper, 15), 0.8f) << "paper between header and bubble";
}

TEST(NothingCovers, TheTypingDotsGoWhenTheHintTheyAnnounceArrives) {
    // In the mobile's close-up the hint button, the phone, the light bulb; ten seconds later the hint.
    PictureRun run;
    run.save = "fixtures/saves/intro_seen.json";
    run.script = "20 down 0.70 0.75\n22 up 0.70 0.75\n90 down 0.955 0.93\n92 up 0.955 0.93\n"
                 "150 down 0.95 0.08\n152 up 0.95 0.08\n250 down 0.713 0.417\n252 up 0.713 0.417\n";
    run.frames = 900;
    run.args = {"--lang", "de"};
    auto picture = DrawMainScene(run);
    ASSERT_TRUE(picture);
    // The dots (flat 107, 81, 88) stood over the hint's first line, about a tenth of this strip.
    EXPECT_LT(ShareNear(*picture, 0.628f, 0.47f, 0.678f, 0.50f, Rgb{107, 81, 88}, 8), 0.03f) << "no dots on the hint";
}

TEST(NothingCovers, TheMirrorsFrameAndButtonsStandOverItsCameraPicture) {
    struct Case {
        const char* device;
        float mirrorX, mirrorY;  // where the mirror hangs in the hall
        float ringX0, ringY0, ringX1, ringY1;  // the top of the photo button's cream ring
    };
    const Case cases[] = {{"phone", 0.169f, 0.52f, 0.83f, 0.56f, 0.87f, 0.58f},
                          {"tablet", 0.39f, 0.5f, 0.82f, 0.545f, 0.855f, 0.56f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        PictureRun run;
        run.device = c.device;
        run.save = "fixtures/saves/intro_seen.json";
        // One swipe to the hall, then the mirror.
        run.script = "5 down 0.8 0.5\n6 move 0.7 0.5\n7 move 0.55 0.5\n8 move 0.4 0.5\n9 move 0.25 0.5\n10 up 0.2 0.5\n" +
                     std::string("80 down ") + std::to_string(c.mirrorX) + " " + std::to_string(c.mirrorY) + "\n82 up " +
                     std::to_string(c.mirrorX) + " " + std::to_string(c.mirrorY) + "\n";
        run.frames = 170;
        auto picture = DrawMainScene(run);
        ASSERT_TRUE(picture);
        EXPECT_GT(ShareNear(*picture, c.ringX0, c.ringY0, c.ringX1, c.ringY1, Rgb{255, 250, 240}, 20), 0.4f)
            << "the photo button, in sight and in reach";
    }
}

TEST(NothingCovers, TheMessageBubbleLeavesTheControlsThePlayerNeedsFree) {
    struct Case {
        const char* what;
        const char* device;
        const char* save;
        std::string script;
        int frame;
        std::vector<std::string> args;
        float x0, y0, x1, y1;  // the control, where the bubble used to lie over it
    };
    const Case cases[] = {
        // The temperatron's message as it opens; its dial and wheels along the bottom.
        {"the temperatron's dial", "phone", "fixtures/saves/fridge_untouched.json",
         PlaythroughUpTo("fridge_hot_then_cold_unlocks_interferenz.txt", 203), 260, {"--lang", "de"},
         0.72f, 0.19f, 0.79f, 0.215f},
        // A flap tapped in its middle before the phone is answered: "Erst mal ans Telefon".
        {"the small phone by the box", "phone", "",
         PlaythroughUpTo("intro_door_box_fog.txt", 260) + "330 down 0.42 0.6\n332 up 0.42 0.6\n", 350,
         {"--lang", "de"}, 0.71f, 0.18f, 0.74f, 0.26f},
        // The mirror smashed: Mirel's first words while the player is to stroke the cat.
        {"the cat's face in the decision", "phone", "fixtures/saves/hammer_bought.json",
         PlaythroughUpTo("ending_alive.txt", 299), 470, {"--phase", "end_intro", "--lang", "de"},
         0.47f, 0.25f, 0.57f, 0.4f},
        // The fridge's line while the player draws on the toast: the toast's lower half.
        {"the toast", "phone", "fixtures/saves/toast_recipe_seen.json",
         PlaythroughUpTo("toast_i_in_mustard_and_ketchup_is_eaten_by_the_cat.txt", 285), 286, {"--lang", "de"},
         0.45f, 0.29f, 0.59f, 0.34f},
        // The outlet's line as the portrait's tongue comes down: the socket it goes into.
        {"the outlet", "phone", "fixtures/saves/intro_seen.json",
         PlaythroughUpTo("power_cable_tv_unplugged_then_the_tongue_powers_the_portrait.txt", 391), 392, {"--lang", "en"},
         0.47f, 0.185f, 0.53f, 0.21f},
        // The TV's own message as it opens, on the tall phone: its buttons 5 to 9.
        {"the TV's buttons", "tall", "fixtures/saves/tv_ready.json",
         "10 down 0.2 0.5\n12 move 0.4 0.5\n14 move 0.6 0.5\n16 move 0.8 0.5\n17 up 0.8 0.5\n"
         "100 down 0.51 0.42\n103 up 0.51 0.42\n",
         160, {"--lang", "de"}, 0.56f, 0.23f, 0.76f, 0.27f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureRun run;
        run.device = c.device;
        run.save = c.save;
        run.script = c.script;
        run.frames = c.frame;
        run.args = c.args;
        auto picture = DrawMainScene(run);
        ASSERT_TRUE(picture);
        EXPECT_LT(ShareNear(*picture, c.x0, c.y0, c.x1, c.y1, kBubbleGreen, 10), 0.05f) << "no bubble over it";
        // And the bubble is up: somewhere on the right half of the screen.
        EXPECT_GT(ShareNear(*picture, 0.5f, 0.0f, 1.0f, 1.0f, kBubbleGreen, 10), 0.02f) << "the bubble shows";
    }
}

TEST(NothingCovers, ACatThatComesUpInTheTVsCloseUpLeavesItsButtonsFree) {
    // On a phone the cat comes up only when called (its button, or to eat the cake from the
    // broken screen) and stays up at the left: all ten buttons show their faces beside it.
    PictureRun run;
    run.save = "fixtures/saves/tv_broken.json";
    run.script = "60 down 0.06 0.095\n62 up 0.06 0.095\n";
    run.frames = 150;
    run.args = {"--lang", "de"};
    auto picture = DrawMainScene(run);
    ASSERT_TRUE(picture);
    // Ten whole faces fill about 23 % of the row (the digits and the gaps the rest); with
    // four of them under the cat it is about 14 %.
    EXPECT_GT(ShareNear(*picture, 0.0f, 0.22f, 1.0f, 0.28f, kTvButton, 12), 0.2f);
}
