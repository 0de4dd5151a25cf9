// The fridge close-up and the apple close-up: the melt, the flies, the cat's share of the
// cold, the toast and the bottle, the hum, what closing unlocks, the state the apple takes
// when its close-up opens, and the needle and the frames. A small fridge built in code, and
// the shipped apple close-up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cat/cat_script.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/aufklapp_script.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/fridge/fridge_apple.hpp"
#include "puzzles/fridge/fridge_controller.hpp"
#include "puzzles/fridge/fridge_heat.hpp"
#include "puzzles/fridge/fridge_ice.hpp"
#include "puzzles/fridge/fridge_needle.hpp"

namespace {

// The paths in the controller are relative to the fridge, as in door/needle. Flies and water start
// hidden, so seeing them means that the controller switched them on. The door's maxAngle of 180 is
// what its opening is measured against, and the y of 2 is where senf stands when nothing moves it.
const char* kFridge = R"({ "name": "t", "objects": [
  { "name": "fridge", "pos": [0, 0, 10], "components": [
      { "type": "AudioSource", "loop": true },
      { "type": "FridgeController", "doorAufklappScript": "door", "tempNeedleSmall": "door/needle",
        "hotFrame": "hot", "coldFrame": "cold", "apple": "apple", "appleIce": "ice", "appleFlies": "flies",
        "appleWater": "water", "toast": "toast", "senf": "senf" } ],
    "children": [
      { "name": "door", "components": [ { "type": "BoxCollider2D" }, { "type": "ThingScript" },
          { "type": "AufklappScript", "aufklappAchse": "y", "maxAngle": 180 } ],
        "children": [ { "name": "handle" }, { "name": "needle" } ] },
      { "name": "hot" }, { "name": "cold" },
      { "name": "apple" }, { "name": "ice" }, { "name": "flies", "active": false }, { "name": "water", "active": false },
      { "name": "toast" }, { "name": "senf", "pos": [1, 2, 0] } ] } ] })";

// Drives the small fridge by setting the statics it reads, Progress and Nurse, then loading it and
// running frames or calling its Update directly. What comes out is read from the active flags, the
// transforms, the hum and the statics written for the cat and the phone. Tests that loop over
// cases clear the world and reset the statics before each load, since both would carry over from
// the case before.
class FridgeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        Nurse::detailLayer = 1;
    }
    void TearDown() override { world.Clear(); }
    // Runs no frame, so a test can still change the door or the statics before the controller
    // first sees them.
    void Load() {
        SceneLoader::LoadSceneText(kFridge, "fridge");
        fridge = world.FindObjectOfType<FridgeController>(true);
        ASSERT_NE(fridge, nullptr);
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    }
    // The search includes inactive objects, as a hidden child must be found to be reported as
    // hidden. It reads the object's own flag, whatever its parents do.
    bool Shown(const std::string& name) { return world.Find("fridge/" + name, true)->activeSelf(); }
    Transform* T(const std::string& name) { return world.Find("fridge/" + name, true)->transform; }

    World world;
    Ref<FridgeController> fridge;
};

}  // namespace

TEST_F(FridgeViewTest, TheIceMeltsAtTheHottestInTheFridgeViewAndNeverComesBack) {
    // The melt needs a temperature at or below 0 and detail layer 1 at once: 0.001 is too cool,
    // and a full 0 does nothing on layers 0 and 2.
    struct Case {
        float temperature;
        int layer;
        bool melts;
    } cases[] = {{0.001f, 1, false}, {0, 1, true}, {-0.2f, 1, true}, {0, 2, false}, {0, 0, false}, {0.5f, 1, false}};
    for (const Case& c : cases) {
        // The old fridge goes before the reset, so whatever it still writes while it closes is
        // reset with the rest. The case's values come after the reset, which would wipe them.
        world.Clear();
        Statics::ResetAll();
        Progress::fridgeTemperature = c.temperature;
        Nurse::detailLayer = c.layer;
        Load();
        Frames();
        EXPECT_EQ(!Progress::appleIceThere, c.melts) << c.temperature << " layer " << c.layer;
        if (c.layer == 1) {
            EXPECT_EQ(Shown("ice"), !c.melts);
            EXPECT_EQ(Shown("water"), c.melts);
            EXPECT_FALSE(Shown("flies"));  // not in the frame the ice goes
        }
    }
    // Melted once and cooled again, the ice stays away.
    world.Clear();
    Statics::ResetAll();
    Nurse::detailLayer = 1;
    Progress::fridgeTemperature = 0;
    Load();
    Frames();
    Progress::fridgeTemperature = 1;
    Nurse::detailLayer = 1;
    // Three frames at the coldest give the controller time to bring the ice back, if the ice
    // followed the temperature instead of the saved melt.
    Frames(3);
    EXPECT_FALSE(Progress::appleIceThere);
    EXPECT_FALSE(Shown("ice"));
}

TEST_F(FridgeViewTest, AfterTheMeltFliesShowBelowColdUnlessTheAppleHasGone) {
    // Flies need a temperature below 1, so 0.99 still has them and 1 does not. An apple in the
    // inventory or hung up takes both the apple and its flies away, at a temperature that would
    // otherwise show them.
    struct Case {
        float temperature;
        bool eaten, hangs, flies, apple;
    } cases[] = {{0, false, false, true, true},     {0.99f, false, false, true, true}, {1, false, false, false, true},
                 {0.5f, true, false, false, false}, {0.5f, false, true, false, false}};
    for (const Case& c : cases) {
        world.Clear();
        Statics::ResetAll();
        Nurse::detailLayer = 1;
        Progress::appleIceThere = false;
        Progress::fridgeTemperature = c.temperature;
        if (c.eaten) Progress::inventory = {"apple"};
        Progress::appleHangs = c.hangs;
        Load();
        // One frame is enough here because the ice was gone before the fridge loaded; in the frame
        // of the melt itself the flies still stay hidden.
        Frames();
        EXPECT_EQ(Shown("flies"), c.flies) << c.temperature << c.eaten << c.hangs;
        EXPECT_EQ(Shown("apple"), c.apple) << c.temperature << c.eaten << c.hangs;
        EXPECT_FALSE(Shown("ice"));
    }
}

TEST_F(FridgeViewTest, TheCatFeelsTheColdAsFarAsTheDoorIsOpen) {
    Progress::fridgeTemperature = 0.25f;
    Load();
    auto* door = world.Find("fridge/door", true)->GetComponent<AufklappScript>();
    door->actualAngle = 90;
    // Update is called directly, so no frame of the door's own script can change the angle between
    // setting and reading. 90 of 180 degrees is half open, and the cat's temperature is turned
    // round: 1 - 0.25 = 0.75.
    fridge->Update();
    EXPECT_FLOAT_EQ(CatScript::tempActiveF, 0.5f);
    EXPECT_FLOAT_EQ(CatScript::temp, 0.75f);
    // Beyond the door's maximum: 200 / 180 would be 1.11, and the share is held at 1.
    door->actualAngle = 200;
    fridge->Update();
    EXPECT_FLOAT_EQ(CatScript::tempActiveF, 1);
    // They keep their last values once the view is gone.
    world.Find("fridge", true)->SetActive(false);
    // If the hidden fridge still wrote its values, this would bring the cat's temperature to 0.
    Progress::fridgeTemperature = 1;
    Frames();
    EXPECT_FLOAT_EQ(CatScript::temp, 0.75f);
}

TEST_F(FridgeViewTest, TheFramesNeedleBottleAndHandleFollowTheState) {
    // Hottest, with the toast taken: senf drops by 0.2 from its y of 2 and leans 10 degrees, and
    // the needle stands at 0.
    Progress::fridgeTemperature = 0;
    Progress::inventory = {"toast"};
    Load();
    Frames();
    EXPECT_TRUE(Shown("hot"));
    EXPECT_FALSE(Shown("cold"));
    EXPECT_FALSE(Shown("toast"));
    EXPECT_NEAR(T("senf")->localPosition.y, 1.8f, 1e-4);
    EXPECT_NEAR(T("senf")->localEulerAngles().z, 10, 1e-3);
    EXPECT_NEAR(T("door/needle")->localEulerAngles().z, 0, 1e-3);

    // The same fridge goes on in the opposite state. That senf is back at exactly 2 shows that its
    // place is worked out from where it started, not shifted a bit more each frame.
    Progress::inventory.clear();
    Progress::fridgeTemperature = 1;
    // The handle turns in answer to the door's touch. One frame takes it a fifth of the way from 0
    // to 15 degrees, which is the 3 checked below; a second frame here would take it further.
    world.Find("fridge/door", true)->GetComponent<ThingScript>()->touchPhase = "moved";
    Frames();
    EXPECT_FALSE(Shown("hot"));
    EXPECT_TRUE(Shown("cold"));
    EXPECT_TRUE(Shown("toast"));
    EXPECT_NEAR(T("senf")->localPosition.y, 2, 1e-4);
    EXPECT_NEAR(T("door/needle")->localEulerAngles().z, 180, 1e-3);
    // The handle eases a fifth of the way to 15 degrees.
    EXPECT_NEAR(T("door/handle")->localEulerAngles().z, 3, 1e-3);
}

TEST_F(FridgeViewTest, TheHumGrowsWithTheOpenDoorAndTheSecondLayer) {
    Load();
    Frames();
    auto* hum = world.Find("fridge", true)->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(hum->volume, 0);
    world.Find("fridge/door", true)->GetComponent<AufklappScript>()->actualAngle = 180;
    Nurse::detailLayer = 2;
    // The volume moves towards its goal step by step, so sixty updates let it settle before it is
    // read. Calling Update alone also leaves the door at the 180 set above.
    for (int i = 0; i < 60; ++i) fridge->Update();
    EXPECT_NEAR(hum->volume, 1, 1e-3);
    // Back on the first layer the same open door makes the goal half as loud, so the hum has to
    // come down as well as go up.
    Nurse::detailLayer = 1;
    for (int i = 0; i < 60; ++i) fridge->Update();
    EXPECT_NEAR(hum->volume, 0.5f, 1e-3);
}

TEST_F(FridgeViewTest, ClosingTheFridgeUnlocksLaborbedingungenOnceTheAppleHasGone) {
    struct Case {
        // Either way of taking the apple is enough by itself; with the apple still in its place,
        // closing unlocks nothing.
        bool eaten, hangs, unlocks;
    } cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        world.Clear();
        Statics::ResetAll();
        Nurse::detailLayer = 1;
        if (c.eaten) Progress::inventory = {"apple"};
        Progress::appleHangs = c.hangs;
        Load();
        Frames();
        // Nothing may be unlocked while the fridge is open, so the entry found after the next line
        // comes from the closing.
        EXPECT_TRUE(PhonePartner::iWantToUnlockPurrapedia.empty());
        world.Find("fridge", true)->SetActive(false);
        EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia == "laborbedingungen", c.unlocks) << c.eaten << c.hangs;
    }
}

TEST_F(FridgeViewTest, TheNeedlePointsAtTheTemperatureAndTremblesMoreWhenWarm) {
    EXPECT_NEAR(FridgeNeedle::AngleAt(0, 0), 0, 1e-4);
    EXPECT_NEAR(FridgeNeedle::AngleAt(1, 0), 180, 1e-4);
    // Half way is 180 * 0.5 = 90 degrees. At time 0 the needle does not tremble, so the three
    // angles can be compared exactly.
    EXPECT_NEAR(FridgeNeedle::AngleAt(0.5f, 0), 180 * (0.05f + 0.45f), 1e-4);
    float warm = 0, cold = 0;
    for (int t = 0; t < 600; ++t) {
        // Taking away the angle at time 0 leaves the trembling alone. The largest swing over 600
        // points in time is kept for each temperature, as a single moment could catch both needles
        // near their rest.
        warm = std::max(warm, std::fabs(FridgeNeedle::AngleAt(0.1f, t) - FridgeNeedle::AngleAt(0.1f, 0)));
        cold = std::max(cold, std::fabs(FridgeNeedle::AngleAt(0.9f, t) - FridgeNeedle::AngleAt(0.9f, 0)));
    }
    EXPECT_GT(warm, cold);
}

TEST_F(FridgeViewTest, TheHeatAndIceFramesStartFullOnlyWhenAlreadyHotOrCold) {
    // The odd values are there to be noticed: a has a scale of 2 and an alpha of 80 hex, about
    // 0.5, so a full heat frame must return to 0.5 and not to 1. The ice sits at 3, 3 to show that
    // it is moved into place, and y has a scale of 2 to tell its own size from a default of 1.
    const char* kFrames = R"({ "name": "t", "objects": [
      { "name": "heat", "components": [ { "type": "FridgeHeat", "frame": ["a", "b", "c"] } ], "children": [
        { "name": "a", "scale": 2, "components": [ { "type": "SpriteRenderer", "color": "#ffffff80" } ] },
        { "name": "b", "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "c", "components": [ { "type": "SpriteRenderer" } ] } ] },
      { "name": "ice", "pos": [3, 3, 0], "components": [ { "type": "FridgeIce", "bg": ["bg"], "ice": ["x", "y"] } ], "children": [
        { "name": "bg", "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "x", "rot": [0, 0, 30], "components": [ { "type": "SpriteRenderer" } ] },
        { "name": "y", "scale": 2, "components": [ { "type": "SpriteRenderer" } ] } ] } ] })";
    for (float temperature : {0.0f, 0.5f, 1.0f}) {
        world.Clear();
        Statics::ResetAll();
        Progress::fridgeTemperature = temperature;
        SceneLoader::LoadSceneText(kFrames, "frames");
        // A single frame, too short for a fade: a frame that is full now started full, and one
        // that is empty started empty.
        Frames();
        auto* heat = world.FindObjectOfType<FridgeHeat>(true);
        auto* ice = world.FindObjectOfType<FridgeIce>(true);
        auto alpha = [&](const std::string& path) { return world.Find(path, true)->GetComponent<SpriteRenderer>()->color.a; };
        bool hot = temperature <= 0, cold = temperature >= 1;
        EXPECT_NEAR(heat->startScale[0], 2, 1e-4);
        EXPECT_NEAR(alpha("heat/a"), hot ? 0.5f : 0, 0.02f) << temperature;
        EXPECT_NEAR(alpha("ice/bg"), cold ? 1 : 0, 0.06f) << temperature;
        EXPECT_EQ(world.Find("ice", true)->transform->localPosition.x, 0);
        // The scene sets no mask for the crystals, so this value comes from FridgeIce.
        EXPECT_EQ(world.Find("ice/x", true)->GetComponent<SpriteRenderer>()->maskInteraction, MaskInteraction::VisibleInsideMask);
        EXPECT_NEAR(ice->iceScale[1], 2, 1e-4);
        // A crystal grows from half its size as the fridge freezes.
        EXPECT_NEAR(world.Find("ice/y", true)->transform->localScale.x, cold ? 2 : 1, 0.3f) << temperature;
    }
}

// The apple close-up as shipped: what it shows is chosen when it opens.
TEST_F(FridgeViewTest, TheAppleCloseUpChoosesItsStateWhenItOpens) {
    // The saved ice decides first: while it is there the state is InIce even at temperature 0,
    // though the block itself is then hidden. Without ice, 0.3 gives live flies with their buzz
    // and 1 gives dead, silent ones. A taken apple gives Eaten and hides the apple, while the dead
    // flies stay.
    struct Case {
        bool iceThere;
        float temperature;
        bool eaten;
        int state;
        bool ice, live, dead, buzz;
    } cases[] = {
        {true, 0.5f, false, FridgeApple::InIce, true, false, false, false},
        {true, 0, false, FridgeApple::InIce, false, false, false, false},
        {false, 0.3f, false, FridgeApple::LiveFlies, false, true, false, true},
        {false, 1, false, FridgeApple::DeadFlies, false, false, true, false},
        {false, 1, true, FridgeApple::Eaten, false, false, true, false},
    };
    GameObject* tmpl = Resources::LoadTemplate("Details/apfel detail");
    ASSERT_NE(tmpl, nullptr);
    for (const Case& c : cases) {
        Progress::appleIceThere = c.iceThere;
        Progress::fridgeTemperature = c.temperature;
        Progress::inventory.clear();
        if (c.eaten) Progress::inventory = {"apple"};
        Nurse::detailLayer = 2;
        GameObject* view = Instantiate(tmpl);
        // Progress has to be set by now, since activating the view is what makes it choose.
        view->SetActive(true);
        Frames();
        auto* apple = view->GetComponent<FridgeApple>();
        ASSERT_NE(apple, nullptr);
        EXPECT_EQ(apple->apple->state, c.state) << c.iceThere << c.temperature << c.eaten;
        EXPECT_EQ(apple->iceBlock->activeSelf(), c.ice);
        EXPECT_EQ(apple->liveFlies->activeSelf(), c.live);
        EXPECT_EQ(apple->deadFlies->activeSelf(), c.dead);
        EXPECT_EQ(apple->apple->gameObject()->activeSelf(), !c.eaten);
        EXPECT_EQ(apple->flySource->isPlaying(), c.buzz);
        // The colder it is, the lower the buzz: 0.3 gives a pitch of 1 - 0.15 = 0.85, and 1 gives
        // 0.5. Temperatures below 0 count as 0, so the pitch never rises above 1.
        EXPECT_NEAR(apple->flySource->pitch, 1 - 0.5f * std::max(0.0f, c.temperature), 1e-4);
        // Changing the temperature while it is open changes nothing.
        Progress::fridgeTemperature = 1 - c.temperature;
        Frames(2);
        EXPECT_EQ(apple->apple->state, c.state);
        Destroy(view);
        // Lets the destroyed view go before the next case opens its own.
        Frames();
    }
}

// The shipped fridge: a tap on its apple says what the apple sits in, as drawn: the ice
// until it has melted, then the live flies, then the frozen ones.
TEST_F(FridgeViewTest, TheApplesTextInTheFridgeFollowsTheIceAndTheFlies) {
    // The ice case uses 0.5 because SetUp put the view on layer 1, where a temperature of 0 would
    // melt the ice in the first frame and change the text.
    struct Case {
        bool iceThere;
        float temperature;
        const char* says;
    } cases[] = {
        {true, 0.5f, "Eis"},
        {false, 0.5f, "Fliegen um den Apfel"},
        {false, 1, "Die Fliegen rühren sich nicht mehr"},
    };
    GameObject* tmpl = Resources::LoadTemplate("Details/kuehlschrank");
    ASSERT_NE(tmpl, nullptr);
    for (const Case& c : cases) {
        Progress::appleIceThere = c.iceThere;
        Progress::fridgeTemperature = c.temperature;
        GameObject* view = Instantiate(tmpl);
        view->SetActive(true);
        Frames();
        auto* controller = view->GetComponent<FridgeController>();
        ASSERT_TRUE(controller && controller->apple);
        auto* apple = controller->apple->GetComponent<ThingScript>();
        ASSERT_TRUE(apple);
        // The state is used as an index into the messages on the next line, so its range is
        // checked first; a failed ASSERT ends the test there.
        ASSERT_TRUE(apple->state >= 0 && apple->state < int(apple->messages.size()));
        const std::vector<std::string>& said = *apple->messages[apple->state];
        ASSERT_FALSE(said.empty()) << "state " << apple->state;
        // The first line alone has to name what the apple sits in; the lines after it may say
        // other things.
        EXPECT_NE(said.front().find(c.says), std::string::npos) << said.front();
        // Once the ice has gone, no line of the text may still call the apple frozen, not even at
        // temperature 1 with the flies frozen.
        for (const std::string& line : said) {
            if (!c.iceThere) {
                EXPECT_EQ(line.find("eingefroren"), std::string::npos) << line;
            }
        }
        Destroy(view);
        Frames();
    }
}
