// Opening and closing close-ups: the mask, the button rules and the layers.
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/things/detail_info.hpp"
#include "frame_fixture.hpp"

namespace {
const Vector2 kShelf{0.5f, 0.5f};
}

TEST_F(FrameTest, TheMaskGrowsOverThirtyFramesFromTheTappedThing) {
    Load();
    Frames(2);
    Frame({{'d', kShelf}});
    Frame({{'u', kShelf}});  // the tap opens the view in this frame: 1 of 30
    ASSERT_EQ(Nurse::detailLayer, 1);
    EXPECT_TRUE(Nurse::isAnimatingMask);
    EXPECT_NEAR(nurse->detailGroupMaskF, 1.0f / 30, 1e-5);
    GameObject* mask = nurse->detailGroupMask;
    Frames(28);
    EXPECT_TRUE(Nurse::isAnimatingMask);
    EXPECT_LT(mask->transform->localScale.x, 3.5f);
    Frame();  // 30 of 30
    EXPECT_FALSE(Nurse::isAnimatingMask);
    EXPECT_FLOAT_EQ(mask->transform->localScale.x, 100);
    EXPECT_EQ(nurse->activeDetail->transform->localScale, Vector3::one());
    // Every sprite of the copy draws inside the mask; its "bgc" backdrop covers the screen.
    for (auto* sr : nurse->activeDetail->GetComponentsInChildren<SpriteRenderer>(true))
        EXPECT_EQ(sr->maskInteraction, MaskInteraction::VisibleInsideMask);
    EXPECT_FLOAT_EQ(nurse->activeDetail->transform->Find("bgc")->localScale.x, 100);
    EXPECT_EQ(nurse->activeDetail->layer, 8);
    EXPECT_TRUE(nurse->backBtn->activeSelf());
}

TEST_F(FrameTest, AQuickViewIsOpenAtOnceAndSettlesInTheNextFrame) {
    Load();
    Frames(2);
    nurse->ShowDetail(Thing("room/wall a/shelf"), 1, true);
    EXPECT_FLOAT_EQ(nurse->detailGroupMaskF, 1);
    EXPECT_FLOAT_EQ(nurse->detailGroupMask->transform->localScale.x, 100);
    Frame();
    EXPECT_FALSE(Nurse::isAnimatingMask);
}

TEST_F(FrameTest, ATemplateLoadedByNameIsLoadedAfreshEachTime) {
    Load();
    Frames(2);
    ThingScript* shelf = Thing("room/wall a/shelf");
    nurse->ShowDetail(shelf, 1, true);
    EXPECT_EQ(shelf->linksTo, nullptr);  // not kept
    EXPECT_EQ(nurse->activeDetail->name, "shelf");
    GameObject* first = nurse->activeDetail;
    nurse->ShowDetail(shelf, 1, true);
    EXPECT_NE(nurse->activeDetail, first);
    Frame();
    EXPECT_EQ(world.Find("detail group/shelf", true), nurse->activeDetail);
}

TEST_F(FrameTest, ASceneTemplateWithoutDetailInfoKeepsEverything) {
    Load();
    Frames(2);
    // The lamp links to the scene's "fridge view", a direct child of the group, asleep since start.
    EXPECT_FALSE(world.Find("detail group/fridge view", true)->activeSelf());
    nurse->ShowDetail(Thing("room/wall a/lamp"), 1, true);
    ASSERT_NE(nurse->activeDetail, nullptr);
    EXPECT_TRUE(nurse->activeDetail->activeSelf());
    EXPECT_FALSE(nurse->hidingIPadFrame);
    EXPECT_TRUE(nurse->backBtn->activeSelf());
    EXPECT_EQ(nurse->backBtnSr->color, Color::white());
}

TEST_F(FrameTest, PortraitViewsOnAPhoneTurnTheHintAndTakeTheInkArrow) {
    Load();
    Frames(2);
    nurse->ShowDetail(Thing("room/wall b/poster"), 1, true);
    EXPECT_TRUE(nurse->hidingIPadFrame);
    EXPECT_EQ(nurse->backBtnSr->color, Color::white()) << "drawn, not tinted";
    EXPECT_EQ(nurse->backBtnSr->sprite, nurse->backBtnSpriteUDark);
    EXPECT_NEAR(nurse->hintBtn->transform->localEulerAngles().z, 90, 1e-3);
}

// The portrait view parks the hint button above the cat button; once it closes the
// button must stand at its own place and angle again, not wait for the next view.
TEST_F(FrameTest, ClosingAPortraitViewPutsTheHintButtonBack) {
    struct Case {
        const char* what;
        const char* first;   // the view of layer 1
        const char* second;  // the view opened over it on layer 2, or none
        bool parkedAfterOneBack;
    } cases[] = {{"portrait alone", "room/wall b/poster", nullptr, false},
                 {"portrait over a landscape view", "room/wall a/shelf", "room/wall b/poster", false},
                 {"landscape over a portrait view", "room/wall b/poster", "room/wall a/shelf", true}};
    for (const Case& c : cases) {
        Load();
        Frames(2);
        Vector3 home = nurse->hintBtn->transform->localPosition;
        nurse->ShowDetail(Thing(c.first), 1, true);
        Frame();
        if (c.second) {
            nurse->ShowDetail(Thing(c.second), 2, true);
            Frame();
        }
        nurse->HideDetail();
        Frame();
        Transform* hint = nurse->hintBtn->transform;
        bool parked = std::fabs(hint->localEulerAngles().z - 90) < 1e-3f;
        EXPECT_EQ(parked, c.parkedAfterOneBack) << c.what;
        if (!c.parkedAfterOneBack) {
            EXPECT_NEAR((hint->localPosition - home).magnitude(), 0, 1e-5f) << c.what;
            EXPECT_NEAR(hint->localRotation.w * hint->localRotation.w, 1, 1e-5f) << c.what;
        }
        if (Nurse::detailLayer > 0) nurse->HideDetail();
        EXPECT_NEAR((hint->localPosition - home).magnitude(), 0, 1e-5f) << c.what;
        world.Clear();
        Statics::ResetAll();
    }
}

// A light view has the ink arrow on a tablet as on a phone: one look on every device.
TEST_F(FrameTest, PortraitViewsOnATabletOnlyCloseInTheFrame) {
    Device::screenWidth = 1024;
    Device::screenHeight = 768;
    Load();
    Frames(2);
    nurse->ShowDetail(Thing("room/wall b/poster"), 1, true);
    EXPECT_TRUE(nurse->hidingIPadFrame);
    EXPECT_EQ(nurse->backBtnSr->color, Color::white());
    EXPECT_EQ(nurse->backBtnSr->sprite, nurse->backBtnSpriteDark);
}

TEST_F(FrameTest, BackFromLayerTwoAndGoingBackCompletely) {
    Load();
    Frames(2);
    nurse->ShowDetail(Thing("room/wall a/shelf"), 1, true);
    Frame();
    ThingScript* box = nurse->activeDetail->transform->Find("box")->gameObject()->GetComponent<ThingScript>();
    nurse->ShowDetail(box, 2, true);
    Frame();
    ASSERT_EQ(Nurse::detailLayer, 2);
    nurse->HideDetail();  // the box view goes back completely
    EXPECT_EQ(Nurse::detailLayer, 0);
    EXPECT_FALSE(nurse->backBtn->activeSelf());
    Frames(31);
    EXPECT_FALSE(nurse->detailGroup->activeSelf());
    EXPECT_FALSE(nurse->detail2Group->activeSelf());
}

TEST_F(FrameTest, AGatedThingOpensNothing) {
    Load();
    Frames(2);
    ThingScript* shelf = Thing("room/wall a/shelf");
    ThingScript* lamp = Thing("room/wall a/lamp");
    shelf->dependsOnState = lamp;  // the lamp is in state 0
    Log::StartCapture();
    nurse->ShowDetail(shelf, 1);
    EXPECT_EQ(Nurse::detailLayer, 0);
    EXPECT_TRUE(Log::Has(Log::Level::Debug, "FRAME", "depending on another state!"));
    Frame();
    EXPECT_FALSE(shelf->isTouchable);  // and it is not touchable while the other is 0
}

TEST_F(FrameTest, WhileAViewIsOpenTheRoomNeitherTurnsNorShowsArrows) {
    Load();
    Frames(2);
    nurse->ShowDetail(Thing("room/wall a/shelf"), 1, true);
    Frame();
    Frame({{'d', {0.96f, 0.5f}}});
    EXPECT_FALSE(nurse->uiRightRotate->activeSelf());
    Frame({{'m', {0.5f, 0.5f}}});
    Frame({{'m', {0.1f, 0.5f}}});
    Frame({{'u', {0.1f, 0.5f}}});
    EXPECT_EQ(nurse->roomAt, 0);
    EXPECT_FALSE(nurse->turningRoom);
}

TEST_F(FrameTest, AQuickOpeningWithoutAViewLeavesTheNextOpeningItsCircle) {
    Load();
    Frames(2);
    ThingScript* nothing = Thing("room/wall a/darkness");  // links to no view
    nurse->ShowDetail(nothing, 1, true);
    EXPECT_EQ(Nurse::detailLayer, 0);
    EXPECT_FLOAT_EQ(nurse->detailGroupMaskF, 0);
    Frame({{'d', kShelf}});
    Frame({{'u', kShelf}});
    EXPECT_TRUE(Nurse::isAnimatingMask);
    EXPECT_NEAR(nurse->detailGroupMaskF, 1.0f / 30, 1e-5);
}

// A close-up template that turns out broken during play opens nothing; the tap
// is logged and the game goes on, and the next thing still opens.
TEST_F(FrameTest, ABrokenCloseUpTemplateOpensNothingAndPlayGoesOn) {
    Load();
    Frames(2);
    ThingScript* shelf = Thing("room/wall a/shelf");
    shelf->linksToAsName = "broken";
    Log::StartCapture();
    Tap(kShelf);
    EXPECT_EQ(Nurse::detailLayer, 0);
    EXPECT_EQ(nurse->activeDetail, nullptr);
    EXPECT_TRUE(Log::Has(Log::Level::Error, "FRAME", "Details/broken.json: at /children/0/name: expected a text"));
    EXPECT_EQ(world.Find("broken", true), nullptr);  // nothing of the half-built template stays
    Frames(5);
    shelf->linksToAsName = "shelf";
    Tap(kShelf);
    EXPECT_EQ(Nurse::detailLayer, 1);
    ASSERT_NE(nurse->activeDetail, nullptr);
    EXPECT_EQ(nurse->activeDetail->name, "shelf");
}
