// The oven's knobs and the photo of two cats: taps and drags on the knobs, the eyes and the
// sticker on the photo, in a small oven and photo built in code; and the sticker as the
// player sees it on the drawn photo.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/frame_loop.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/bonus_controller.hpp"

namespace {

const char* kOven = R"({ "name": "t", "objects": [
  { "name": "backofen", "components": [ { "type": "BonusController", "isBackofen": true,
      "knobs": ["knob 0", "knob 1", "knob 2", "knob 3"] } ],
    "children": [
      { "name": "knob 0", "components": [ { "type": "BoxCollider2D" }, { "type": "ThingScript" } ] },
      { "name": "knob 1", "components": [ { "type": "BoxCollider2D" }, { "type": "ThingScript" } ] },
      { "name": "knob 2", "components": [ { "type": "BoxCollider2D" }, { "type": "ThingScript" } ] },
      { "name": "knob 3", "components": [ { "type": "BoxCollider2D" }, { "type": "ThingScript" } ] } ] } ] })";

const char* kPhoto = R"({ "name": "t", "objects": [
  { "name": "paarfoto", "components": [ { "type": "BonusController", "isBackofen": false,
      "eyes": ["photo/eye 0", "photo/eye 1", "photo/eye 2", "photo/eye 3"], "bonusSticker": "photo/sticker" } ],
    "children": [
      { "name": "photo", "components": [ { "type": "BoxCollider2D" }, { "type": "ThingScript" } ],
        "children": [ { "name": "eye 0" }, { "name": "eye 1" }, { "name": "eye 2" }, { "name": "eye 3" },
                      { "name": "sticker", "pos": [0, 20, 0] } ] } ] } ] })";

class BonusTest : public ::testing::Test {
protected:
    void SetUp() override { Statics::ResetAll(); }
    void TearDown() override { world.Clear(); }
    BonusController* Load(const char* scene) {
        world.Clear();
        SceneLoader::LoadSceneText(scene, "bonus");
        Frames(1);
        return world.FindObjectOfType<BonusController>(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    }
    ThingScript* Knob(int i) { return world.Find("backofen/knob " + std::to_string(i), true)->GetComponent<ThingScript>(); }
    float KnobZ(int i) { return Mathf::DeltaAngle(0, Knob(i)->transform()->localEulerAngles().z); }
    void Tap(int i) {
        Nurse::beingTap = true;
        Knob(i)->touchPhase = "ended";
        Frames(1);
    }
    // The finger held beside knob `i` (which stands at the world's origin; without a camera a
    // screen point is its own world point), then lifted there: a drag, not a tap.
    void DragTo(int i, float x, float y) {
        Nurse::beingTap = false;
        Knob(i)->touchPhase = "began";
        Frames(1);
        Nurse::touchPos = {x, y};
        Knob(i)->touchPhase = "moved";
        Frames(1);
        Knob(i)->touchPhase = "ended";
        Frames(1);
    }
    World world;
};

}  // namespace

TEST_F(BonusTest, EachTapTurnsAKnobAQuarterClockwiseAndFourBringItBackTo0) {
    BonusController* oven = Load(kOven);
    ASSERT_NE(oven, nullptr);
    for (int expected : {-90, -180, -270, 0}) {
        Tap(1);
        EXPECT_EQ(Progress::eyeRotations[1], expected);
    }
    EXPECT_EQ(Progress::eyeRotations, (std::array<int, 4>{0, 0, 0, 0})) << "the other knobs stay";
    // The drawn knob eases after its angle by the shortest way: a quarter of a turn back from -270.
    Tap(2);
    Tap(2);
    Tap(2);
    Frames(40);
    EXPECT_NEAR(KnobZ(2), 90, 0.5f);
}

TEST_F(BonusTest, ADragPointsTheKnobAtTheFingerSavesTheNearestQuarterAndTheKnobEasesThere) {
    struct Case {
        const char* where;
        float x, y;
        int saved;
    } cases[] = {{"above", 10, 100, 0}, {"right, a little high", 100, 30, -90}, {"below", -10, -100, -180},
                 {"left", -100, 0, -270}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Statics::ResetAll();
        Load(kOven);
        DragTo(0, c.x, c.y);
        EXPECT_EQ(Progress::eyeRotations[0], c.saved);
        Frames(40);
        EXPECT_NEAR(Mathf::DeltaAngle(KnobZ(0), float(c.saved)), 0, 0.5f) << "eased onto its quarter";
    }
}

TEST_F(BonusTest, ASolutionReachedByDraggingShowsOnThePhotoAtItsNextOpening) {
    BonusController* oven = Load(kOven);
    DragTo(0, 100, 0);
    DragTo(1, 100, 0);
    DragTo(2, -100, 0);
    DragTo(3, -100, 0);
    EXPECT_EQ(Progress::eyeRotations, BonusController::kSolvedAngles);
    EXPECT_FALSE(oven->victory) << "in the oven only taps check";

    BonusController* photo = Load(kPhoto);
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(photo->victory);
    Transform* sticker = world.Find("paarfoto/photo/sticker", true)->transform;
    EXPECT_NEAR(sticker->localPosition.x, -0.19f, 1e-4);
    EXPECT_NEAR(sticker->localPosition.y, 1.86f, 1e-4);
    EXPECT_EQ(world.Find("paarfoto/photo", true)->GetComponent<ThingScript>()->state, 1);
    const float eyes[4] = {-90, -90, 90, 90};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Mathf::DeltaAngle(world.Find("paarfoto/photo/eye " + std::to_string(i), true)->transform->localEulerAngles().z, eyes[i]), 0, 1e-3) << i;

    // One knob a quarter off: the sticker waits out of sight.
    Progress::eyeRotations = {-90, -90, -180, -270};
    Load(kPhoto);
    EXPECT_GE(world.Find("paarfoto/photo/sticker", true)->transform->localPosition.y, 20);
    EXPECT_EQ(world.Find("paarfoto/photo", true)->GetComponent<ThingScript>()->state, 0);
}
