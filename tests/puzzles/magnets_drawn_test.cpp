// The magnets' light as the player sees it: the board opened on the second layer from the
// lucky cat's belly lid shows its bulb lit when the magnets were solved (after a restart the board lays out
// its solution) and dark glass while they are not.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/drawn_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
// The parlour (two taps at the right edge), the lucky cat, then its belly lid; on a phone.
const char* kOpenTheBoard = "30 down 0.98 0.5\n33 up 0.98 0.5\n100 down 0.98 0.5\n103 up 0.98 0.5\n"
                            "200 down 0.213 0.45\n203 up 0.213 0.45\n300 down 0.5 0.1565\n303 up 0.5 0.1565\n";
constexpr unsigned kLitGlass = 0xf7d98b;  // butter
constexpr float kBulbX = 0.486f, kBulbY = 0.75f;  // the glass, left of the filament
}  // namespace

TEST(MagnetsDrawn, TheBulbIsLitOnlyOverASolvedBoard) {
    for (bool solved : {true, false}) {
        TempFolder temp(std::string("magnets-drawn-") + (solved ? "solved" : "unsolved"));
        std::string script = (temp.path() / "open.txt").string();
        std::ofstream(script) << kOpenTheBoard;
        std::string save = solved ? R"({ "hasSeenIntro": true, "magnetsSolved": true })" : R"({ "hasSeenIntro": true })";
        DrawnRun run(temp.path(), "phone", save, {"--input", script});
        ASSERT_TRUE(run.ok());
        run.Steps(400);
        Image shot = run.Shot();
        ASSERT_GT(shot.width, 0);
        int d = DrawnRun::Distance(DrawnRun::At(shot, kBulbX, kBulbY), kLitGlass);
        if (solved) EXPECT_LT(d, 40) << "the bulb is not lit";
        else EXPECT_GT(d, 80) << "the bulb is lit over an unsolved board";
    }
}
