/*
 * Checks that RoomObjectController turns the Progress statics into shown and hidden objects. Build
 * makes a room in which the objects, their names and the controller's references come from one
 * table; a test then sets statics, calls UpdateObjects and asks which objects are active. Setting
 * a static alone changes nothing in the room until UpdateObjects runs. The last test needs no
 * world and calls the puzzle checks directly on the statics.
 */
#include <gtest/gtest.h>

#include "engine/core/statics.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/room_object_controller.hpp"
#include "persistence_fixture.hpp"
#include "puzzles/bonus_controller.hpp"
#include "puzzles/vases/vasen_controller.hpp"

namespace {
// Each referenced object, with the starting state the house authors: what the
// restore only ever shows starts hidden, what it only ever hides starts shown.
const std::pair<const char*, bool> kObjects[] = {
    {"tagApple", true}, {"tagDonauwelle", true}, {"tagDonut", true}, {"tagToast", true},
    {"realApple", false}, {"realDonauwelle", false}, {"realDonut", false}, {"realToast", false},
    {"neonOn", false}, {"treppeOn", false}, {"einsetzDingOn", false}, {"treppeOff", true}, {"einsetzDingOff", true},
    {"leftSchrankOpen", true}, {"leftSchrankClosed", true}, {"rightSchrankOpen", true}, {"rightSchrankClosed", true},
    {"tvKabelIn", true}, {"tvKabelOut", true}, {"tvOff", true}, {"tvOn", true}, {"tvBroken", true},
    {"tongueIn", true}, {"tongueOut", true}, {"darknessRoom", true}, {"brightEyes", true}, {"beam", true},
    {"twoStatue", true}, {"flowers", false}, {"luckyDeadEyes", true}, {"bonusSticker", true},
    {"posterInKitchen", false}, {"elfPhotoInKitchen", false}, {"endObject", true},
};

class RoomRestoreTest : public PersistenceTest {
protected:
    // The whole room, or (withObjects false) a house that has none of it yet.
    void Build(bool withObjects = true) {
        // Two texts grow side by side: the scene's objects and the controller's reference fields.
        // For "tagApple" they get an object of that name and the field "tagApple" with the path
        // "/tagApple".
        std::string objects, refs;
        if (withObjects) {
            for (auto& [name, active] : kObjects) {
                // Each object ends with a comma because the frame object follows the list. The
                // references begin with one instead, as they follow the "type" field; so both
                // texts may also stay empty, as in Build(false).
                objects += std::string(R"({ "name": ")") + name + R"(", "active": )" + (active ? "true" : "false") + " },";
                refs += std::string(", \"") + name + "\": \"/" + name + "\"";
            }
            // The knobs are referenced as one list, whose order matches the index into
            // Progress::eyeRotations. The mini stickers get no reference at all, so the controller
            // has to find them itself.
            objects += R"({ "name": "knob0" }, { "name": "knob1" }, { "name": "knob2" }, { "name": "knob3" },
                          { "name": "ministicker_hat" }, { "name": "ministicker_bow" },)";
            refs += R"(, "backofenKnobs": ["/knob0", "/knob1", "/knob2", "/knob3"])";
        }
        Load(R"({ "name": "t", "objects": [ )" + objects + R"(
               { "name": "frame", "components": [ { "type": "Progress" }, { "type": "RoomObjectController" )" +
             refs + " } ] } ] }");
        // Runs the first frame, so the controller has started before a test uses it.
        Frame();
        room = world.Find("frame")->GetComponent<RoomObjectController>();
    }
    // Passes true to find hidden objects too; half of the questions asked are about those.
    bool Shown(const char* name) { return world.Find(name, true)->activeSelf(); }
    Ref<RoomObjectController> room;
};
}  // namespace

TEST_F(RoomRestoreTest, CreationGathersMiniStickersAndHidesTheEndObject) {
    Build();
    EXPECT_EQ(room->miniStickers.size(), 2u);
    // The table authors it shown, so the controller itself must have hidden it.
    EXPECT_FALSE(Shown("endObject"));
}

TEST_F(RoomRestoreTest, ANewGameShowsTheAuthoredRoom) {
    Build();
    room->UpdateObjects();
    for (const char* n : {"tagApple", "tagToast", "treppeOff", "leftSchrankClosed", "rightSchrankClosed", "tvKabelIn",
                          "tongueOut", "twoStatue", "luckyDeadEyes", "ministicker_hat"})
        EXPECT_TRUE(Shown(n)) << n;
    // Several of these are authored shown, such as the open cupboard doors and the TV looks, so
    // the update has to hide them rather than leave them alone.
    for (const char* n : {"realApple", "neonOn", "leftSchrankOpen", "rightSchrankOpen", "tvKabelOut", "tvOff", "tvOn",
                          "tvBroken", "tongueIn", "beam", "flowers", "bonusSticker", "posterInKitchen", "endObject"})
        EXPECT_FALSE(Shown(n)) << n;
}

TEST_F(RoomRestoreTest, TheTvLooksFollowPowerAndChannel) {
    // With power, channels 2 and 3 show the picture and 4 the broken look. Without power the TV
    // looks off, except on channel 5, which still shows it broken. The cable follows the power
    // alone.
    struct Case {
        bool powered;
        int channel;
        bool off, on, broken, cableIn;
    } cases[] = {
        {true, 1, false, false, false, true},  // channel 1: none of the three looks
        {true, 2, false, true, false, true},   {true, 3, false, true, false, true},
        {true, 4, false, false, true, true},   {false, 1, true, false, false, false},
        {false, 3, true, false, false, false}, {false, 5, false, false, true, false},
    };
    // One room serves all rows, so each update must also undo the row before: going from channel 3
    // to 4 has to hide "tvOn" as well as show "tvBroken".
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE("powered " + std::to_string(c.powered) + " channel " + std::to_string(c.channel));
        Progress::tvPowered = c.powered;
        Progress::tvChannel = c.channel;
        room->UpdateObjects();
        EXPECT_EQ(Shown("tvOff"), c.off);
        EXPECT_EQ(Shown("tvOn"), c.on);
        EXPECT_EQ(Shown("tvBroken"), c.broken);
        EXPECT_EQ(Shown("tvKabelIn"), c.cableIn);
        EXPECT_EQ(Shown("tvKabelOut"), !c.cableIn);
    }
}

TEST_F(RoomRestoreTest, SavedFlagsShowTheirObjects) {
    Build();
    // The donut is left out on purpose and must keep its tag.
    Progress::appleHangs = Progress::toastHangs = true;
    Progress::hallStairsUnlocked = true;
    Progress::cupboardLeftClosed = false;
    Progress::zwirbelPowered = true;
    Progress::elfPhotoHangs = Progress::posterHangs = true;
    // The order CheckVictory accepts, which is what brings out the flowers.
    Progress::vasePositions = {"-1", "0", "pi", "11", "inf"};
    Progress::eyeRotations = {-90, 0, -180, -270};
    room->UpdateObjects();
    EXPECT_TRUE(Shown("realApple") && !Shown("tagApple"));
    EXPECT_TRUE(Shown("realToast") && !Shown("tagToast"));
    EXPECT_TRUE(!Shown("realDonut") && Shown("tagDonut"));
    EXPECT_TRUE(Shown("neonOn") && Shown("treppeOn") && Shown("einsetzDingOn"));
    EXPECT_TRUE(!Shown("treppeOff") && !Shown("einsetzDingOff"));
    EXPECT_TRUE(Shown("leftSchrankOpen") && !Shown("leftSchrankClosed"));
    EXPECT_TRUE(Shown("rightSchrankClosed") && !Shown("rightSchrankOpen"));
    EXPECT_TRUE(Shown("tongueIn") && Shown("darknessRoom") && Shown("brightEyes") && Shown("beam") && !Shown("tongueOut"));
    EXPECT_TRUE(Shown("flowers"));
    EXPECT_TRUE(Shown("elfPhotoInKitchen") && Shown("posterInKitchen"));
    for (int i = 0; i < 4; ++i) {
        float z = world.Find("knob" + std::to_string(i))->transform->localEulerAngles().z;
        // Compared as a turn, since the same direction can be read back as another number: -90 and
        // 270 differ by a full turn, and DeltaAngle gives 0 for them.
        EXPECT_NEAR(Mathf::DeltaAngle(z, float(Progress::eyeRotations[i])), 0, 1e-3) << i;
    }
    // Shown-only objects stay shown when their flag goes away again.
    Progress::vasePositions = {"11", "pi", "-1", "inf", "0"};
    Progress::elfPhotoHangs = false;
    room->UpdateObjects();
    EXPECT_TRUE(Shown("flowers") && Shown("elfPhotoInKitchen"));
}

TEST_F(RoomRestoreTest, TheStatueGoesOnceTwoIsTakenOrPlaced) {
    // Pass 0 holds "two" in the inventory, pass 1 has it in a cupboard slot. Either alone must
    // remove the statue.
    for (int where = 0; where < 2; ++where) {
        Build();
        if (where == 0) Progress::inventory = {"two"};
        else Progress::cupboardPositions[4] = "two";
        room->UpdateObjects();
        EXPECT_FALSE(Shown("twoStatue")) << where;
        // World and statics start afresh, or the item left in the inventory by pass 0 would hide
        // the statue in pass 1 by itself.
        world.Clear();
        Statics::ResetAll();
    }
}

TEST_F(RoomRestoreTest, DeadEyesHideOnlyWhenTheMagnetsAreSolvedAndClosed) {
    Build();
    Progress::magnetsSolved = true;
    // Solved while not closed, then both, then closed while not solved: only the middle state
    // hides the eyes, and they return once it ends.
    Progress::magnetsSolvedWhenClosed = false;
    room->UpdateObjects();
    EXPECT_TRUE(Shown("luckyDeadEyes"));
    Progress::magnetsSolvedWhenClosed = true;
    room->UpdateObjects();
    EXPECT_FALSE(Shown("luckyDeadEyes"));
    Progress::magnetsSolved = false;
    room->UpdateObjects();
    EXPECT_TRUE(Shown("luckyDeadEyes"));
}

TEST_F(RoomRestoreTest, TheBonusStickerShowsForTheSolvedKnobsUntilTheBonusIsUnlocked) {
    Build();
    Progress::eyeRotations = {-90, -90, -270, -270};
    room->UpdateObjects();
    EXPECT_TRUE(Shown("bonusSticker"));
    Progress::bonusUnlocked = true;
    room->UpdateObjects();
    EXPECT_FALSE(Shown("bonusSticker"));
    Progress::bonusUnlocked = false;
    // The bonus is locked again first, so the single wrong knob, 0 in place of -270, is the only
    // reason left for hiding the sticker.
    Progress::eyeRotations = {-90, -90, -270, 0};
    room->UpdateObjects();
    EXPECT_FALSE(Shown("bonusSticker"));
}

TEST_F(RoomRestoreTest, TheEndObjectShowsOnceTheHammerHasDropped) {
    Build();
    room->UpdateObjects();
    EXPECT_FALSE(Shown("endObject"));
    Progress::didHammerDrop = true;
    room->UpdateObjects();
    EXPECT_TRUE(Shown("endObject"));
    Progress::didHammerDrop = false;
    FrameSwitches::testingEnd = true;
    // Hidden by hand because the earlier update has shown it; with the hammer flag off, only the
    // testing switch can bring it back.
    world.Find("endObject")->SetActive(false);
    room->UpdateObjects();
    EXPECT_TRUE(Shown("endObject"));
    // Put back at the end, as the switch is static and outlives this world.
    FrameSwitches::testingEnd = false;
}

TEST_F(RoomRestoreTest, AnUnlockedMiniStickerDisappearsAndStaysAway) {
    Build();
    // The name after "ministicker_" is compared with the unlocked accessory, so "bow" takes one
    // sticker and leaves the other.
    Progress::unlockedAccessoires = {"bow"};
    room->UpdateObjects();
    EXPECT_FALSE(Shown("ministicker_bow"));
    EXPECT_TRUE(Shown("ministicker_hat"));
    // A second update has to cope with the sticker that is already gone.
    room->UpdateObjects();
    EXPECT_FALSE(Shown("ministicker_bow"));
}

TEST_F(RoomRestoreTest, AHouseWithoutTheObjectsIsSkipped) {
    Build(false);
    // Reading back its own copy runs the path of a loaded save in a house that has no objects to
    // update.
    Progress::ReadTheFuck(Progress::CloneTheFuck());
    Progress::appleHangs = Progress::hallStairsUnlocked = Progress::didHammerDrop = true;
    // The flags ask for objects that do not exist, and channel 7 fits none of the TV looks; the
    // update must pass over them.
    Progress::tvChannel = 7;
    Progress::unlockedAccessoires = {"hat"};
    room->UpdateObjects();
    SUCCEED();
}

TEST(PuzzleChecks, VaseOrderAndKnobAnglesOnTheSavedValues) {
    // This test has no fixture around it, so it resets the statics itself, here and again at its
    // end.
    Statics::ResetAll();
    EXPECT_FALSE(VasenController::CheckVictory());  // the starting order needs swaps
    Progress::vasePositions = {"-1", "0", "pi", "11", "inf"};
    EXPECT_TRUE(VasenController::CheckVictory());
    // Only the last two vases are swapped, so a check that looked at the first three alone would
    // fail here.
    Progress::vasePositions = {"-1", "0", "pi", "inf", "11"};
    EXPECT_FALSE(VasenController::CheckVictory());
    EXPECT_FALSE(BonusController::Check());
    Progress::eyeRotations = {-90, -90, -270, -270};
    EXPECT_TRUE(BonusController::Check());
    // The right angles on the wrong knobs: the position counts, not just the set of values.
    Progress::eyeRotations = {-270, -270, -90, -90};
    EXPECT_FALSE(BonusController::Check());
    Statics::ResetAll();
}
