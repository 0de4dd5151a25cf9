// The vase shelf: a dropped vase trades places with the nearest place's vase or glides
// back, the room's copy follows, the flowers bloom a second after the last drop only
// when the order is right and nobody holds a vase, and the picture turns only then: by
// a sideways drag or by the gyroscope, showing the recipe far enough round.
#include <gtest/gtest.h>

#include "frame/things/drag_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/vases/vasen_controller.hpp"
#include "tests/frame/frame_fixture.hpp"

namespace {
using Order = std::array<std::string, 5>;
const Order kStart{"11", "pi", "-1", "inf", "0"};
const Order kSolved{"-1", "0", "pi", "11", "inf"};
constexpr float kPlaceX[5] = {-5, -2.5f, 0, 2.5f, 5};
constexpr float kRoomPlaceX[5] = {-3.6f, -1.8f, 0, 1.8f, 3.6f};
}  // namespace

class VasesTest : public FrameTest {
protected:
    void Open(const Order& order = kStart) {
        Progress::vasePositions = order;
        Load("vases/room.json");
        Frames(2);
        nurse->ShowDetail(Thing("room/wall a/vasen"), 1, true);
        Frame();
        view = nurse->activeDetail;
        ASSERT_NE(view, nullptr);
        vases = view->GetComponent<VasenController>();
        ASSERT_NE(vases, nullptr);
    }
    GameObject* Vase(const std::string& name) { return view->transform->Find(name)->gameObject(); }
    GameObject* Flowers(const std::string& name) { return Vase(name)->transform->GetChild(0)->gameObject(); }
    GameObject* RoomVase(const std::string& name) { return world.Find("room/wall a/vasen/vase " + name, true); }
    // Lets go of vase `name` at this local x (on the shelf's height), as a drag leaves it.
    void DropAt(const std::string& name, float x) {
        Vase(name)->transform->localPosition = {x, -1.5f, 0};
        ThingScript* thing = Vase(name)->GetComponent<ThingScript>();
        thing->touchPhase = "ended";
        vases->Update();
        thing->touchPhase = "";
    }
    // The vase that stands on place i, for the vases' own places.
    void DropOnPlace(const std::string& name, int place) { DropAt(name, kPlaceX[place]); }
    // The last swap of an almost solved shelf: "inf" and "11" trade.
    void CompleteTheOrder() { DropOnPlace("11", 3); }
    // A sideways drag of `dx` pixels, as the frame controller reports it.
    void DragSideways(float dx) {
        Nurse::touchPhase = "moved";
        Nurse::touchPosOld = {640, 300};
        Nurse::touchPos = {640 + dx, 300};
        vases->Update();
        Nurse::touchPhase = "none";
    }
    Ref<GameObject> view;
    Ref<VasenController> vases;
};

TEST(VaseOrders, OnlyAnOrderOfTheFiveVasesCounts) {
    struct Case {
        Order order;
        bool isOrder, solved;
    } cases[] = {
        {kSolved, true, true},
        {kStart, true, false},
        {{"-1", "0", "pi", "inf", "11"}, true, false},
        {{"-1", "-1", "pi", "11", "inf"}, false, false},   // a vase twice, one missing
        {{"-1", "0", "pi", "11", "elf"}, false, false},    // a name no vase has
        {{"-1", "0", "pi", "11", ""}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SolvedRules::IsVaseOrder(c.order), c.isOrder) << c.order[3] << c.order[4];
        Progress::vasePositions = c.order;
        EXPECT_EQ(VasenController::CheckVictory(), c.solved) << c.order[3] << c.order[4];
    }
}

TEST_F(VasesTest, TheViewAndTheRoomShowTheSavedOrder) {
    Open({"pi", "inf", "-1", "11", "0"});
    Frames(30);
    for (int place = 0; place < 5; ++place) {
        const std::string& name = Progress::vasePositions[size_t(place)];
        EXPECT_NEAR(Vase(name)->transform->localPosition.x, kPlaceX[place], 1e-3) << name;
        EXPECT_FLOAT_EQ(RoomVase(name)->transform->localPosition.x, kRoomPlaceX[place]) << name;
        EXPECT_FALSE(Flowers(name)->activeSelf()) << name;
    }
    EXPECT_EQ(Thing("room/wall a/vasen")->state, 0) << "the room's shelf speaks of flowers";
}

TEST_F(VasesTest, ADroppedVaseTradesWithTheNearestPlaceOrGlidesBack) {
    struct Case {
        const char* what;
        const char* vase;
        float droppedAtX;
        Order after;
    } cases[] = {
        {"on another vase", "-1", -5.2f, {"-1", "pi", "11", "inf", "0"}},
        {"between two places, nearer the left", "0", -1.5f, {"11", "0", "-1", "inf", "pi"}},
        {"between two places, nearer the right", "0", -1.0f, {"11", "pi", "0", "inf", "-1"}},
        {"on its own place", "pi", -2.3f, kStart},
        {"just 2.5 off the last place", "inf", 7.5f, kStart},
    };
    for (const Case& c : cases) {
        Open();
        Progress::vasePositions = kStart;
        DropAt(c.vase, c.droppedAtX);
        EXPECT_EQ(Progress::vasePositions, c.after) << c.what;
        Frames(40);  // both vases glide to their places
        for (int place = 0; place < 5; ++place) {
            const std::string& name = c.after[size_t(place)];
            EXPECT_NEAR(Vase(name)->transform->localPosition.x, kPlaceX[place], 1e-3) << c.what << " " << name;
            EXPECT_FLOAT_EQ(RoomVase(name)->transform->localPosition.x, kRoomPlaceX[place]) << c.what << " " << name;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(VasesTest, TheFlowersBloomASecondAfterTheLastDropAndEachDropWaitsAnew) {
    Open({"-1", "0", "pi", "inf", "11"});
    CompleteTheOrder();
    ASSERT_TRUE(VasenController::CheckVictory());
    Frames(30);
    DropAt("0", -2.4f);  // within the second: the check waits one more second
    Frames(50);
    EXPECT_FALSE(vases->victory) << "bloomed a second after the completing drop, not after the last";
    Frames(15);
    EXPECT_TRUE(vases->victory);
    for (const char* name : {"-1", "0", "pi", "11", "inf"}) {
        EXPECT_TRUE(Flowers(name)->activeSelf()) << name;
        EXPECT_FALSE(Vase(name)->GetComponent<DragScript>()->enabled()) << name;
        EXPECT_EQ(Vase(name)->GetComponent<ThingScript>()->state, 1) << name;
    }
    EXPECT_TRUE(view->transform->Find("turn sign")->gameObject()->activeSelf());
    // Locked: a drop changes nothing any more.
    DropAt("pi", -5.0f);
    EXPECT_EQ(Progress::vasePositions, kSolved);
}

TEST_F(VasesTest, AWrongOrderOrAHeldVaseBloomsNothing) {
    Open({"-1", "0", "pi", "inf", "11"});
    DropAt("0", -2.4f);  // a drop that leaves the order wrong
    Frames(90);
    EXPECT_FALSE(vases->victory);
    CompleteTheOrder();
    ThingScript* held = Vase("pi")->GetComponent<ThingScript>();
    held->touchPhase = "moved";  // a finger on a vase when the second is up
    Frames(90);
    EXPECT_FALSE(vases->victory);
    held->touchPhase = "";
    Frames(90);
    EXPECT_FALSE(vases->victory) << "only the next drop asks again";
    DropAt("pi", 0.1f);
    Frames(65);
    EXPECT_TRUE(vases->victory);
}

TEST_F(VasesTest, ASolvedShelfOpensInBloomAndItsPictureTurnsByDragOrGyroscope) {
    Open(kSolved);
    ASSERT_TRUE(vases->victory);
    EXPECT_TRUE(Flowers("inf")->activeSelf());
    EXPECT_EQ(Thing("room/wall a/vasen")->state, 1) << "the room's shelf does not speak of its flowers";
    DragSideways(-200);  // to the left: counter-clockwise
    EXPECT_NEAR(vases->PictureAngle(), 20, 1e-3);
    EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "") << "20 degrees do not show the recipe";
    DragSideways(-150);
    EXPECT_NEAR(vases->PictureAngle(), 35, 1e-3);
    EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "komplexe zahlen");
    DragSideways(400);  // to the right: clockwise
    EXPECT_NEAR(vases->PictureAngle(), -5, 1e-3);

    // With a gyroscope the picture keeps level while the device turns under it.
    Input::gyroEnabled = true;
    Input::gyroRotationRate = {0, 0, 2};
    vases->Update();
    EXPECT_NEAR(vases->PictureAngle(), -7, 1e-3);
    // One that reports nothing leaves the picture to the finger.
    Input::gyroRotationRate = {};
    DragSideways(-70);
    EXPECT_NEAR(vases->PictureAngle(), 0, 1e-3);
    Input::gyroEnabled = false;
    Input::gyroRotationRate = {};
}

TEST_F(VasesTest, AnUnsolvedPictureDoesNotTurn) {
    Open();
    DragSideways(-900);
    EXPECT_EQ(vases->PictureAngle(), 0);
    EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "");
}

TEST_F(VasesTest, TheRecipeShowsTurnedAQuarterEitherWay) {
    struct Case {
        float dx, angle;
        bool shows;
    } cases[] = {{-1000, 100, true}, {-1250, 125, false}, {700, -70, true}, {1450, -145, true}, {1550, -155, false}};
    for (const Case& c : cases) {
        Open(kSolved);
        DragSideways(c.dx);
        EXPECT_NEAR(vases->PictureAngle(), c.angle, 1e-3);
        EXPECT_EQ(vases->hasSeenToast, c.shows) << c.angle;
        TearDown();
        SetUp();
    }
}
