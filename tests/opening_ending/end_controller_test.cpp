// The final mirror: the hammer is taken up with a tap, swung right and back for each
// blow, the last crack flashes and brings up the decision, and the iris that closes
// while the cat's mask is held to one side decides whether the cat lives.
#include <cmath>
#include <memory>

#include "tests/support/story_stand_in.hpp"
#include "engine/core/math/quaternion.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/partners/story_partner.hpp"
#include "../frame/frame_fixture.hpp"
#include "../support/temp_folder.hpp"
#include "engine/platform/storage.hpp"
#include "opening_ending/end_porch_resume.hpp"
#include "opening_ending/end_controller.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/translation/translation.hpp"
#include "story/story_controller.hpp"

class EndControllerTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        auto roots = Resources::Roots();
        roots.insert(roots.begin(), std::string(PIMZEL_TEST_DIR) + "/fixtures/ending");
        Resources::SetRoots(roots);
        // The decision is kept in the data folder; each test has its own.
        data = std::make_unique<TempFolder>("ending");
        Storage::SetDataPath(data->string());
    }
    // The ending's room, with a story that takes the ending's phases.
    void LoadRoom() {
        Load("ending/room.json");
        world.CreateObject("story")->AddComponent<StoryStandIn>();
    }
    // A start as after a restart: the room, and the door that opens a kept ending again.
    void Restart() {
        LoadRoom();
        endObject = world.Find("ending/endObject", true);
        ASSERT_NE(endObject, nullptr);
        end = endObject->GetComponent<EndController>();
        auto* door = world.CreateObject("end porch door")->AddComponent<EndPorchResume>();
        door->toEndThing = end->toEndThing;
        door->endObject = endObject;
        mask = world.CreateObject("cat mask")->transform;
        end->catMask = mask;
        Frames(4);
    }
    std::unique_ptr<TempFolder> data;
    // Loads the room and shows the ending, as the room restore does once the hammer dropped.
    void Begin() {
        LoadRoom();
        Frames(2);
        endObject = world.Find("ending/endObject", true);
        ASSERT_NE(endObject, nullptr);
        endObject->SetActive(true);
        end = endObject->GetComponent<EndController>();
        ASSERT_NE(end, nullptr);
        mask = world.CreateObject("cat mask")->transform;
        end->catMask = mask;
        Frame();
    }
    Vector2 HammerOnScreen() const {
        Vector3 s = Camera::main()->WorldToScreenPoint(end->hammer->transform()->position());
        return {s.x / 1280, s.y / 720};
    }
    // Right until the swing passes 0.9, then back until the hammer stands at rest.
    void Blow(bool comeBack = true) {
        Frame({{'d', {0.3f, 0.5f}}});
        float x = 0.3f;
        for (int i = 0; i < 12; ++i) Frame({{'m', {x += 0.016f, 0.5f}}});
        for (int i = 0; comeBack && i < 12; ++i) Frame({{'m', {x -= 0.032f, 0.5f}}});
        Frames(30);
        Frame({{'u', {x, 0.5f}}});
    }
    void TakeHammer() {
        Tap(HammerOnScreen());
        ASSERT_EQ(EndController::phase, 1);
    }
    void BreakTheMirror() {
        TakeHammer();
        for (int i = 0; i < 3; ++i) Blow();
        ASSERT_EQ(EndController::phase, 2);
    }
    GameObject* endObject = nullptr;
    Ref<EndController> end;
    Ref<Transform> mask;
};

TEST_F(EndControllerTest, CreationLocksActionsStartsTheIntroAndShiftsTheScene) {
    struct Case {
        float rootX, shiftedX;
    } cases[] = {{0, 1.5f}, {3, 1.5f}, {0.5f, 2.0f}, {1, 0.5f}};
    for (const Case& c : cases) {
        Statics::ResetAll();
        LoadRoom();
        world.Find("ending", true)->transform->localPosition = {c.rootX, 0, 0};
        world.Find("ending/endObject", true)->SetActive(true);
        EXPECT_FLOAT_EQ(world.Find("ending", true)->transform->localPosition.x, c.shiftedX) << c.rootX;
        EXPECT_EQ(EndController::phase, 0);
        EXPECT_TRUE(Nurse::actionsLocked);
        EXPECT_EQ(StoryPartner::phase, "end_intro");
        end = world.Find("ending/endObject", true)->GetComponent<EndController>();
        EXPECT_TRUE(end->endMirror->activeSelf());
        EXPECT_FALSE(end->crack->gameObject()->activeSelf());
        // The living clouds keep their pose for later and start at nothing.
        ASSERT_EQ(end->fogScale.size(), 2u);
        EXPECT_FLOAT_EQ(end->fogScale[0], 1.5f);
        EXPECT_NEAR(end->fogRot[0], 10, 1e-3f);
        EXPECT_FLOAT_EQ(end->aliveFog[1]->localScale.x, 0);
        EXPECT_FLOAT_EQ(end->aliveText->color.a, 0);
        world.Clear();
    }
}

TEST_F(EndControllerTest, OnlyATapNearTheHammerTakesItUp) {
    Begin();
    // Far from the hammer: nothing.
    Tap({0.1f, 0.9f});
    EXPECT_EQ(EndController::phase, 0);
    // A drag that ends on the hammer is no tap.
    Vector2 h = HammerOnScreen();
    Frame({{'d', {h.x - 0.2f, h.y}}});
    for (int i = 1; i <= 5; ++i) Frame({{'m', {h.x - 0.2f + 0.04f * float(i), h.y}}});
    Frame({{'u', h}});
    EXPECT_EQ(EndController::phase, 0);
    Tap(h);
    EXPECT_EQ(EndController::phase, 1);
    EXPECT_TRUE(end->moveTutorial->gameObject()->activeSelf());
}

// The hammer's picture reaches well past the two units around its grip: a tap on its
// head, where the player sees it, takes it up as well.
TEST_F(EndControllerTest, ATapOnTheHammersHeadTakesItUp) {
    Begin();
    Transform* img = end->hammer->transform()->Find("img");
    ASSERT_NE(img, nullptr);
    Vector3 head = Camera::main()->WorldToScreenPoint(img->TransformPoint({0, 2.6f, 0}));
    Vector3 grip = Camera::main()->WorldToScreenPoint(end->hammer->transform()->position());
    ASSERT_GT(Vector2::Distance({head.x, head.y}, {grip.x, grip.y}) * Nurse::screenF, 2.2f);
    Tap({head.x / 1280, head.y / 720});
    EXPECT_EQ(EndController::phase, 1);
}

TEST_F(EndControllerTest, ABlowNeedsTheSwingFarRightAndBackToRest) {
    Begin();
    TakeHammer();
    // Right and held there: ready, but no blow.
    Blow(false);
    EXPECT_TRUE(end->readyToCrack);
    EXPECT_EQ(end->atCrack, 0);
    // Back to rest: the blow.
    Frame({{'d', {0.5f, 0.5f}}});
    for (int i = 0; i < 12; ++i) Frame({{'m', {0.5f - 0.03f * float(i + 1), 0.5f}}});
    Frames(30);
    Frame({{'u', {0.14f, 0.5f}}});
    EXPECT_EQ(end->atCrack, 1);
    EXPECT_FALSE(end->spiegelLinien->activeSelf());
    EXPECT_TRUE(end->crack->gameObject()->activeSelf());
    EXPECT_EQ(end->crack->sprite, end->crackSprite[0]);
    // A small swing that never passes 0.9 never strikes.
    Frame({{'d', {0.3f, 0.5f}}});
    for (int i = 0; i < 8; ++i) Frame({{'m', {0.3f + 0.01f * float(i + 1), 0.5f}}});
    for (int i = 0; i < 8; ++i) Frame({{'m', {0.38f - 0.02f * float(i + 1), 0.5f}}});
    Frames(30);
    Frame({{'u', {0.22f, 0.5f}}});
    EXPECT_EQ(end->atCrack, 1);
    // The hammer never turns past its rest angle the other way.
    float z = end->hammer->transform()->localEulerAngles().z;
    EXPECT_LE(std::fmod(z + 360.0f, 360.0f), 305.01f);
}

TEST_F(EndControllerTest, TheThirdBlowFlashesAndBringsUpTheDecision) {
    Begin();
    TakeHammer();
    Blow();
    Blow();
    EXPECT_EQ(EndController::phase, 1);
    Blow();
    EXPECT_EQ(EndController::phase, 2);
    EXPECT_EQ(end->atCrack, 3);
    EXPECT_EQ(end->crack->sprite, end->crackSprite[2]);
    EXPECT_FALSE(end->darkness->activeSelf());
    EXPECT_TRUE(end->whiteOut->gameObject()->activeSelf());
    EXPECT_LT(end->whiteOut->color.a, 1);
    EXPECT_TRUE(end->aliveBg->gameObject()->activeInHierarchy());
    EXPECT_TRUE(end->deadBg->gameObject()->activeInHierarchy());
    EXPECT_FALSE(end->moveTutorial->gameObject()->activeSelf());
    EXPECT_EQ(StoryPartner::phase, "end_decide");
    EXPECT_TRUE(end->closingMask->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(end->closingMask->localPosition.z, 0.75f);
    EXPECT_TRUE(Log::Has(Log::Level::Info, "END", "blow 3"));
}

TEST_F(EndControllerTest, AGameClosedDuringTheDecisionOpensThereAgain) {
    Begin();
    BreakTheMirror();
    Progress::hasBoughtHammer = true;
    ASSERT_EQ(EndPorchResume::KeptEnding(), EndPorchResume::Kept::Decide);
    // The mask is pushed to the living side and kept there now and then.
    mask->localPosition = {4, 0, 0};
    Frames(61);
    EXPECT_FLOAT_EQ(EndPorchResume::KeptMask(), 4);
    // The app closes here; the next start.
    world.Clear();
    Statics::ResetAll();
    Progress::hasBoughtHammer = true;
    Restart();
    EXPECT_FLOAT_EQ(mask->localPosition.x, 4) << "the mask where it was";
    EXPECT_TRUE(endObject->activeSelf());
    EXPECT_EQ(EndController::phase, 2);
    EXPECT_EQ(StoryPartner::phase, "end_decide");
    EXPECT_TRUE(Nurse::actionsLocked);
    EXPECT_EQ(end->atCrack, 3);
    EXPECT_TRUE(end->crack->gameObject()->activeSelf());
    EXPECT_EQ(end->crack->sprite, end->crackSprite[2]);
    EXPECT_FALSE(end->spiegelLinien->activeSelf());
    EXPECT_FALSE(end->darkness->activeSelf());
    EXPECT_FALSE(end->whiteOut->gameObject()->activeSelf()) << "no second flash";
    EXPECT_TRUE(end->aliveBg->gameObject()->activeInHierarchy());
    EXPECT_TRUE(end->closingMask->gameObject()->activeSelf());
    EXPECT_EQ(nurse->activeDetail, nullptr) << "the end porch waits for the decision";
    EXPECT_TRUE(Log::Has(Log::Level::Info, "END", "at the decision"));
    // The hammer is not taken up again: a tap on it leaves the decision as it is.
    Tap(HammerOnScreen());
    EXPECT_EQ(EndController::phase, 2);

    // A mask's place that no stroke can reach starts in the middle, with a log line.
    world.Clear();
    Statics::ResetAll();
    Progress::hasBoughtHammer = true;
    ASSERT_TRUE(Storage::WriteFile(EndPorchResume::kFile, R"({"at": "decide", "mask": 1e30})"));
    Restart();
    EXPECT_EQ(EndController::phase, 2);
    EXPECT_FLOAT_EQ(mask->localPosition.x, 0);
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "END", "the mask's place"));
}

TEST_F(EndControllerTest, InEnglishTheEndTextOfAResumedEndingIsTranslatedOnce) {
    ASSERT_TRUE(Translation::LoadTable());
    Translation::language = "en";
    Translation::standardCatName = "Pimzel";
    Progress::hasBoughtHammer = true;
    ASSERT_TRUE(Storage::WriteFile(EndPorchResume::kFile, R"({"at": "decide"})"));
    Log::StartCapture();
    Restart();
    ASSERT_EQ(EndController::phase, 2);
    EXPECT_EQ(end->endText->text, "The end. Pimzel will never forget you.");
    EXPECT_FALSE(Log::Has(Log::Level::Warning, "TEXT", "translation nicht gefunden")) << "no text is translated twice";
}

TEST_F(EndControllerTest, ABrokenOrStaleDecisionFileStartsInTheHouse) {
    struct Case {
        const char* file;
        bool hammerBought;
        bool warns;
    } cases[] = {
        {"{ not json", true, true},
        {R"({"at": "somewhere"})", true, true},
        {R"({"at": 2})", true, true},
        {R"({"at": "decide"})", false, false},  // a game started over since: forgotten
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Statics::ResetAll();
        Log::StartCapture();
        ASSERT_TRUE(Storage::WriteFile(EndPorchResume::kFile, c.file));
        Progress::hasBoughtHammer = c.hammerBought;
        Restart();
        EXPECT_FALSE(endObject->activeSelf());
        EXPECT_EQ(EndController::phase, -1);
        EXPECT_EQ(Log::Has(Log::Level::Warning, "END", "ending.json"), c.warns);
        EXPECT_EQ(Storage::Exists(EndPorchResume::kFile), c.hammerBought);
        world.Clear();
    }
}

TEST_F(EndControllerTest, ClosingPressureGrowsBeyondTwoUnitsFromTheMiddle) {
    struct Case {
        float m, p;
    } cases[] = {{0, -0.6f}, {2, 0}, {-2, 0}, {3, 0.3f}, {-3, 0.3f}, {5.34f, 1}, {-15, 1}, {1, -0.3f}};
    for (const Case& c : cases) EXPECT_NEAR(EndController::ClosingPressure(c.m), c.p, 1e-3f) << c.m;
}

TEST_F(EndControllerTest, TheIrisStandsStillAtTwoAndOpensAgainNearTheMiddle) {
    Begin();
    BreakTheMirror();
    mask->localPosition = {6, 0, 0};
    Frames(100);
    const float closed = end->closingMask->localScale.x;
    EXPECT_NEAR(closed, 1 - 0.25f, 0.01f);
    for (float m : {2.0f, -2.0f}) {
        mask->localPosition = {m, 0, 0};
        const float before = end->closingMask->localScale.x;
        Frames(20);
        EXPECT_FLOAT_EQ(end->closingMask->localScale.x, before) << m;
    }
    mask->localPosition = {0, 0, 0};
    Frames(40);
    EXPECT_NEAR(end->closingMask->localScale.x, closed + 0.1f, 0.005f);
    // Vertically it closes faster, and it rises as it closes.
    EXPECT_LT(end->closingMask->localScale.y, end->closingMask->localScale.x);
    EXPECT_GT(end->closingMask->localPosition.y, 0);
}

TEST_F(EndControllerTest, TheSideOfTheMaskDecidesWhenTheIrisCloses) {
    struct Case {
        float m;
        bool alive;
    } cases[] = {{6, true}, {-6, false}, {15, true}};
    for (const Case& c : cases) {
        Statics::ResetAll();
        Begin();
        BreakTheMirror();
        mask->localPosition = {c.m, 0, 0};
        int frames = 0;
        while (EndController::phase == 2 && frames < 500) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(EndController::phase, 3) << c.m;
        EXPECT_NEAR(frames, 390, 5) << c.m;
        EXPECT_EQ(Progress::isFinallyAlive, c.alive) << c.m;
        EXPECT_FLOAT_EQ(EndController::maskAtDecision, c.m);
        EXPECT_FALSE(endObject->activeSelf());
        EXPECT_FALSE(end->catMaskAlive->activeSelf());
        ASSERT_NE(nurse->activeDetail, nullptr);
        EXPECT_EQ(nurse->activeDetail->name, "end porch");
        EXPECT_TRUE(Log::Has(Log::Level::Info, "END", "trigger end"));
        // The side's line showed through the closing membrane, the other side's did not.
        EXPECT_GT(end->topEndLines[c.alive ? 0 : 1]->color.a, 0.9f);
        EXPECT_FLOAT_EQ(end->topEndLines[c.alive ? 1 : 0]->color.a, 0);
        // The room restore shows the ending again whenever the hammer has dropped: it stays away.
        endObject->SetActive(true);
        EXPECT_FALSE(endObject->activeSelf());
        world.Clear();
    }
}

TEST_F(EndControllerTest, OnATabletTheIrisStandsDeeperAndTheTitlesFurtherRight) {
    Device::screenWidth = 1024;
    Device::screenHeight = 768;
    LoadRoom();
    Frames(2);
    ASSERT_GT(Nurse::iPadOne, 0);
    GameObject* o = world.Find("ending/endObject", true);
    end = o->GetComponent<EndController>();
    const float aliveX = end->pimzelIsAlive->localPosition.x;
    o->SetActive(true);
    EXPECT_FLOAT_EQ(end->pimzelIsAlive->localPosition.x, aliveX + 1);
    end->atCrack = 2;
    end->phase = 1;
    end->readyToCrack = true;
    end->hammer->transform()->localRotation = Quaternion::Euler(0, 0, -55);
    Frame();
    ASSERT_EQ(EndController::phase, 2);
    // One unit in front of the camera, which backs off on a tablet (0.75 on a phone).
    Transform* eye = Camera::main()->transform();
    EXPECT_NEAR(end->closingMask->position().z - eye->position().z, 1.0f, 1e-4f);
}

TEST_F(EndControllerTest, ATouchMadeWhileLockedIsNeverDeliveredAfterUnlocking) {
    Begin();
    ThingScript* box = Thing("room/wall a/box");
    ASSERT_NE(box, nullptr);
    Vector3 s = Camera::main()->WorldToScreenPoint(box->transform()->position());
    Vector2 at{s.x / 1280, s.y / 720};
    Frame({{'d', at}});
    Frame();
    Nurse::actionsLocked = false;  // as the end porch unlocks, while the finger is still down
    Frame({{'u', at}});
    Frames(3);
    EXPECT_EQ(nurse->activeDetail, nullptr);
    EXPECT_NE(box->touchPhase, "ended");
    // A touch of its own after unlocking works as ever.
    Tap(at);
    Frames(2);
    ASSERT_NE(nurse->activeDetail, nullptr);
}

TEST_F(EndControllerTest, AStartInTheEndingsPhasesDropsTheHammer) {
    struct Case {
        const char* phase;
        bool drops;
    } cases[] = {{"end_intro", true}, {"end_decide", true}, {"end_porch", false}, {"", false}};
    for (const Case& c : cases) {
        Statics::ResetAll();
        StoryController::startPhase = c.phase;
        world.CreateObject("ending")->AddComponent<EndStartSwitch>();
        EXPECT_EQ(Progress::didHammerDrop, c.drops) << c.phase;
        StoryController::startPhase.clear();
        world.Clear();
    }
}

TEST_F(EndControllerTest, TheEndTextIsTranslatedOnceAndNamesTheCat) {
    struct Case {
        const char* language;
        const char* text;
    } cases[] = {{"de", "Ende. Mimi wird dich nie vergessen."}, {"en", "The end. Mimi will never forget you."}};
    for (const Case& c : cases) {
        Statics::ResetAll();
        ASSERT_TRUE(Translation::LoadTable());
        Translation::language = c.language;
        Progress::catName = "Mimi";
        Begin();
        EXPECT_EQ(end->endText->text, c.text) << c.language;
        // The iris opens over it at the decision: nothing translates it a second time.
        BreakTheMirror();
        Frames(2);
        EXPECT_EQ(end->endText->text, c.text) << c.language;
        EXPECT_FALSE(Log::Has(Log::Level::Warning, "TEXT", "nicht gefunden")) << c.language;
        world.Clear();
    }
}

// A phone sends a paused game to the background, where it may be ended without another
// word: the decision as it stood at the pause (the mask just pushed, the iris half shut)
// is what the next start opens.
TEST_F(EndControllerTest, APauseDuringTheDecisionResumesWhereItWas) {
    Begin();
    BreakTheMirror();
    Progress::hasBoughtHammer = true;
    mask->localPosition = {-6, 0, 0};
    Frames(100);
    mask->localPosition = {-9, 0, 0};
    Frames(10);
    const float iris = end->closingMask->localScale.x;
    ASSERT_LT(iris, 0.8f);
    // As the window system says it: the app goes to the background, and is gone.
    world.Broadcast([](Component* c) { c->OnApplicationFocus(false); });
    world.Broadcast([](Component* c) { c->OnApplicationPause(true); });
    world.Clear();
    Statics::ResetAll();
    Progress::hasBoughtHammer = true;
    Restart();
    EXPECT_EQ(EndController::phase, 2);
    EXPECT_FLOAT_EQ(mask->localPosition.x, -9);
    // (The restart's first frames have gone on closing it, by 0.0025 each.)
    EXPECT_NEAR(end->closingMask->localScale.x, iris, 0.011f);
    EXPECT_TRUE(Nurse::actionsLocked);
    // The rest of the closing, not all of it again.
    Frames(int(std::ceil((iris - 0.03f) / 0.0025f)) + 5);
    EXPECT_EQ(EndController::phase, 3);
    EXPECT_FALSE(Progress::isFinallyAlive);
}

TEST_F(EndControllerTest, TheGyroscopeOrATiltSwingsTheHammerToo) {
    Begin();
    TakeHammer();
    // The gyroscope's rate about x swings it to the right, about z to the left.
    Input::gyroEnabled = true;
    Input::gyroRotationRate = {1, 0, 0};
    Frame();
    EXPECT_NEAR(end->swingF, 0.05f, 1e-4f);
    Input::gyroRotationRate = {0, 0, 2};
    Frame();
    EXPECT_NEAR(end->swingF, -0.05f, 1e-4f);
    // One that reports nothing leaves the swing to the finger and the tilt.
    Input::gyroRotationRate = {};
    const float before = end->swingF;
    for (int i = 1; i <= 5; ++i) {
        Input::SetAcceleration(Vector3{0, 0.08f * float(i), -1}.normalized());
        Frame();
    }
    EXPECT_GT(end->swingF, before + 0.9f);
    EXPECT_TRUE(end->readyToCrack);
    for (int i = 4; i >= 0; --i) {
        Input::SetAcceleration(Vector3{0, 0.08f * float(i), -1}.normalized());
        Frame();
    }
    Frames(40);
    EXPECT_EQ(end->atCrack, 1);
    Input::gyroEnabled = false;
}
