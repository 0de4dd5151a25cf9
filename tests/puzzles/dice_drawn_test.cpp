// The dice as the player sees them: cubes drawn in perspective from their physics bodies.
// Lying still in the tray, each die shows only its first side; once its faces have faded
// in (as rolling makes them), the sides of the dice away from the middle show as well, in
// perspective and in shade, and nothing else of the picture changes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/objects/world.hpp"
#include "puzzles/dice/dice.hpp"
#include "tests/support/drawn_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
// The parlour (two taps at the right edge), then the dice tray on its table; on a phone.
const char* kOpenTheTray = "30 down 0.98 0.5\n33 up 0.98 0.5\n100 down 0.98 0.5\n103 up 0.98 0.5\n"
                           "200 down 0.52 0.33\n203 up 0.52 0.33\n";
const char* kPosterHangs = R"({ "hasSeenIntro": true, "magnetsSolved": true, "posterHangs": true })";

struct Counts {
    int die = 0;     // pixels of a die's face over the felt: pale, not teal
    int shaded = 0;  // of them, pale but clearly darker than the paper of a face turned to the viewer
};

// Over the tray's felt, left of the chat bubble that the tap on the tray brings.
Counts CountDicePixels(const Image& shot) {
    Counts c;
    for (float fy = 0.35f; fy < 0.8f; fy += 0.004f)
        for (float fx = 0.28f; fx < 0.72f; fx += 0.002f) {
            const uint8_t* px = DrawnRun::At(shot, fx, fy);
            bool pale = px[0] > 120 && px[0] + 12 >= px[2];
            if (!pale) continue;
            ++c.die;
            if (px[0] < 232) ++c.shaded;
        }
    return c;
}

Counts Look(bool revealed) {
    TempFolder temp(std::string("dice-drawn-") + (revealed ? "revealed" : "hidden"));
    std::string script = (temp.path() / "open.txt").string();
    std::ofstream(script) << kOpenTheTray;
    DrawnRun run(temp.path(), "phone", kPosterHangs, {"--input", script});
    EXPECT_TRUE(run.ok());
    run.Steps(240);
    if (revealed)
        for (Dice* d : World::current().FindObjectsOfType<Dice>()) d->revealF = 1;
    run.Steps(2);
    Image shot = run.Shot();
    EXPECT_GT(shot.width, 0);
    return CountDicePixels(shot);
}
}  // namespace

TEST(DiceDrawn, HiddenFacesAppearAsShadedSidesOfCubesInPerspective) {
    Counts hidden = Look(false), revealed = Look(true);
    EXPECT_GT(hidden.die, 300) << "no dice in the tray";
    // The sides show only once revealed (a tenth more of the dice is seen), and in shade.
    EXPECT_GT(revealed.die, hidden.die + hidden.die / 10) << hidden.die << " " << revealed.die;
    EXPECT_GT(revealed.shaded - hidden.shaded, (revealed.die - hidden.die) / 2)
        << hidden.shaded << " " << revealed.shaded;
}
