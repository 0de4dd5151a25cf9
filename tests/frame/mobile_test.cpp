// The mobile close-up (turning, lagging tiers, depth sorting, culling, foods) and the swing of
// the room's mobile, in a small world with a camera at the origin looking along +z.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/frame_loop.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/time.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/mobile/mobile_controller.hpp"
#include "frame/mobile/mobile_detail_controller.hpp"
#include "frame/mobile/room_mobile_turn.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"

namespace {

// The view stands at z 10, which is the centre the depth tests measure from. main, rod, arm, spot
// and tag form one chain, so a turn passes down four tiers. The sorting lists go together by
// index: a belongs with a1, a2 and a3, while p takes the pair a and b, and q the pair c and d. c1
// and c3 start at 7, unlike c's 50, so that an unwanted copy would show. t1 and the apple's tag
// start inactive and the foods active, the reverse of what creation must leave.
const char* kView = R"({ "name": "t", "objects": [
  { "name": "cam", "components": [ { "type": "Camera" } ] },
  { "name": "view", "pos": [0, 0, 10], "components": [ { "type": "MobileDetailController",
      "appleTag": "main/rod/arm/spot/tag", "apple": "main/rod/arm/spot/food",
      "donauwelleTag": "tags/t1", "donauwelle": "foods/f1", "donutTag": "tags/t2", "donut": "foods/f2",
      "toastTag": "tags/t3", "toast": "foods/f3", "main": "main",
      "sortTheseInZ": ["s/a", "s/b", "s/c", "s/d"], "theseMFsAreTheSameZ": ["s/a1", "s/b1", "s/c1", "s/d1"],
      "theseAlso": ["s/a2", "s/b2", "s/c2", "s/d2"], "theseMFsAreOneOverZ": ["s/a3", "s/b3", "s/c3", "s/d3"],
      "theseMFsAreTwoOverZ": ["s/p", "s/q"], "culls": ["s/face"] } ],
    "children": [
      { "name": "main", "children": [
        { "name": "rod", "pos": [0, -1, 0], "children": [
          { "name": "arm", "pos": [-2, -1, 0], "children": [
            { "name": "spot", "pos": [-1, -1, 0], "children": [
              { "name": "tag", "pos": [0, -1, 0], "active": false, "components": [
                { "type": "BoxCollider2D" }, { "type": "ThingScript" } ] },
              { "name": "food", "pos": [0, -1, 0] } ] } ] },
          { "name": "logo", "pos": [0, -0.5, 0], "rot": [20, 30, 0] } ] } ] },
      { "name": "tags", "children": [ { "name": "t1", "active": false }, { "name": "t2" }, { "name": "t3" } ] },
      { "name": "foods", "children": [ { "name": "f1" }, { "name": "f2" }, { "name": "f3" } ] },
      { "name": "s", "children": [
        { "name": "a", "components": [ { "type": "SpriteRenderer", "sortingOrder": 10 } ] },
        { "name": "b", "components": [ { "type": "SpriteRenderer", "sortingOrder": 20 } ] },
        { "name": "c", "components": [ { "type": "SpriteRenderer", "sortingOrder": 50 } ] },
        { "name": "d", "components": [ { "type": "SpriteRenderer", "sortingOrder": 30 } ] },
        { "name": "a1", "components": [ { "type": "SpriteRenderer" } ] }, { "name": "a2", "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "a3", "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "b1", "components": [ { "type": "SpriteRenderer" } ] }, { "name": "b2", "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "b3", "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "c1", "components": [ { "type": "SpriteRenderer", "sortingOrder": 7 } ] }, { "name": "c2", "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "c3", "components": [ { "type": "SpriteRenderer", "sortingOrder": 7 } ] },
        { "name": "d1", "components": [ { "type": "SpriteRenderer" } ] }, { "name": "d2", "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "d3", "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "p", "components": [ { "type": "SpriteRenderer" } ] }, { "name": "q", "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "face", "components": [ { "type": "SpriteRenderer" } ] } ] } ] } ] })";

// Builds the view from text, without a Nurse object or a pointer. The tests write the touch
// statics and the progress flags themselves, then run frames to see what the controller makes of
// them.
class MobileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
    }
    void TearDown() override { world.Clear(); }
    // The cat flag has to be set before the scene is loaded, because the controller reads it at
    // creation to place main.
    void Load(bool catAlwaysThere = true) {
        Nurse::catAlwaysThere = catAlwaysThere;
        SceneLoader::LoadSceneText(kView, "mobile view");
        mobile = world.FindObjectOfType<MobileDetailController>(true);
        ASSERT_NE(mobile, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    }
    // Looks below the view, inactive nodes included. The path must exist, since the result is used
    // without a null check.
    Transform* T(const std::string& path) { return world.Find("view/" + path, true)->transform; }
    SpriteRenderer* Sr(const std::string& name) { return world.Find("view/s/" + name, true)->GetComponent<SpriteRenderer>(); }
    static void HangAll(bool hang) {
        Progress::appleHangs = Progress::donauwelleHangs = Progress::donutHangs = Progress::toastHangs = hang;
    }
    // Sets a horizontal step of dx pixels, read as touchPos minus touchPosOld, with the phase
    // already "moved". The values stay in the statics afterwards, so the tests run a single frame
    // per swipe.
    static void Swipe(float dx) {
        Nurse::touchPhase = "moved";
        Nurse::touchPosOld = {100, 100};
        Nurse::touchPos = {100 + dx, 100};
    }

    World world;
    Ref<MobileDetailController> mobile;
};

// No frame runs between Load and the checks, so creation alone must have done this work. Without
// the cat, main moves 2.7 units to the right.
TEST_F(MobileTest, AtCreationTagsShowFoodsHideAndTheCentreMakesRoomWithoutTheCat) {
    for (bool catThere : {true, false}) {
        world.Clear();
        Load(catThere);
        EXPECT_TRUE(world.Find("view/tags/t1", true)->activeSelf());
        EXPECT_TRUE(world.Find("view/main/rod/arm/spot/tag", true)->activeSelf());
        EXPECT_FALSE(world.Find("view/foods/f1", true)->activeSelf());
        EXPECT_FALSE(world.Find("view/main/rod/arm/spot/food", true)->activeSelf());
        EXPECT_NEAR(T("main")->position().x, catThere ? 0 : 2.7f, 1e-4) << catThere;
        // The inactive tag's thing is collected too.
        EXPECT_EQ(mobile->ownThingScripts.size(), 1u);
    }
}

// The flag is set after Load, so the swap has to come from the frame update. t3 and f3 belong to a
// food whose flag is clear and show that the others are left as they were.
TEST_F(MobileTest, EachFoodWhoseFlagIsSetReplacesItsTag) {
    Load();
    Progress::donutHangs = true;
    Frames(1);
    EXPECT_FALSE(world.Find("view/tags/t2", true)->activeSelf());
    EXPECT_TRUE(world.Find("view/foods/f2", true)->activeSelf());
    EXPECT_TRUE(world.Find("view/tags/t3", true)->activeSelf());
    EXPECT_FALSE(world.Find("view/foods/f3", true)->activeSelf());
}

TEST_F(MobileTest, AReleasedMobileSettlesBackUnlessAllFourFoodsHang) {
    Load();
    for (int hanging = 0; hanging <= 4; ++hanging) {
        HangAll(false);
        bool* flags[] = {&Progress::appleHangs, &Progress::donauwelleHangs, &Progress::donutHangs, &Progress::toastHangs};
        // Sets the first flags of the list, so the loop passes through none, one, two, three and
        // all four foods hanging.
        for (int i = 0; i < hanging; ++i) *flags[i] = true;
        mobile->turnF = 40;
        // The node starts level with its target, so what is measured is the way back and not a
        // first catching up.
        T("main")->SetLocalEulerAngles({0, 40, 0});
        // With the 0.95 decay per frame, 40 shrinks to about 0.00001 in 300 frames, well inside
        // the tolerance. With all four foods the target instead runs from 40 down to 40 − 60 =
        // −20.
        Frames(300);
        if (hanging < 4) {
            EXPECT_NEAR(mobile->turnF, 0, 1e-3) << hanging;
            EXPECT_NEAR(Mathf::DeltaAngle(T("main")->localEulerAngles().y, 0), 0, 0.01f) << hanging;
        } else {
            // It keeps turning on by itself: 0.2 degrees of target per frame, no decay.
            EXPECT_NEAR(mobile->turnF, 40 - 0.2f * 300, 1e-2);
            float before = mobile->turnF;
            Frames(1);
            EXPECT_NEAR(mobile->turnF, before - 0.2f, 1e-4);
        }
    }
}

// Ten pixels to the right take 1 degree off turnF, a tenth of a degree per pixel, and the decay of
// the same frame leaves −0.95. The decay applies because not all four foods hang. In the third row
// the touch itself still says "moved", yet a tag that reports "ended" no longer turns the mobile.
TEST_F(MobileTest, ASwipeOverEmptySpaceOrOneOfItsThingsTurnsIt) {
    Load();
    struct Case {
        const char* what;
        bool touchingEmpty;
        const char* thingPhase;
        float expected;  // turnF after one frame of a 10 pixel swipe to the right (with the decay)
    } cases[] = {
        {"over empty space", true, "", -1 * 0.95f},
        {"on a tag", false, "moved", -1 * 0.95f},
        {"on a tag, let go", false, "ended", 0},
        {"elsewhere", false, "", 0},
    };
    ThingScript* tag = mobile->ownThingScripts.at(0);
    for (const Case& c : cases) {
        // Reset for each row, or the turn left by the row before would be added in.
        mobile->turnF = 0;
        Swipe(10);
        Nurse::touchingEmpty = c.touchingEmpty;
        tag->touchPhase = c.thingPhase;
        Frames(1);
        EXPECT_NEAR(mobile->turnF, c.expected, 1e-4) << c.what;
    }
    // A touch that has not moved yet does not swipe.
    mobile->turnF = 0;
    Swipe(10);
    // The ten pixel step and the empty space stay as in the first row, so the phase alone stops
    // the swipe.
    Nurse::touchPhase = "began";
    Nurse::touchingEmpty = true;
    Frames(1);
    EXPECT_EQ(mobile->turnF, 0);
}

// With all four foods hanging there is no decay, just the 0.2 degrees taken off: 100.2 becomes
// 100. Within the same frame main goes a tenth of the way from 0 to 100, the rod a tenth of the
// way to main's 10, the arm a tenth of the way to the rod's 1, and so on down.
TEST_F(MobileTest, EachTierTrailsTheOneAboveByATenthAndHangsUpright) {
    Load();
    HangAll(true);
    mobile->turnF = 100.2f;  // 100 after this frame's own turn
    Frames(1);
    // These are world angles. Read locally, the rod would show 1 − 10 = −9, because main's turn
    // carries it along.
    float mainY = T("main")->eulerAngles().y;
    EXPECT_NEAR(mainY, 10, 1e-3);
    float rodY = T("main/rod")->eulerAngles().y;
    EXPECT_NEAR(rodY, 1, 1e-3);
    EXPECT_NEAR(T("main/rod/arm")->eulerAngles().y, 0.1f, 1e-3);
    EXPECT_NEAR(T("main/rod/arm/spot")->eulerAngles().y, 0.01f, 1e-3);
    EXPECT_NEAR(T("main/rod/arm/spot/tag")->eulerAngles().y, 0.001f, 1e-3);
    // The logo keeps its own turn on the rod, and its tilt.
    Vector3 logo = T("main/rod/logo")->localEulerAngles();
    EXPECT_NEAR(logo.x, 20, 1e-3);
    EXPECT_NEAR(logo.y, 30, 1e-3);
    // A tilted node is set upright as it is turned.
    T("main/rod/arm")->SetLocalEulerAngles({15, 0, 0});
    Frames(1);
    EXPECT_NEAR(Mathf::DeltaAngle(0, T("main/rod/arm")->localEulerAngles().x), 0, 1e-3);
}

// x 100, z 30 reads back from the quaternion as 80, 180, 210: a node turned and set
// upright from those numbers would hang upside down and half turned, dragging the tier
// below with it. From its kept angles it keeps its swing and its place in the turn.
TEST_F(MobileTest, ANodeTiltedPastTheVerticalHangsUprightKeepingItsSwing) {
    Load();
    HangAll(true);
    mobile->turnF = 100.2f;  // 100 after this frame's own turn
    Transform* arm = T("main/rod/arm");
    arm->SetLocalEulerAngles({100, 0, 30});
    Frames(1);
    Vector3 e = arm->localEulerAngles();
    // The tilt in x is taken out while the swing in z stays at 30.
    EXPECT_NEAR(Mathf::DeltaAngle(e.x, 0), 0, 1e-3);
    EXPECT_NEAR(Mathf::DeltaAngle(e.z, 30), 0, 1e-3);
    // The kept angles and the quaternion must describe the same rotation; otherwise what is drawn
    // and what the next frame starts from would drift apart.
    EXPECT_EQ(arm->localRotation, Quaternion::Euler(e));
    EXPECT_GT(arm->up().y, 0.8f);  // cos 30: hanging, not upside down
    // It trails the rod by a tenth as an upright node would, and the tier below still
    // faces the way it did instead of being dragged half around.
    EXPECT_NEAR(arm->eulerAngles().y, 0.1f, 1e-3);
    EXPECT_NEAR(arm->eulerAngles().z, 30, 1e-3);
    // A forward z above 0.999 means the spot faces within about 2.6 degrees of straight ahead.
    EXPECT_GT(T("main/rod/arm/spot")->forward().z, 0.999f);
    EXPECT_GT(T("main/rod/arm/spot")->up().y, 0.8f);
}

// Nearer than z 10 counts as in front and adds 100 to an order such as a's 10 or b's 20; exactly
// 10 does not count. c's 50 is the same on both sides. The first and second partners copy the new
// order, and the third gets one more.
TEST_F(MobileTest, SpritesSwapTheirOrderAsTheyPassTheCentre) {
    Load();
    // a (10) and b (20) swing in front, c (50) too, d (30) stays level.
    T("s/a")->SetPosition({0, 0, 9});
    T("s/b")->SetPosition({0, 0, 9.5f});
    T("s/c")->SetPosition({0, 0, 8});
    T("s/d")->SetPosition({0, 0, 10});
    Frames(1);
    EXPECT_EQ(Sr("a")->sortingOrder, 110);
    EXPECT_EQ(Sr("a1")->sortingOrder, 110);
    EXPECT_EQ(Sr("a2")->sortingOrder, 110);
    EXPECT_EQ(Sr("a3")->sortingOrder, 111);
    EXPECT_EQ(Sr("b")->sortingOrder, 120);
    EXPECT_EQ(Sr("c")->sortingOrder, 50);
    EXPECT_EQ(Sr("c1")->sortingOrder, 7);  // unchanged order: its partners keep theirs
    EXPECT_EQ(Sr("c3")->sortingOrder, 7);
    EXPECT_EQ(Sr("d")->sortingOrder, 30);
    EXPECT_EQ(Sr("p")->sortingOrder, 122);  // max(110, 120) + 2
    EXPECT_EQ(Sr("q")->sortingOrder, 52);   // max(50, 30) + 2
    // Staying in front keeps the order; swinging behind brings it back.
    Frames(1);
    // The 100 is added on the crossing and not once per frame: a second frame in front must leave
    // 110, not 210.
    EXPECT_EQ(Sr("a")->sortingOrder, 110);
    T("s/a")->SetPosition({0, 0, 11});
    T("s/c")->SetPosition({0, 0, 11});
    Frames(1);
    // Coming back takes the 100 off again, 110 to 10, and the partner follows to 11.
    EXPECT_EQ(Sr("a")->sortingOrder, 10);
    EXPECT_EQ(Sr("a3")->sortingOrder, 11);
    EXPECT_EQ(Sr("c")->sortingOrder, 50);
}

// The sprite stands straight ahead of the camera and outside main's chain, so its own turn alone
// decides. The rule is less than a quarter turn either way: 300 is 60 degrees the other way and
// shows, 250 is 110 degrees away and is hidden.
TEST_F(MobileTest, SpritesShowOnlyWhileTheirFrontFacesTheCamera) {
    Load();
    struct Case {
        float turn;
        bool shown;
    } cases[] = {{0, true}, {60, true}, {120, false}, {180, false}, {250, false}, {300, true}};
    for (const Case& c : cases) {
        T("s/face")->SetEulerAngles({0, c.turn, 0});
        Frames(1);
        EXPECT_EQ(Sr("face")->enabled(), c.shown) << c.turn;
    }
}

// A chain of seven nodes, from top, which is tier 0 and carries the controller, down to 6. The 30
// degree turn and the half scale on top, and the 7 degrees on tier 6, are there to show what the
// swing leaves untouched.
class SwingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        SceneLoader::LoadSceneText(R"({ "name": "t", "objects": [
          { "name": "top", "rot": [0, 30, 0], "scale": [0.5, 0.5, 0.5],
            "components": [ { "type": "MobileController", "speed": 0.1, "amp": 4, "step": 0.5 } ],
            "children": [ { "name": "1", "children": [ { "name": "2", "children": [ { "name": "3", "children": [
              { "name": "4", "children": [ { "name": "5", "children": [ { "name": "6", "rot": [0, 0, 7] } ] } ] } ] } ] } ] } ] } ] })",
                                   "swing");
        swing = world.FindObjectOfType<MobileController>();
    }
    void TearDown() override { world.Clear(); }
    World world;
    Ref<MobileController> swing;
};

TEST_F(SwingTest, EachTierLagsByAStepAndSwingsWider) {
    FrameLoop::RunFrame(1.0f / 60.0f);
    // Read after the frame has run, so that it is the count the controller swung with.
    int n = Time::frameCount;
    // Tiers 0 and 1 swing equally wide, then each adds a half: with amp 4, tier 5 reaches 4 · 3 =
    // 12 degrees.
    const float widen[] = {1, 1, 1.5f, 2, 2.5f, 3};
    std::string path = "top";
    for (int tier = 0; tier <= 5; ++tier) {
        if (tier > 0) path += "/" + std::to_string(tier);
        // A step of 0.5 at a speed of 0.1 per frame puts each tier five frames behind the one
        // above.
        float expected = std::sin(0.1f * n - tier * 0.5f) * 4 * widen[tier];
        float z = world.Find(path, true)->transform->localEulerAngles().z;
        // Compared as a difference of angles, so −4 and 356 count as the same.
        EXPECT_NEAR(Mathf::DeltaAngle(expected, z), 0, 1e-3) << path;
    }
    // The other axes are kept, and tier 6 is left alone.
    EXPECT_NEAR(world.Find("top", true)->transform->localEulerAngles().y, 30, 1e-3);
    EXPECT_NEAR(world.Find("top/1/2/3/4/5/6", true)->transform->localEulerAngles().z, 7, 1e-3);
}

TEST_F(SwingTest, ATierTiltedPastTheVerticalSwingsFromItsOwnAngles) {
    // The same rotation as 80, 180, 210; swung from those numbers it would turn over.
    Transform* t = world.Find("top/1/2", true)->transform;
    t->SetLocalEulerAngles({100, 0, 30});
    FrameLoop::RunFrame(1.0f / 60.0f);
    // The expected angle comes from the controller's own formula, for tier 2 at the frame just
    // run. It replaces the 30 set above and is not added to it, while x keeps its 100.
    float swung = swing->SwingAngle(2, Time::frameCount);
    Vector3 e = t->localEulerAngles();
    EXPECT_NEAR(e.x, 100, 1e-4);
    EXPECT_NEAR(e.y, 0, 1e-4);
    EXPECT_NEAR(e.z, swung, 1e-4);
    EXPECT_EQ(t->localRotation, Quaternion::Euler(100, 0, swung));
}

// The first frame runs with the scale the controller has by default, and the 0.5 from the scene
// must survive it.
TEST_F(SwingTest, OnlyAScaleOtherThanOnePulses) {
    FrameLoop::RunFrame(1.0f / 60.0f);
    Vector3 s = swing->transform()->localScale;
    EXPECT_EQ(s.x, 0.5f);
    EXPECT_EQ(s.y, 0.5f);
    swing->scale = 1.2f;
    FrameLoop::RunFrame(1.0f / 60.0f);
    int n = Time::frameCount;
    // The pulse runs at twice the swing's speed and k stays between 1.0 and 1.4. x gets 1 / k and
    // y gets k, so the node narrows as it stretches: at 1.4, x is about 0.71. Both replace the 0.5
    // of the scene instead of multiplying it.
    float k = 1.2f + std::sin(0.1f * 2 * n + 0.392625f) * 0.2f;
    s = swing->transform()->localScale;
    EXPECT_NEAR(s.x, 1 / k, 1e-5);
    EXPECT_NEAR(s.y, k, 1e-5);
    EXPECT_EQ(s.z, 0.5f);  // depth kept
}

// Left alone a while, a swing set to rest dies down and the decoration hangs still (a resting
// room is not drawn again); a touch sets it swinging again.
TEST_F(SwingTest, ASwingSetToRestHangsStillAfterItsFramesWithoutATouchAndSwingsOnATouch) {
    swing->restAfter = 60;
    Transform* t = world.Find("top/1/2", true)->transform;
    for (int i = 0; i < 60; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_GT(std::fabs(t->localEulerAngles().z), 0.01f) << "still swinging";
    for (int i = 0; i < 120; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(swing->calmF, 0);
    float still = t->localEulerAngles().z;
    FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(still, 0), 0, 1e-4);
    EXPECT_EQ(t->localEulerAngles().z, still) << "at rest nothing changes";
    Nurse::touchPhase = "began";
    FrameLoop::RunFrame(1.0f / 60.0f);
    Nurse::touchPhase = "none";
    for (int i = 0; i < 30; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_GT(swing->calmF, 0.3f);
    EXPECT_NE(t->localEulerAngles().z, still);
}

// The room's mobile turns what hangs on it as the close-up left it; with all four foods it
// keeps turning by itself, and the next close-up starts from where it stands.
TEST(RoomMobileTurnTest, TheRoomsMobileFollowsTheCloseUpAndTurnsOnOnceAllFoodsHang) {
    Statics::ResetAll();
    World world;
    SceneLoader::LoadSceneText(R"({ "name": "room", "objects": [
      { "name": "mobile", "components": [ { "type": "RoomMobileTurn", "hanging": ["tag"] } ],
        "children": [ { "name": "tag", "rot": [0, 0, 5] } ] } ] })", "room");
    Transform* tag = world.Find("mobile/tag", true)->transform;
    MobileDetailController::sharedTurn = 30;  // where a closed close-up left it
    FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(tag->localEulerAngles().y, 30 * 0.95f, 1e-3) << "settling back from the close-up's turn";
    EXPECT_NEAR(tag->localEulerAngles().z, 5, 1e-4) << "its swing is kept";
    for (int i = 0; i < 400; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(MobileDetailController::sharedTurn, 0) << "at rest";
    Progress::appleHangs = Progress::donauwelleHangs = Progress::donutHangs = Progress::toastHangs = true;
    for (int i = 0; i < 100; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(MobileDetailController::sharedTurn, -20, 1e-2) << "0.2 degrees a frame, by itself";
    EXPECT_NEAR(Mathf::DeltaAngle(tag->localEulerAngles().y, -20), 0, 1e-2);
    world.Clear();
}

TEST_F(MobileTest, ACloseUpStartsFromWhereTheRoomsMobileStands) {
    MobileDetailController::sharedTurn = -75;
    Load();
    EXPECT_EQ(mobile->turnF, -75);
    EXPECT_TRUE(MobileDetailController::open);
    world.Clear();
    EXPECT_FALSE(MobileDetailController::open);
}

}  // namespace
