// The topology cabinet up close, on the real close-up over a stand-in for the room's darkness:
// what its taps do with and without the ball given, and how the room's darkness and the
// cabinet's own trade places while the portrait is powered and come back when it closes.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animation.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/topology/topo_bites_controller.hpp"

namespace {

// Must match the alpha 0.6 written in the scene text of Open, since the tests measure both
// darknesses against it.
constexpr float kRoomDarkness = 0.6f;

class TopologyBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        Nurse::detailLayer = 1;
    }
    void TearDown() override { world.Clear(); }
    // The power flag is set before the close-up exists, and darknessMain is handed over before the
    // view is activated, so the controller's first frame already finds both. A failed ASSERT here
    // leaves only Open, not the test that called it.
    void Open(bool powered) {
        Progress::zwirbelPowered = powered;
        SceneLoader::LoadSceneText(R"({ "name": "topo", "objects": [
            { "name": "cam", "components": [ { "type": "Camera" } ], "children": [
              { "name": "dark", "components": [ { "type": "SpriteRenderer", "color": [1, 1, 1, 0.6] } ] } ] } ] })",
                                   "topo world");
        dark = world.Find("cam/dark", true)->GetComponent<SpriteRenderer>();
        // The room's darkness starts active only in the powered case; its alpha is 0.6 either way.
        dark->gameObject()->SetActive(powered);
        GameObject* tmpl = Resources::LoadTemplate("Details/topo schrank");
        ASSERT_NE(tmpl, nullptr);
        view = Instantiate(tmpl);
        view->transform->localPosition = {0, 0, 10};
        t = view->GetComponent<TopoBitesController>();
        ASSERT_NE(t, nullptr);
        t->darknessMain = dark;
        view->SetActive(true);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++Nurse::time;
            FrameLoop::RunFrame(1.0f / 60.0f);
        }
    }
    // A tap is given as its last phase alone, followed by one frame in which the box can react to
    // it.
    void TapBox() {
        t->box->touchPhase = "ended";
        Frames(1);
    }
    bool Playing() { return t->anim->isPlaying(); }

    World world;
    Ref<GameObject> view;
    Ref<SpriteRenderer> dark;
    Ref<TopoBitesController> t;
};

}  // namespace

TEST_F(TopologyBoxTest, TheFirstTapTurnsOutTheBallLaterTapsShakeAndAPoweredBoxWithoutItsBallStaysStill) {
    Open(false);
    TapBox();
    EXPECT_TRUE(t->anim->IsPlaying("topobites_turn"));
    // 90 frames of 1/60 s are 1.5 s, time for the turn to bring out the ball before the second
    // tap.
    Frames(90);
    EXPECT_TRUE(t->zero->activeSelf());
    TapBox();
    EXPECT_TRUE(t->anim->IsPlaying("topobites_shake"));
    EXPECT_EQ(t->box->state, 1);

    world.Clear();
    Statics::ResetAll();
    Nurse::detailLayer = 1;
    // Has to stand between the reset and Open: the box takes its state from the inventory on
    // opening, here 2 instead of 1.
    Progress::inventory = {"zero"};
    Open(true);
    EXPECT_EQ(t->box->state, 2);
    TapBox();
    EXPECT_FALSE(Playing());
}

TEST_F(TopologyBoxTest, UnpoweredTheRoomsDarknessStaysAndTheCabinetsOwnNeverShows) {
    Open(false);
    Frames(60);
    EXPECT_FLOAT_EQ(dark->color.a, kRoomDarkness);
    ASSERT_NE(t->darknessSelfClone, nullptr);
    EXPECT_FLOAT_EQ(t->darknessSelfClone->color.a, 0);
}

TEST_F(TopologyBoxTest, PoweredTheDarknessesTradePlacesAndClosingGivesTheRoomItsDarknessBack) {
    Open(true);
    Frames(30);
    EXPECT_NEAR(dark->color.a, 0, 1e-4f);
    ASSERT_NE(t->darknessSelfClone, nullptr);
    // With 0.6 in the room, the cabinet's own darkness reaches 0.6 * 1.1 = 0.66.
    EXPECT_NEAR(t->darknessSelfClone->color.a, kRoomDarkness * 1.1f, 1e-3f);  // the door still shut
    // Held before closing, because a Ref turns false once its object is destroyed, which is how
    // the last line sees that the copy is gone.
    Ref<GameObject> copy = t->darknessSelfClone->gameObject();
    view->SetActive(false);  // the close-up closes
    Frames(1);
    EXPECT_FLOAT_EQ(dark->color.a, kRoomDarkness);
    EXPECT_FALSE(copy);
}
