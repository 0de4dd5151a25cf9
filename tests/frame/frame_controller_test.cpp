// The frame controller never sticks: a touch read through the finger path, a view
// closed or opened under a held thing, a drag caught by a view or the lock, the
// layers' stack and the back button.
#include "frame_fixture.hpp"

namespace {
const Vector2 kShelf{0.5f, 0.5f};
const Vector2 kBox{0.598f, 0.5f};
}  // namespace

TEST_F(FrameTest, AFingersPhasesFirstMovementAndTapRule) {
    Input::touchSupported = true;
    Load();
    Frames(2);
    const float h = 720;
    Frame({{'d', {0.5f, 0.2f}}});
    EXPECT_EQ(Nurse::touchPhase, "began");
    EXPECT_TRUE(Nurse::beingTap);
    Frame();  // a finger held still is "moved" to the game
    EXPECT_EQ(Nurse::touchPhase, "moved");
    Frame({{'m', {0.5f, 0.225f}}});  // the first movement reports the start
    EXPECT_EQ(Nurse::touchPos, Nurse::touchStart);
    Frame({{'m', {0.5f, 0.245f}}});  // later ones keep the same offset: 0.02 h from the start
    EXPECT_NEAR(Nurse::touchPos.y - Nurse::touchStart.y, 0.02f * h, 1e-3);
    EXPECT_TRUE(Nurse::beingTap);
    Frame({{'m', {0.5f, 0.27f}}});  // 0.045 h = 0.45 scene units: no tap any more
    EXPECT_FALSE(Nurse::beingTap);
    Frame({{'m', {0.5f, 0.225f}}});  // back at the start, still no tap
    EXPECT_FALSE(Nurse::beingTap);
    Frame({{'u', {0.5f, 0.225f}}});
    EXPECT_EQ(Nurse::touchPhase, "ended");
    EXPECT_FALSE(Nurse::beingTap);  // kept for the readers of "ended"
    Frame();
    EXPECT_EQ(Nurse::touchPhase, "none");
    // The next touch starts afresh, without the last one's offset.
    Frame({{'d', {0.3f, 0.2f}}});
    EXPECT_EQ(Nurse::touchPos, (Vector2{0.3f * 1280, 0.2f * h}));
    EXPECT_EQ(Nurse::touchStart, Nurse::touchPos);
}

TEST_F(FrameTest, ACancelledFingerNeverEndsAndTheNextStartsAfresh) {
    Input::touchSupported = true;
    Load();
    Frames(2);
    Frame({{'d', {0.5f, 0.2f}}});
    Frame({{'m', {0.5f, 0.23f}}});
    Frame({{'m', {0.5f, 0.24f}}});  // offset by the first jump
    Input::BeginFrame();
    Input::PointerCancel();
    FrameLoop::RunFrame(1.0f / 60);
    EXPECT_EQ(Nurse::touchPhase, "moved");
    Frame();
    EXPECT_EQ(Nurse::touchPhase, "none");
    Frame({{'d', {0.7f, 0.2f}}});
    EXPECT_EQ(Nurse::touchPhase, "began");
    EXPECT_EQ(Nurse::touchStart, (Vector2{0.7f * 1280, 0.2f * 720}));
}

TEST_F(FrameTest, ASecondFingerTakingOverIsATouchOfItsOwn) {
    Input::touchSupported = true;
    Load();
    Frames(2);
    auto frame = [&](auto feed) {
        Input::BeginFrame();
        feed();
        FrameLoop::RunFrame(1.0f / 60);
    };
    Vector2 first{0.7f * 1280, 0.15f * 720}, second{0.5f * 1280, 0.5f * 720};
    frame([&] { Input::TouchDown(0, first); });
    frame([&] { Input::TouchDown(1, second); });  // on the shelf, while the first holds
    frame([&] { Input::TouchUp(0, first); });
    EXPECT_EQ(Nurse::touchPhase, "ended");
    frame([] {});
    EXPECT_EQ(Nurse::touchPhase, "began");
    EXPECT_EQ(Nurse::touchStart, second);
    EXPECT_EQ(Nurse::beganTouchOnThingScript, Thing("room/wall a/shelf"));
    frame([&] { Input::TouchUp(1, second); });
    Frames(2);
    EXPECT_EQ(nurse->roomAt, 0);  // the jump between the fingers is no swipe
    EXPECT_EQ(Nurse::detailLayer, 1);
}

TEST_F(FrameTest, TheBackKeyWhileAFingerHoldsAThingInAViewOpensNothingOnLift) {
    for (const char* key : {"escape", "AC Back"}) {
        SCOPED_TRACE(key);
        Load();
        Frames(2);
        Tap(kShelf);
        Frames(31);
        ASSERT_EQ(Nurse::detailLayer, 1);
        Frame({{'d', kBox}});
        ThingScript* box = Nurse::beganTouchOnThingScript;
        ASSERT_NE(box, nullptr);
        Input::BeginFrame();
        Input::Key(key, true);
        FrameLoop::RunFrame(1.0f / 60);
        Input::Key(key, false);
        EXPECT_EQ(Nurse::detailLayer, 0);
        Frame();
        EXPECT_EQ(Nurse::beganTouchOnThingScript, nullptr);
        EXPECT_EQ(box->touchPhase, "");  // let go of without a release
        Frame({{'u', kBox}});
        Frames(31);
        EXPECT_EQ(Nurse::detailLayer, 0);
        EXPECT_FALSE(nurse->detail2Group->activeSelf());
        EXPECT_FALSE(nurse->backBtn->activeSelf());
        world.Clear();
        Statics::ResetAll();
    }
}

TEST_F(FrameTest, ADragCaughtByAViewOrTheLockSettlesOnAWall) {
    enum class Catch { View, Lock };
    for (Catch c : {Catch::View, Catch::Lock}) {
        SCOPED_TRACE(c == Catch::View ? "view" : "lock");
        Load();
        Frames(2);
        Frame({{'d', {0.6f, 0.15f}}});
        Frame({{'m', {0.5f, 0.15f}}});
        Frame({{'m', {0.4f, 0.15f}}});
        ASSERT_TRUE(nurse->turningRoom);
        float caughtAt = nurse->room->transform->localEulerAngles().y;
        ASSERT_GT(std::fabs(Mathf::DeltaAngle(caughtAt, 0)), 5);
        if (c == Catch::View) nurse->ShowDetail(Thing("room/wall a/shelf"), 1);
        else Nurse::actionsLocked = true;
        Frame({{'m', {0.2f, 0.15f}}});
        Frame({{'u', {0.1f, 0.15f}}});
        Frames(60);
        EXPECT_FALSE(nurse->turningRoom);
        EXPECT_EQ(nurse->roomAt % 90, 0);
        EXPECT_NEAR(Mathf::DeltaAngle(nurse->room->transform->localEulerAngles().y, float(nurse->roomAt)), 0, 0.01);
        // Once free again, the room turns as before.
        if (c == Catch::View) nurse->HideDetail();
        Nurse::actionsLocked = false;
        Frames(31);
        Tap({0.97f, 0.5f});
        EXPECT_EQ(nurse->roomAt, -90);
        world.Clear();
        Statics::ResetAll();
    }
}

TEST_F(FrameTest, AFirstLayerViewOpenedOverASecondClosesTheSecond) {
    Load();
    Frames(2);
    nurse->ShowDetail(Thing("room/wall a/shelf"), 1, true);
    Frame();
    ThingScript* box = nurse->activeDetail->transform->Find("box")->gameObject()->GetComponent<ThingScript>();
    nurse->ShowDetail(box, 2, true);
    Frame();
    ASSERT_EQ(Nurse::detailLayer, 2);
    nurse->ShowDetail(Thing("room/wall a/lamp"), 1);
    EXPECT_EQ(Nurse::detailLayer, 1);
    EXPECT_FALSE(nurse->detail2Group->activeSelf());
    Frames(30);
    // The lamp's view takes the touches; one back returns to the room.
    Tap({0.061f, 0.896f});
    EXPECT_EQ(Nurse::detailLayer, 0);
    // A later second layer grows its circle again.
    nurse->ShowDetail(Thing("room/wall a/shelf"), 1, true);
    Frame();
    box = nurse->activeDetail->transform->Find("box")->gameObject()->GetComponent<ThingScript>();
    nurse->ShowDetail(box, 2);
    Frame();
    EXPECT_NEAR(nurse->detail2GroupMaskF, 1.0f / 30, 1e-5);
}

TEST_F(FrameTest, AViewThatOpensNothingLeavesNoBackButton) {
    Load();
    Frames(2);
    // An interface thing (layer −1) whose template opens on layer 0: no view.
    GameObject* badge = world.CreateObject("badge");
    auto* ts = badge->AddComponent<ThingScript>();
    ts->ownLayer = -1;
    ts->linksToAsName = "poster";
    nurse->ShowDetail(ts, ts->ownLayer + 1);
    EXPECT_EQ(Nurse::detailLayer, 0);
    EXPECT_FALSE(nurse->backBtn->activeSelf());
    // Over an open view the back button stays: it still closes that view.
    nurse->ShowDetail(Thing("room/wall a/shelf"), 1, true);
    Frame();
    nurse->ShowDetail(ts, 0);
    EXPECT_EQ(Nurse::detailLayer, 1);
    EXPECT_TRUE(nurse->backBtn->activeSelf());
}
