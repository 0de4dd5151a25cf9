// The magnets behind the lucky cat's belly lid: when a magnet counts as happy, where a
// released slide settles, and what the board leaves behind for the slot machine when its
// close-up closes. A small board of two or three magnets built in code.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/magnets/magnet.hpp"
#include "puzzles/magnets/magnete_script.hpp"

namespace {

// A magnet with its ends half a unit either side of its middle; a slide length makes it slide.
std::string MagnetJson(const std::string& name, float x, float shift = 0) {
    return R"({ "name": ")" + name + R"(", "pos": [)" + std::to_string(x) +
           R"(, 0, 0], "components": [ { "type": "Magnet", "shiftAllowed": )" + std::to_string(shift) +
           R"( } ], "children": [ { "name": "xRig", "components": [ { "type": "BoxCollider2D" }, { "type": "ThingScript" } ],
             "children": [ { "name": "rRig", "children": [
               { "name": "img", "components": [ { "type": "SpriteRenderer" } ] },
               { "name": "blue_pole", "pos": [-0.5, 0, 0] }, { "name": "red_pole", "pos": [0.5, 0, 0] } ] } ] } ] })";
}

std::string BoardJson(const std::string& magnets) {
    return R"({ "name": "t", "objects": [ { "name": "magnete", "components": [
        { "type": "MagneteScript", "offSprite": "off", "onSprite": "on" } ],
      "children": [ { "name": "off" }, { "name": "on", "active": false }, )" +
           magnets + "] } ] }";
}

class MagnetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        Nurse::detailLayer = 1;
    }
    void TearDown() override { world.Clear(); }
    void Load(const std::string& magnets) {
        SceneLoader::LoadSceneText(BoardJson(magnets), "magnets");
        board = world.FindObjectOfType<MagneteScript>(true);
        ASSERT_NE(board, nullptr);
    }
    Magnet* M(const std::string& name) { return world.Find("magnete/" + name, true)->GetComponent<Magnet>(); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    }

    World world;
    Ref<MagneteScript> board;
};

}  // namespace

TEST_F(MagnetsTest, ASameColourEndExactlyTheMagnetsOwnScaleAwayIsStillHappy) {
    // b's ends lie `gap` to the right of a's ends of the same colour.
    struct Case {
        float gap;
        bool happy;
    } cases[] = {{1.0f, true}, {0.99f, false}, {1.5f, true}};
    for (const Case& c : cases) {
        world.Clear();
        Statics::ResetAll();
        Nurse::detailLayer = 1;
        Load(MagnetJson("a", 0) + "," + MagnetJson("b", c.gap));
        Frames(2);
        EXPECT_EQ(M("a")->isHappy, c.happy) << c.gap;
        EXPECT_EQ(M("b")->isHappy, c.happy) << c.gap;
    }
}

TEST_F(MagnetsTest, AReleasedSlideSnapsToTheNearerStop) {
    struct Case {
        float releasedAt, shift, settles;
    } cases[] = {{1.01f, 2, 2}, {0.99f, 2, 0}, {-1.01f, -2, -2}, {2.5f, 2, 2}};
    for (const Case& c : cases) {
        world.Clear();
        Statics::ResetAll();
        Nurse::detailLayer = 1;
        Load(MagnetJson("x", 0, c.shift));
        Frames(1);
        Magnet* x = M("x");
        x->dragX = c.releasedAt;  // where the finger let go
        Frames(60);
        EXPECT_NEAR(x->xRig->transform->localPosition.x, c.settles, 0.011f) << c.releasedAt;
        EXPECT_TRUE(x->isInPlace) << c.releasedAt;
    }
}

TEST_F(MagnetsTest, OnlyABoardStillSolvedWhenItClosesPowersTheMachine) {
    for (bool brokenAgain : {false, true}) {
        world.Clear();
        Statics::ResetAll();
        Nurse::detailLayer = 1;
        // b sits far enough from a; turned end for end, its red end comes near a's.
        Load(MagnetJson("a", 0) + "," + MagnetJson("b", 1.5f));
        Frames(3);
        ASSERT_TRUE(board->LightOn());
        ASSERT_TRUE(Progress::magnetsSolved);
        if (brokenAgain) {
            M("b")->turnF = 1;
            Frames(2);
            Frames(40);
            EXPECT_FALSE(board->LightOn());
        }
        Nurse::detailLayer = 0;  // the back button
        Frames(1);
        EXPECT_TRUE(Progress::magnetsSolved);
        EXPECT_EQ(Progress::magnetsSolvedWhenClosed, !brokenAgain);
        EXPECT_TRUE(Progress::changedMagnets);
        EXPECT_EQ(Progress::magnetRotations[1], !brokenAgain);
    }
}

TEST_F(MagnetsTest, ASlideLetGoHalfWayNeverLightsTheBoardOnItsWayBack) {
    // x's blue end lies too near a's; half a unit along its slot it would be far enough,
    // but that is short of half way, so the slide goes back.
    Load(MagnetJson("a", 0) + "," + MagnetJson("x", 0.9f, 2));
    Frames(2);
    Magnet* x = M("x");
    ASSERT_FALSE(x->isHappy);
    x->dragX = 0.5f;
    x->thing->touchPhase = "moved";
    Frames(1);
    ASSERT_TRUE(x->isHappy);
    x->thing->touchPhase = "ended";  // the finger lifts there
    Nurse::beingTap = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_FALSE(board->LightOn()) << "frame " << i;
    }
    EXPECT_FALSE(Progress::magnetsSolved);
    EXPECT_NEAR(x->xRig->transform->localPosition.x, 0, 0.011f);
}
