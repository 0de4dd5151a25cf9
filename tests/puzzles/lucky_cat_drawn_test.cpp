// The lucky cat's first prize as the player sees it: after 3 3 3 the poster stands beside
// the figure, drawn over the parlour's wallpaper, which still shows on the figure's other side.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/drawn_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
// The parlour, the lucky cat, a pull on its arm, then the stop buttons from the right to
// the left, each as its reel's 3 passes the line; on a phone.
const char* kWinThePoster = "30 down 0.98 0.5\n33 up 0.98 0.5\n100 down 0.98 0.5\n103 up 0.98 0.5\n"
                            "200 down 0.213 0.45\n203 up 0.213 0.45\n300 down 0.336 0.7086\n304 up 0.336 0.7086\n"
                            "353 down 0.5812 0.2435\n355 up 0.5812 0.2435\n362 down 0.5 0.2435\n364 up 0.5 0.2435\n"
                            "375 down 0.4188 0.2435\n377 up 0.4188 0.2435\n";
constexpr unsigned kPosterSky = 0x9cc0d8, kWallpaper = 0xcfdcb9;
constexpr float kPosterX = 0.7233f, kPosterY = 0.667f;  // the poster's sky, left of its phone
}  // namespace

TEST(LuckyCatDrawn, ThePosterStandsBesideTheFigureAfterThreeThrees) {
    TempFolder temp("lucky-drawn");
    std::string script = (temp.path() / "win.txt").string();
    std::ofstream(script) << kWinThePoster;
    DrawnRun run(temp.path(), "phone", R"({ "hasSeenIntro": true, "magnetsSolved": true })", {"--input", script});
    ASSERT_TRUE(run.ok());
    run.Steps(440);
    Image shot = run.Shot();
    ASSERT_GT(shot.width, 0);
    const uint8_t* poster = DrawnRun::At(shot, kPosterX, kPosterY);
    const uint8_t* otherSide = DrawnRun::At(shot, 1 - kPosterX, kPosterY);
    EXPECT_LT(DrawnRun::Distance(poster, kPosterSky), DrawnRun::Distance(poster, kWallpaper)) << "no poster beside the lucky cat";
    EXPECT_LT(DrawnRun::Distance(otherSide, kWallpaper), 12) << "the wallpaper beside the figure is not as drawn";
}
