// The power cable up close, on the real close-up: how far the tongue reaches with and without
// the TV's plug in the outlet, what a touch on a powered tongue does, when the TV's plug goes
// back in, and the tongue springing back when it is let go short of the outlet. Touches are
// given to the things directly; the finger's place is written into the tip as a drag would.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/drag_script.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/power/zwirbel_controller.hpp"

namespace {

constexpr float kOutletY = -8;  // where the close-up's outlet lies in its rig
constexpr float kRestY = -1.9f;

class PowerCableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        Nurse::detailLayer = 1;
    }
    void TearDown() override { world.Clear(); }
    void Open(bool tvPowered, bool zwirbelPowered) {
        Progress::tvPowered = tvPowered;
        Progress::zwirbelPowered = zwirbelPowered;
        SceneLoader::LoadSceneText(R"({ "name": "power", "objects": [
            { "name": "cam", "components": [ { "type": "Camera" } ], "children": [
              { "name": "dark", "active": false, "components": [ { "type": "SpriteRenderer" } ] } ] } ] })",
                                   "power world");
        GameObject* tmpl = Resources::LoadTemplate("Details/zwirbel steckdose");
        ASSERT_NE(tmpl, nullptr);
        GameObject* view = Instantiate(tmpl);
        view->transform->localPosition = {0, 0, 10};
        z = view->GetComponent<ZwirbelController>();
        ASSERT_NE(z, nullptr);
        z->darknessMain = world.Find("cam/dark", true);
        view->SetActive(true);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++Nurse::time;
            FrameLoop::RunFrame(1.0f / 60.0f);
        }
    }
    // The finger on a thing (a new touch, or one already held), keeping it at `at` while its
    // drag lets it move, as the drag component would.
    void Hold(ThingScript* t, Vector2 at, int frames, bool newTouch = true) {
        if (newTouch) t->touchPhase = "began";
        for (int i = 0; i < frames; ++i) {
            if (!newTouch || i > 0)
                if (auto* drag = t->GetComponent<DragScript>(); drag && drag->enabled()) t->transform()->localPosition = {at.x, at.y, 0};
            Frames(1);
        }
    }
    void Release(ThingScript* t) { t->touchPhase = ""; }
    float TongueY() { return z->tongue->transform()->localPosition.y; }

    World world;
    Ref<ZwirbelController> z;
};

}  // namespace

TEST_F(PowerCableTest, TheTongueReachesTheOutletOnlyWithoutTheTvsPlug) {
    struct Case {
        bool tvPowered;
        bool powers;
        float tongueAbove;  // where the tip ends up, from the outlet
    } cases[] = {{true, false, 1.3f}, {false, true, 0}};
    for (const Case& c : cases) {
        world.Clear();
        Statics::ResetAll();
        Nurse::detailLayer = 1;
        Open(c.tvPowered, false);
        Hold(z->tongue, {0, kOutletY - 2}, 240);  // the finger well below the outlet, long enough for the view
        EXPECT_EQ(Progress::zwirbelPowered, c.powers) << c.tvPowered;
        EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, c.powers ? "zwirbel" : "") << c.tvPowered;
        EXPECT_NEAR(TongueY(), kOutletY + c.tongueAbove, 0.05f) << c.tvPowered;
        EXPECT_EQ(z->zwirbelOn->activeSelf(), c.powers);
        EXPECT_EQ(Progress::tvPowered, c.tvPowered);
    }
}

TEST_F(PowerCableTest, ATouchOnThePoweredTongueSwitchesItOffAndThatTouchCannotPowerItAgain) {
    Open(false, true);
    EXPECT_NEAR(TongueY(), kOutletY, 1e-4f);
    z->tongue->touchPhase = "began";
    Frames(1);
    EXPECT_FALSE(Progress::zwirbelPowered);
    Hold(z->tongue, {0, kOutletY - 1}, 30, false);
    EXPECT_FALSE(Progress::zwirbelPowered);
    EXPECT_TRUE(z->zwirbelOff->activeSelf());
}

TEST_F(PowerCableTest, TheTvsPlugGoesBackOnlyWhileThePortraitIsOff) {
    Open(false, true);
    const Vector2 socket = z->tvPlugStart;
    Hold(z->tvPlug, socket, 10);
    EXPECT_FALSE(Progress::tvPowered);  // the tongue holds the outlet
    Release(z->tvPlug);
    Progress::zwirbelPowered = false;
    Hold(z->tvPlug, socket + Vector2{0.3f, -0.3f}, 3);
    EXPECT_TRUE(Progress::tvPowered);
    EXPECT_NEAR(z->tvPlug->transform()->localPosition.x, socket.x, 1e-4f);
}

TEST_F(PowerCableTest, LetGoShortOfTheOutletTheTongueSpringsBackAndTheViewWithIt) {
    Open(false, false);
    Hold(z->tongue, {0, kOutletY + 2}, 20);
    EXPECT_GT(z->rig->transform->localPosition.y, 0.5f);
    Release(z->tongue);
    Frames(150);
    EXPECT_FALSE(Progress::zwirbelPowered);
    EXPECT_NEAR(TongueY(), kRestY, 0.01f);
    EXPECT_NEAR(z->rig->transform->localPosition.y, 0, 0.01f);
}
