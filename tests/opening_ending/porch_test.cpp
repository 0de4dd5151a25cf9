// The intro's porch: the door waits for the bell, the box's flaps wait for the
// phone to be answered and open together, the fog thickens with them, and once the
// box is wide open the player is drawn in with every action locked until the fog
// is gone.
#include "tests/support/story_stand_in.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/partners/story_partner.hpp"
#include "../frame/drag_fixture.hpp"
#include "opening_ending/fog_controller.hpp"
#include "opening_ending/porch_script.hpp"
#include "opening_ending/start_script.hpp"


class PorchTest : public DragTest {
protected:
    void SetUp() override {
        DragTest::SetUp();
        auto roots = Resources::Roots();
        roots.insert(roots.begin(), std::string(PIMZEL_TEST_DIR) + "/fixtures/porch");
        Resources::SetRoots(roots);
    }
    void OpenPorch(const std::string& phase) {
        Load("porch/room.json");
        story = world.CreateObject("story")->AddComponent<StoryStandIn>();
        Frames(2);
        nurse->ShowDetail(Thing("room/wall a/box"), 1, true);
        Frame();
        StoryPartner::phase = phase;  // after the box's own (empty) phase
        Frame();
        view = nurse->activeDetail;
        if (!view)
            for (const Log::Line& line : Log::Captured())
                if (line.level >= Log::Level::Warning) ADD_FAILURE() << line.subsystem << ": " << line.message;
        ASSERT_NE(view, nullptr);
        door = Of<AufklappScript>("innen/door");
        left = Of<AufklappScript>("top left aufklapp");
        right = Of<AufklappScript>("top right aufklapp");
        porch = view->GetComponent<PorchScript>();
        fog = Of<FogController>("fog");
        ASSERT_TRUE(door && left && right && porch && fog);
    }
    // The game's own box (its flaps as the player meets them), in its close-up.
    void OpenTheGamesBox(const std::string& phase) {
        Load("porch/room.json");
        story = world.CreateObject("story")->AddComponent<StoryStandIn>();
        Frames(2);
        ThingScript* box = Thing("room/wall a/box");
        box->linksToAsName = "karton";
        nurse->ShowDetail(box, 1, true);
        Frame();
        StoryPartner::phase = phase;
        Frame();
        view = nurse->activeDetail;
        ASSERT_NE(view, nullptr);
        left = Of<AufklappScript>("dolly/box/top left aufklapp");
        right = Of<AufklappScript>("dolly/box/top right aufklapp");
        porch = view->GetComponent<PorchScript>();
        ASSERT_TRUE(left && right && porch);
    }
    // Holds the flap, puts it at `angle` as if dragged there.
    void HoldAt(AufklappScript* flap, float angle) {
        Vector2 p = At(flap->gameObject());
        Frame({{'d', p}});
        flap->releaseAngle = angle;
        Frame({{'m', p}});
    }
    Ref<StoryStandIn> story;
    Ref<AufklappScript> door, left, right;
    Ref<PorchScript> porch;
    Ref<FogController> fog;
};

TEST_F(PorchTest, TheDoorIsLockedExactlyWhileWaitingForTheBell) {
    // The empty phase is there to show that the lock belongs to the waiting alone and is not
    // simply lifted by the bell.
    struct Case {
        const char* phase;
        bool locked;
    } cases[] = {{"waitForDingDong", true}, {"hasDingDonged", false}, {"", false}};
    for (const Case& c : cases) {
        OpenPorch(c.phase);
        Frame();
        EXPECT_EQ(door->isLocked, c.locked) << c.phase;
        if (c.locked) {
            Vector2 p = At(door->gameObject());
            // Pulled both ways, so the door cannot pass just because one direction was the wrong
            // one for opening it.
            Drag(p, {-0.03f, 0.01f}, 5);
            Drag(p, {0.03f, -0.01f}, 5);
            Release(p);
            EXPECT_FLOAT_EQ(door->actualAngle, 0) << "a locked door does not move";
        } else {
            HoldAt(door, -120);
            // The door eases towards the held angle; these frames let it arrive before the exact
            // comparison.
            Frames(12);
            EXPECT_FLOAT_EQ(door->actualAngle, -120) << c.phase;
            Release(At(door->gameObject()));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PorchTest, BeforeTheBellATapOnTheDoorOpensNothingAfterItTheOpenDoorLeadsThrough) {
    OpenPorch("waitForDingDong");
    Vector2 p = At(door->gameObject()) + Vector2{0.02f, 0};
    Tap(p);
    Frames(3);
    // Still the porch's own layer: going through the door would make it 2.
    EXPECT_EQ(Nurse::detailLayer, 1);
    EXPECT_EQ(StoryPartner::phase, "waitForDingDong") << "the shut door starts nothing";

    StoryPartner::phase = "hasDingDonged";
    Frame();
    // Without slowness the door takes the angle at once, so the test need not wait for it to
    // swing.
    door->slowness = 0;
    door->SetActualAngle(-180);
    Frames(3);
    EXPECT_EQ(Nurse::detailLayer, 2) << "swung wide open, the door takes the player through";
    ASSERT_NE(nurse->activeDetail2, nullptr);
    EXPECT_EQ(nurse->activeDetail2->name, "box");
    EXPECT_EQ(StoryPartner::phase, "boxBig");
}

TEST_F(PorchTest, TheHandleDipsWhileTheDoorIsDragged) {
    OpenPorch("hasDingDonged");
    Transform* handle = Part("innen/door/handle")->transform;
    Vector2 p = At(door->gameObject());
    // Many tiny moves keep the door held long enough for the handle to ease down to -30. The angle
    // may read back as 330, hence the comparison by difference.
    Drag(p, {-0.01f, 0}, 30);
    EXPECT_NEAR(Mathf::DeltaAngle(handle->localEulerAngles().z, -30), 0, 0.1f);
    Release(p);
    Frames(40);
    EXPECT_NEAR(Mathf::DeltaAngle(handle->localEulerAngles().z, 0), 0, 0.1f);
}

TEST_F(PorchTest, TheFlapsAreLockedDuringBoxBigAndOpenTogetherAfter) {
    OpenPorch("boxBig");
    Frame();
    EXPECT_TRUE(left->isLocked);
    EXPECT_TRUE(right->isLocked);
    StoryPartner::phase = "boxBigHello";
    Frame();
    EXPECT_FALSE(left->isLocked);
    // Only the left flap is held. The right one follows it with a lag, so it gets a tolerance of 5
    // where the left must match exactly.
    HoldAt(left, -40);
    Frames(12);
    EXPECT_FLOAT_EQ(left->actualAngle, -40);
    EXPECT_NEAR(right->actualAngle, -40, 5) << "the right flap follows the left one";
}

// Whichever way a player pulls at a flap of the game's box, up, aslant, outwards or
// towards themselves, the box opens; so does a tap, once the phone has been answered.
TEST_F(PorchTest, TheBoxOpensWithAnyPullOnAFlapAndWithATap) {
    struct Case {
        const char* what;
        bool leftFlap;
        Vector2 step;  // a frame's move, in screen fractions
        int moves;     // 0: a tap
    } cases[] = {
        {"straight up", true, {0, 0.02f}, 12},
        {"up and outwards", true, {-0.014f, 0.014f}, 12},
        {"up and inwards", false, {-0.014f, 0.014f}, 12},
        {"sideways outwards", false, {0.02f, 0}, 12},
        {"down towards the player", true, {0, -0.02f}, 12},
        {"a tap", true, {0, 0}, 0},
        {"a tap", false, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.leftFlap ? " on the left flap" : " on the right flap"));
        OpenTheGamesBox("boxBigHello");
        Vector2 at = At((c.leftFlap ? left : right)->gameObject());
        if (c.moves == 0) {
            Tap(at);
        } else {
            Drag(at, c.step, c.moves);
            Release(at + c.step * float(c.moves));
        }
        Frames(40);
        EXPECT_TRUE(porch->openedBox);
        TearDown();  // drawn in, every action is locked: the next pull starts afresh
        SetUp();
    }
    // While the phone still rings, neither a pull nor a tap opens anything.
    OpenTheGamesBox("boxBig");
    Tap(At(left->gameObject()));
    Drag(At(right->gameObject()), {0, 0.02f}, 12);
    Release(At(right->gameObject()) + Vector2{0, 0.24f});
    Frames(40);
    EXPECT_FALSE(porch->openedBox);
    EXPECT_EQ(left->actualAngle, 0);
}

// Mirel begs to have the box opened; a player opening it hears no more of that. A
// flap only grabbed (still shut) leaves her pleading.
TEST_F(PorchTest, OpeningTheBoxEndsMirelsPleas) {
    OpenPorch("boxBigPhone2");
    HoldAt(left, -3);
    Frames(3);
    EXPECT_EQ(StoryPartner::phase, "boxBigPhone2") << "grabbed, not opened";
    HoldAt(left, -60);
    Frames(3);
    EXPECT_EQ(StoryPartner::phase, "") << "opening the box ends the pleas";
    EXPECT_TRUE(Log::Has(Log::Level::Info, "PORCH", "the box is opening: no more pleas"));
}

TEST_F(PorchTest, HalfOpenBoxMeansHalfTheFog) {
    OpenPorch("boxBigHello");
    left->slowness = right->slowness = 0;
    // Full opening is at -170, so -85 is 85 / 170 = 0.5 of the way, and the fog's alpha has to be
    // 0.5 too. Both flaps are set, with slowness off, so that one frame is enough.
    left->SetActualAngle(-85);
    right->SetActualAngle(-85);
    Frame();
    EXPECT_NEAR(fog->alpha(), 0.5f, 1e-4);
    EXPECT_NEAR(fog->fuckingMaskSize, 0.475f, 1e-4);
}

TEST_F(PorchTest, NoDrawingInWhileAFlapIsHeldThenActionsLockUntilFogAway) {
    OpenPorch("boxBigHello");
    HoldAt(left, -170);  // the right one follows to full opening
    Frame({{'m', At(left->gameObject())}});
    Frames(1);
    // The box is already wide open here; only the hand on the flap holds the rest back.
    EXPECT_FALSE(porch->openedBox) << "still held";
    Release(At(left->gameObject()));
    Frames(30);
    ASSERT_TRUE(Log::Has(Log::Level::Info, "PORCH", "sucked in"));
    EXPECT_TRUE(Nurse::actionsLocked);
    // Copied without the empty names, so that the comparison covers just the phases asked for by
    // name, with their order and the repeat.
    std::vector<std::string> named;  // the empty ones are the closing views clearing the phase
    for (const std::string& c : story->changes)
        if (!c.empty()) named.push_back(c);
    EXPECT_EQ(named, (std::vector<std::string>{"dontShowCat", "dontShowCat", "welcomeCat"}));
    EXPECT_EQ(StoryPartner::phase, "welcomeCat");
    // All views have closed: the player is back in the room, where the shelf can be tapped.
    EXPECT_EQ(Nurse::detailLayer, 0);

    // A tap on the shelf while locked opens nothing, neither now nor once the lock is gone.
    Vector2 shelf = At(world.Find("room/wall a/box", true));
    Tap(shelf);
    Frames(3);
    EXPECT_EQ(Nurse::detailLayer, 0);
    Nurse::actionsLocked = false;  // what the story's "Fog Away" does
    Frames(3);
    EXPECT_EQ(Nurse::detailLayer, 0) << "a tap made during the lock is not delivered later";
    // The same point as before, which shows that the lock and not a missed target kept the box
    // shut.
    Tap(shelf);
    Frames(3);
    EXPECT_EQ(Nurse::detailLayer, 1) << "the same tap, unlocked, opens the box";
}

// Builds the fog by hand in the room, with no porch view to drive it. Its piece and background are
// assigned before Awake is called.
TEST_F(PorchTest, LeftToItselfTheFogDarknessFadesAndCleaningClearsIt) {
    Load("porch/room.json");
    GameObject* o = world.CreateObject("fog");
    GameObject* piece = world.CreateObject("low");
    piece->transform->SetParent(o->transform);
    piece->AddComponent<SpriteRenderer>();
    FogController* f = o->AddComponent<FogController>();
    f->fog = {piece};
    f->bgSr = o->AddComponent<SpriteRenderer>();
    f->Awake();
    Frame();
    // Both values start just above zero so that two frames of cleaning finish them. Larger ones
    // would need more frames before the cleaning ends and the sprites are hidden.
    f->alphaValue = 0.0015f;
    f->darkness = 0.003f;
    f->GoAway();
    Frames(2);
    EXPECT_FLOAT_EQ(f->darkness, 0);
    EXPECT_FALSE(f->isCleaning);
    EXPECT_TRUE(Log::Has(Log::Level::Info, "FOG", "cleaning done"));
    EXPECT_FALSE(f->bgSr->enabled()) << "no fog left: its sprites are hidden";
    // Cast to the partner type first, so that both sides of the comparison are the same kind of
    // pointer.
    EXPECT_EQ(Partners::Get<FogPartner>(), static_cast<FogPartner*>(f));
}
