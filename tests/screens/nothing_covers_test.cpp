// Nothing covers what the player needs, on the drawn picture of the device where it did: the
// message bubble stands in front of the open phone, the chat's first bubble below its header,
// the typing dots go when the hint they announce arrives, and the mirror's camera picture
// lies behind the mirror's frame and buttons.
#include <gtest/gtest.h>

#include "tests/support/drawn_picture.hpp"

namespace {
const char* const kOpenThePhone = "20 down 0.95 0.08\n22 up 0.95 0.08\n";
const Rgb kBubbleGreen{143, 176, 122};  // Mirel's colour, the bubble's and the header's
const Rgb kChatPaper{246, 234, 210};    // the chat's paper
}  // namespace

TEST(NothingCovers, AMessageBubbleStandsInFrontOfTheOpenPhone) {
    // The phone is up on its home screen when Mirel's answer to "no, keep everything" comes.
    DrawnRun run;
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
    DrawnRun run;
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
    DrawnRun run;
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
        DrawnRun run;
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
