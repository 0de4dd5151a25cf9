// An accessory the cat wears is drawn on the cat whichever body shows and in every colour:
// the elf hat sits on the living head while the line between the bodies stands far on the
// dead side's right, and on the dead head while it stands far on the left (where the living
// body, and its hat, are cut away). Without it the head is bare.
#include <gtest/gtest.h>

#include <string>

#include "cat/cat_script.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/sprites/sprite_mask.hpp"
#include "tests/support/drawn_picture.hpp"
#include "tests/support/drawn_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
const Rgb kHatRed{217, 87, 74};  // the elf hat's tomato cap

// The share of the hat's red on the cat's head (a tablet, where the cat is always there),
// with the line between the bodies at `maskX` (positive: the living cat shows).
float HatOnTheHead(const std::string& colour, bool worn, float maskX) {
    TempFolder temp("accessoire-" + colour);
    std::string save = R"({ "hasSeenIntro": true, "tutorialVisible": false, "catColor": ")" + colour +
                       R"(", "unlockedAccessoires": ["elf"], "accessoires": )" + (worn ? R"(["elf"])" : "[]") + " }";
    DrawnRun run(temp.path(), "tablet", save);
    if (!run.ok()) return -1;
    run.Steps(20);
    auto* cat = World::current().FindObjectOfType<CatScript>();
    if (!cat || !cat->mask) return -1;
    Transform* m = cat->mask->transform();
    m->localPosition = {maskX, m->localPosition.y, m->localPosition.z};
    run.Steps(2);
    Image shot = run.Shot();
    return ShareNear(shot, 0.14f, 0.34f, 0.21f, 0.40f, kHatRed, 30);
}
}  // namespace

TEST(AccessoireOnTheCat, TheElfHatShowsOnBothBodiesInEveryColour) {
    for (const char* colour : {"normal", "black", "white"}) {
        SCOPED_TRACE(colour);
        EXPECT_GT(HatOnTheHead(colour, true, 3), 0.2f) << "on the living cat";
        EXPECT_GT(HatOnTheHead(colour, true, -3), 0.2f) << "on the dead cat";
    }
    EXPECT_LT(HatOnTheHead("normal", false, 3), 0.01f) << "not worn";
}
