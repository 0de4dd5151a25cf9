// On a tablet the room stands in a wooden frame of its own style: a beam above, a sill below,
// both in the room's wood with an ink edge towards the room, and the room between them.
#include <gtest/gtest.h>

#include "tests/support/drawn_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
constexpr unsigned kWood = 0x9a6440, kWoodDark = 0x6e4328, kNight = 0x1d1620;

bool IsWood(const Image& img, float fx, float fy) {
    const uint8_t* px = DrawnRun::At(img, fx, fy);
    return DrawnRun::Distance(px, kWood) < 40 || DrawnRun::Distance(px, kWoodDark) < 40;
}

TEST(TabletFrame, TheRoomStandsInAWoodenFrame) {
    TempFolder temp("tablet-frame");
    DrawnRun run(temp.path(), "tablet", R"({ "hasSeenIntro": true, "tutorialVisible": false })");
    ASSERT_TRUE(run.ok());
    run.Steps(40);
    Image shot = run.Shot();
    ASSERT_EQ(shot.height, 768);
    // The beam and the sill, left and right of the middle (away from the hint and phone buttons).
    for (float fx : {0.2f, 0.4f, 0.6f, 0.75f}) {
        EXPECT_TRUE(IsWood(shot, fx, 0.95f)) << "the beam at " << fx;
        EXPECT_TRUE(IsWood(shot, fx, 0.05f)) << "the sill at " << fx;
    }
    // Between them the room, not a night band.
    EXPECT_GT(DrawnRun::Distance(DrawnRun::At(shot, 0.5f, 0.5f), kNight), 60);
    EXPECT_GT(DrawnRun::Distance(DrawnRun::At(shot, 0.5f, 0.82f), kNight), 60);
}
}  // namespace
