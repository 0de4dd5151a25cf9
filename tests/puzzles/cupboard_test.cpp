// The glass cupboard: pieces given back by the cat take the nearest empty place, a dropped
// piece trades places or glides back, closed doors keep their half out of reach, the pair
// rule in either order solves it, and the donut and the room copy follow the saved state.
#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.hpp"
#include "frame/things/aufklapp_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/cupboard/schrank_bottom_controller.hpp"
#include "puzzles/cupboard/schrank_top_controller.hpp"
#include "tests/frame/frame_fixture.hpp"

namespace {
using Places = std::array<std::string, 6>;
}

// The tests share one pattern: write Progress, call Open, change the view or a piece, then compare
// the saved places, the close-up and the room copy. view and cupboard are set again by each Open,
// so a pointer taken from an earlier view must not be kept across it.
class CupboardTest : public FrameTest {
protected:
    // The base SetUp runs first, and the extra folder is appended to the roots it left, so those
    // stay usable.
    void SetUp() override {
        FrameTest::SetUp();
        auto roots = Resources::Roots();
        roots.push_back(std::string(PIMZEL_TEST_DIR) + "/fixtures/cupboard");
        Resources::SetRoots(roots);
    }
    // The places go into Progress before the scene loads, so the cupboard comes up as from a save.
    // Index i of placed is the spot that Place(i) gives, and an empty string is an empty place. By
    // default only the bowl is there, on place 2.
    void Open(const Places& placed = {"", "", "bowl", "", "", ""}) {
        Progress::cupboardPositions = placed;
        Load("cupboard/room.json");
        Frames(2);
        nurse->ShowDetail(Thing("room/wall a/schrank oben"), 1, true);
        Frame();
        view = nurse->activeDetail;
        ASSERT_NE(view, nullptr);
        cupboard = view->GetComponent<SchrankTopController>();
        ASSERT_NE(cupboard, nullptr);
    }
    // Looks in the close-up only and gives null when the rig has no such child.
    GameObject* Part(const std::string& name) {
        Transform* t = view->transform->Find("rig/" + name);
        return t ? t->gameObject() : nullptr;
    }
    // Looks in the room, where the callers put an R before the piece's name. The true makes the
    // search reach inactive objects, which is needed because tests ask hidden pieces for
    // activeSelf.
    GameObject* Room(const std::string& name) { return world.Find("room/wall a/schrank oben/" + name, true); }
    // Lets go of piece `name` at this local position, as the drag leaves it.
    void DropAt(const std::string& name, Vector3 at) {
        // The position must be set before the release is handled, since the controller picks the
        // target place from where the piece lies.
        Part(name)->transform->localPosition = at;
        ThingScript* thing = Part(name)->GetComponent<ThingScript>();
        thing->touchPhase = "ended";
        // Update is called directly, so the release is handled once without a whole frame passing.
        // The phase is cleared afterwards, or the next frames would see the same release again.
        cupboard->Update();
        thing->touchPhase = "";
    }
    // Sets the hinge straight to its widest angle instead of playing a drag. The two frames let
    // the open door reach the pieces behind it, whose isTouchable depends on it.
    void OpenDoor(const std::string& door) {
        auto* hinge = Part(door)->GetComponent<AufklappScript>();
        hinge->SetActualAngle(hinge->maxAngle);
        Frames(2);
    }
    // Places 1, 2 and 4 are in the left half (x below 0), and 0, 3 and 5 in the right. They pair
    // up as mirror images: 0 with 1 in the middle of the top row, 2 with 3 at its ends, 4 with 5
    // below.
    static Vector3 Place(int i) {
        static const Vector3 kPlaces[6] = {{1.2f, 0.9f, -0.02f}, {-1.2f, 0.9f, -0.02f}, {-3.2f, 0.9f, -0.02f},
                                           {3.2f, 0.9f, -0.02f}, {-2.2f, -1.3f, -0.02f}, {2.2f, -1.3f, -0.02f}};
        return kPlaces[i];
    }
    Ref<GameObject> view;
    Ref<SchrankTopController> cupboard;
};

// IsSolved needs only the six names, so no scene is loaded. Places 0 and 1 must hold zero and
// bowl; mug with one and two with teapot may take 2-3 or 4-5, whichever way round.
TEST(CupboardPairs, MatchingPairsInEitherOrderSolve) {
    struct Case {
        Places placed;
        bool solved;
    } cases[] = {
        {{"zero", "bowl", "mug", "one", "two", "teapot"}, true},
        {{"bowl", "zero", "one", "mug", "teapot", "two"}, true},
        {{"zero", "bowl", "two", "teapot", "one", "mug"}, true},    // the other pair above
        {{"bowl", "zero", "teapot", "two", "mug", "one"}, true},
        {{"mug", "one", "zero", "bowl", "two", "teapot"}, false},   // zero and bowl must stand in the middle
        {{"zero", "bowl", "mug", "two", "one", "teapot"}, false},   // mixed pairs
        {{"zero", "bowl", "mug", "one", "two", ""}, false},         // one place still empty
        {{"", "", "bowl", "", "", ""}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(SchrankTopController::IsSolved(c.placed), c.solved) << c.placed[0] << c.placed[2];
}

TEST_F(CupboardTest, AFreshGameShowsOnlyTheBowlOnTheTeapotsSpotInViewAndRoom) {
    Open();
    for (const char* name : {"mug", "teapot", "zero", "one", "two"}) {
        EXPECT_FALSE(Part(name)->activeSelf()) << name;
        EXPECT_FALSE(Room(std::string("R") + name)->activeSelf()) << name;
    }
    EXPECT_TRUE(Part("bowl")->activeSelf());
    // The exact comparison means that a piece is put on its saved place at once when the view
    // opens and does not glide there.
    EXPECT_EQ(Part("bowl")->transform->localPosition, Place(2));
    EXPECT_TRUE(Room("Rbowl")->activeSelf());
    EXPECT_EQ(Room("Rbowl")->transform->localPosition, (Vector3{-3.2f, 0.9f, 0}));
}

// The nearest place decides, within a limited reach. (2.0, -1.0) is about 0.36 from the empty
// place 5, so the bowl moves there; (-1.0, 1.1) is about 0.28 from place 1, so bowl and mug trade.
// (1.2, 2.4) is 1.5 above the empty place 0 and already too far, so the bowl goes back to place 2.
TEST_F(CupboardTest, ADroppedPieceMovesTradesOrGlidesBack) {
    struct Case {
        const char* what;
        Vector3 droppedAt;
        Places after;
    } cases[] = {
        {"on an empty place", {2.0f, -1.0f, 0}, {"", "mug", "", "", "", "bowl"}},
        {"on an occupied place", {-1.0f, 1.1f, 0}, {"", "bowl", "mug", "", "", ""}},
        {"on its own place", {-3.1f, 0.8f, 0}, {"", "mug", "bowl", "", "", ""}},
        {"far from every place", {0, -3.5f, 0}, {"", "mug", "bowl", "", "", ""}},
        {"just 1.5 away", {1.2f, 2.4f, 0}, {"", "mug", "bowl", "", "", ""}},
    };
    for (const Case& c : cases) {
        Open({"", "mug", "bowl", "", "", ""});
        OpenDoor("leftDoor");
        OpenDoor("rightDoor");
        DropAt("bowl", c.droppedAt);
        // The saved places change in the Update that handles the drop, before the pieces have
        // finished gliding.
        EXPECT_EQ(Progress::cupboardPositions, c.after) << c.what;
        Frames(40);  // both pieces glide to their places
        for (int i = 0; i < 6; ++i) {
            if (c.after[size_t(i)].empty()) continue;
            Vector3 at = Part(c.after[size_t(i)])->transform->localPosition;
            EXPECT_NEAR(at.x, Place(i).x, 1e-3) << c.what << " " << c.after[size_t(i)];
            EXPECT_NEAR(at.y, Place(i).y, 1e-3) << c.what;
            // The room copy is compared exactly, as it does not need the tolerance that the
            // gliding close-up piece gets.
            EXPECT_EQ(Room("R" + c.after[size_t(i)])->transform->localPosition.x, Place(i).x) << c.what;
        }
        // A fresh fixture for the next row. The last pass ends in SetUp as well, which leaves
        // something for the TearDown that GoogleTest runs after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(CupboardTest, APieceBehindAClosedDoorCannotBeTouched) {
    Open({"", "mug", "bowl", "zero", "", ""});  // mug and bowl on the left, zero on the right
    auto touchable = [&](const char* name) { return Part(name)->GetComponent<ThingScript>()->isTouchable; };
    EXPECT_FALSE(touchable("bowl"));
    EXPECT_FALSE(touchable("zero"));
    OpenDoor("leftDoor");
    EXPECT_TRUE(touchable("bowl"));
    EXPECT_TRUE(touchable("mug"));
    EXPECT_FALSE(touchable("zero"));
    // The bowl has a second object in the rig, and its collider must be on too once the left door
    // is open.
    EXPECT_TRUE(view->transform->Find("rig/inside >bowl")->gameObject()->GetComponent<BoxCollider2D>()->enabled());
}

TEST_F(CupboardTest, AGivenBackPieceTakesTheNearestEmptyPlace) {
    struct Case {
        const char* name;
        Vector3 at;
        Places after;
    } cases[] = {
        {"zero", {3.0f, 1.0f, 0}, {"", "", "bowl", "zero", "", ""}},
        {"two", {-2.0f, -1.2f, 0}, {"", "", "bowl", "", "two", ""}},
        {"bowl", {3.0f, 1.0f, 0}, {"", "", "bowl", "", "", ""}},  // already in the cupboard
    };
    for (const Case& c : cases) {
        Open();
        SchrankTopController::PutIn(c.name, c.at);
        Frame();
        EXPECT_EQ(Progress::cupboardPositions, c.after) << c.name;
        EXPECT_FALSE(SchrankTopController::icantChangeTheFIngNameBcosStatic.has_value());
        TearDown();
        SetUp();
    }
}

TEST_F(CupboardTest, TheLastSwapShutsTheDoorsAndTurnsTheRingIntoADonut) {
    Open({"zero", "bowl", "mug", "two", "one", "teapot"});
    OpenDoor("leftDoor");
    OpenDoor("rightDoor");
    DropAt("one", Place(3));  // one and two trade: mug and one, two and teapot
    EXPECT_EQ(Progress::cupboardPositions, (Places{"zero", "bowl", "mug", "one", "two", "teapot"}));
    Frame();
    // Both flags are set before the swap of ring and donut can be seen, which needs the further
    // frames below.
    EXPECT_TRUE(Progress::donutAppeared);
    EXPECT_TRUE(cupboard->victory);
    Frames(20);  // 0.25 s and the doors' swing
    EXPECT_FALSE(Part("one")->activeSelf());
    EXPECT_TRUE(Part("donut")->activeSelf());
    EXPECT_EQ(Part("donut")->transform->localPosition.x, Place(3).x);
    EXPECT_TRUE(Part("magic poof")->activeSelf());
    EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "topologie");
    EXPECT_TRUE(Room("Rdonut")->activeSelf());
    EXPECT_FALSE(Room("Rone")->activeSelf());
    EXPECT_FALSE(Part("leftDoor")->GetComponent<AufklappScript>()->isOpen);
    EXPECT_FALSE(Part("rightDoor")->GetComponent<AufklappScript>()->isOpen);
    // The donut's place does not trade any more.
    OpenDoor("rightDoor");
    // Only 0.1 from place 3, this drop would normally trade. The saved name there stays "one" even
    // while the donut is shown: the donut is never written into cupboardPositions, and
    // donutAppeared tells that it stands in for the ring.
    DropAt("zero", Place(3) + Vector3{0.1f, 0, 0});
    EXPECT_EQ(Progress::cupboardPositions[3], "one");
}

TEST_F(CupboardTest, AReloadedSolvedCupboardShowsTheDonutOnlyWhileUneaten) {
    struct Case {
        bool eaten, hangs, donutShows;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        // Progress is filled before Open because the view takes its look from it. The ring stays
        // hidden in all three rows; the donut shows only when it is neither in the inventory nor
        // hanging.
        Progress::donutAppeared = true;
        if (c.eaten) Progress::inventory.push_back("donut");
        Progress::donutHangs = c.hangs;
        Open({"zero", "bowl", "mug", "one", "two", "teapot"});
        EXPECT_FALSE(Part("one")->activeSelf());
        EXPECT_EQ(Part("donut")->activeSelf(), c.donutShows) << c.eaten << c.hangs;
        EXPECT_FALSE(Room("Rone")->activeSelf());
        EXPECT_EQ(Room("Rdonut")->activeSelf(), c.donutShows);
        EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "topologie");
        TearDown();
        SetUp();
    }
}

TEST_F(CupboardTest, DrawersSlideOpenOnATapAndShutWhenTheViewCloses) {
    Load("cupboard/room.json");
    Frames(2);
    nurse->ShowDetail(Thing("room/wall a/schrank unten"), 1, true);
    Frame();
    ASSERT_NE(nurse->activeDetail.get(), nullptr);
    auto* drawers = nurse->activeDetail->GetComponent<SchrankBottomController>();
    ASSERT_NE(drawers, nullptr);
    drawers->drawer1->touchPhase = "began";
    drawers->Update();
    // Without this the Updates in the loop below would each see a new tap.
    drawers->drawer1->touchPhase = "";
    EXPECT_TRUE(drawers->drawer1Open);
    EXPECT_NEAR(drawers->drawer1f, 0.1f, 1e-4);
    Vector3 p = drawers->drawer1->transform()->localPosition;
    // The drawer's 0..1 progress is smoothed as f * f * (3 - 2f). One step gives f = 0.1 and w =
    // 0.01 * 2.8 = 0.028, so x is -0.972 and y is 0.9832.
    float w = 0.1f * 0.1f * (3 - 0.2f);
    EXPECT_NEAR(p.x, -1 + w, 1e-4);
    EXPECT_NEAR(p.y, 1 - 0.6f * w, 1e-4);
    // Nine more steps of 0.1 reach 1; the other three show that the progress stops there.
    for (int i = 0; i < 12; ++i) drawers->Update();
    EXPECT_FLOAT_EQ(drawers->drawer1f, 1);
    EXPECT_NEAR(drawers->drawer1->transform()->localPosition.x, 0, 1e-4);
    EXPECT_FLOAT_EQ(drawers->drawer2f, 0);
    Nurse::detailLayer = 0;  // back in the room
    // Leaving the view closes the drawer without a tap, by the same step: 1 goes to 0.9.
    drawers->Update();
    EXPECT_FALSE(drawers->drawer1Open);
    EXPECT_NEAR(drawers->drawer1f, 0.9f, 1e-4);
}
