// The computer's password, adverts and order, in a small close-up with a camera at the
// origin looking along +z. Fingers are fed to Input directly; the pointer's touch phase
// is set as the frame controller would hand it over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/computer/computer_controller.hpp"

namespace {

// Loads the close-up into its own world and moves it on frame by frame, so a test can count frames
// exactly. A test that goes through several cases clears the world and resets the statics before
// each further Load.
class ComputerTest : public ::testing::Test {
protected:
    // The screen size fixes the pixels that KeyOnScreen returns. Touch is switched on after the
    // reset, so it holds whatever the reset does to it.
    void SetUp() override {
        Device::screenWidth = 1280;
        Device::screenHeight = 720;
        Statics::ResetAll();
        Input::touchSupported = true;
    }
    void TearDown() override {
        world.Clear();
        Input::touchSupported = false;
        Input::Reset();
    }
    void Load() {
        SceneLoader::LoadSceneFile(std::string(PIMZEL_TEST_DIR) + "/fixtures/computer/view.json");
        pc = world.FindObjectOfType<ComputerController>(true);
        ASSERT_NE(pc, nullptr);
        Frame();  // Start
    }
    // One frame; `feed` puts the frame's fingers in.
    template <class F> void Frame(F feed) {
        // The order matters: BeginFrame opens the new input frame, the fingers go into it, and
        // only then does the game's frame read them.
        Input::BeginFrame();
        feed();
        FrameLoop::RunFrame(1.0f / 60.0f);
    }
    void Frame() { Frame([] {}); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Projects the key's present position through the main camera. A pressed key has moved, so the
    // point taken for its lift differs a little from the one for its press.
    Vector2 KeyOnScreen(int i) const {
        Vector3 s = Camera::main()->WorldToScreenPoint(pc->button[size_t(i)]->transform()->position());
        return {s.x, s.y};
    }
    // Fingers 0.. on the given keys, all in one frame; and all of them lifted in one frame.
    void PressTogether(const std::vector<int>& keys) {
        // Finger f goes on keys[f], so LiftTogether needs the same list in the same order to lift
        // each finger from its own key.
        Frame([&] {
            for (size_t f = 0; f < keys.size(); ++f) Input::TouchDown(int(f), KeyOnScreen(keys[f]));
        });
    }
    void LiftTogether(const std::vector<int>& keys) {
        Frame([&] {
            for (size_t f = 0; f < keys.size(); ++f) Input::TouchUp(int(f), KeyOnScreen(keys[f]));
        });
    }
    // Press and lift take a frame each, so two taps in a row are never on the screen together.
    void TapKey(int key, int finger = 0) {
        Frame([&] { Input::TouchDown(finger, KeyOnScreen(key)); });
        Frame([&] { Input::TouchUp(finger, KeyOnScreen(key)); });
    }
    // Names the shown sprite by comparing its pointer with the controller's own sprites. A sprite
    // the scene left unset is skipped, or it would match a renderer that shows nothing. "?" means
    // none of them is shown.
    std::string Display() const {
        const Sprite* s = pc->passwordSprite->sprite;
        const std::pair<const Sprite*, const char*> names[] = {
            {pc->spriteTextCursor, "cursor"}, {pc->spriteAsterisk1, "1"},
            {pc->spriteAsterisk2good, "2 good"}, {pc->spriteAsterisk3good, "3 good"}, {pc->spriteAsterisk4good, "4 good"},
            {pc->spriteAsterisk2bad, "2 bad"}, {pc->spriteAsterisk3bad, "3 bad"}, {pc->spriteAsterisk4bad, "4 bad"}};
        for (auto [sprite, name] : names)
            if (sprite && s == sprite) return name;
        return "?";
    }
    bool ErrorShows() const { return pc->passwordError->activeSelf(); }
    // The pointer's tip set to a world point of the screen, then touched there.
    void ClickPointerAt(Vector3 world) {
        // Only x and y move; the pointer keeps its own depth. The parameter hides the fixture's
        // world here.
        pc->cursor->transform()->SetPosition({world.x, world.y, pc->cursor->transform()->position().z});
        // The phase is set by hand and not through Input, so it has to be in place before the
        // frame runs.
        pc->cursor->touchPhase = "began";
        Frame();
    }
    // Needs a view still at the password. The frame of the lift does not count towards the 38, so
    // the last of them is the one that unlocks.
    void Unlock() {
        PressTogether({0, 1, 2, 3});
        LiftTogether({0, 1, 2, 3});
        Frames(38);
        ASSERT_EQ(pc->atScreenPhase, 1);
    }
    // Goes on from Unlock. The 45 frames let all three adverts come up, and the first child of
    // each is its close button.
    void CloseAllPopups() {
        Frames(45);
        for (GameObject* p : pc->popups) ClickPointerAt(p->transform->GetChild(0)->position());
        ASSERT_EQ(pc->atScreenPhase, 2);
    }
    // Two marker objects stand at opposite corners of the button. Their world positions are read
    // afresh, so the middle is right on a turned screen too.
    Vector3 OrderButtonMiddle() const {
        return (pc->amazonBtnFrom->transform->position() + pc->amazonBtnTo->transform->position()) * 0.5f;
    }

    World world;
    Ref<ComputerController> pc;
};

TEST_F(ComputerTest, KeysPressedTogetherShowGoodAsterisksAndUnlockFromThreeOn) {
    struct Case {
        std::vector<int> keys;
        const char* shown;
        bool unlocks;
    } cases[] = {{{0, 1, 2, 3}, "4 good", true}, {{3, 1, 0}, "3 good", true}, {{2, 0}, "2 good", false}, {{1}, "1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Without this the controller of the case before would still be in the world when Load
        // looks for one.
        world.Clear();
        Statics::ResetAll();
        Input::touchSupported = true;
        Load();
        PressTogether(c.keys);
        EXPECT_EQ(pc->atAsterisk, int(c.keys.size()));
        EXPECT_EQ(Display(), c.shown);
        for (int k : c.keys) EXPECT_TRUE(pc->buttonPressed[size_t(k)]);
        // A pressed key sits lower in the keyboard (the keys' group is turned a quarter).
        EXPECT_NEAR(pc->button[size_t(c.keys[0])]->transform()->localPosition.x, pc->buttonPos[size_t(c.keys[0])].x + 0.25f, 1e-5);
        LiftTogether(c.keys);
        // The wait after the lift: 37 frames change nothing, the 38th decides.
        Frames(37);
        EXPECT_EQ(pc->atScreenPhase, 0) << "not before 38 frames after the last release";
        Frame();
        EXPECT_EQ(pc->atScreenPhase, c.unlocks ? 1 : 0);
        EXPECT_EQ(ErrorShows(), !c.unlocks);
        if (!c.unlocks) {
            // A refused password goes back to the cursor in the same frame that shows the sign.
            EXPECT_EQ(Display(), "cursor");
        }
    }
}

// How the keys were pressed decides, not how many: the second tap already spoils the attempt, and
// two more keys pressed together only make it "4 bad".
TEST_F(ComputerTest, KeysOneAfterAnotherAreBadAndFingersTogetherCannotMendIt) {
    Load();
    TapKey(0);
    EXPECT_EQ(Display(), "1");
    TapKey(1);
    EXPECT_EQ(Display(), "2 bad");
    PressTogether({2, 3});
    EXPECT_EQ(Display(), "4 bad");
    LiftTogether({2, 3});
    Frames(40);
    EXPECT_EQ(pc->atScreenPhase, 0);
    EXPECT_TRUE(ErrorShows());
}

TEST_F(ComputerTest, AKeyPressedWhileCountingHoldsTheCheckUntilItsRelease) {
    Load();
    PressTogether({0, 1, 2});
    LiftTogether({0, 1, 2});
    // Still inside the wait of 38 frames, so the three good keys have not been checked yet.
    Frames(20);
    Frame([&] { Input::TouchDown(0, KeyOnScreen(3)); });  // a late fourth key alone
    EXPECT_EQ(Display(), "4 bad");  // one finger on the screen: no longer at once
    // Well past 38 frames, so only the held key can be what stops the check.
    Frames(60);
    EXPECT_EQ(pc->atScreenPhase, 0);
    EXPECT_FALSE(ErrorShows()) << "no check while a key is down";
    Frame([&] { Input::TouchUp(0, KeyOnScreen(3)); });
    // The wait starts over with this release; the 20 frames from before are not carried on.
    Frames(38);
    EXPECT_TRUE(ErrorShows());
}

TEST_F(ComputerTest, AfterAnErrorKeysTypeNothingUntilTheSignHides) {
    Load();
    TapKey(0);
    TapKey(1);
    Frames(38);
    ASSERT_TRUE(ErrorShows());
    // The sign comes up in the 38th frame and has taken its first step of growth in that same
    // frame.
    EXPECT_EQ(pc->passwordError->transform->localScale.x, 0.15f) << "grows from zero by 0.15 of the way";
    PressTogether({0, 1, 2, 3});
    EXPECT_EQ(pc->atAsterisk, 2) << "ignored while the sign shows";
    LiftTogether({0, 1, 2, 3});
    // Long enough for the sign to grow, stay and hide. The Unlock that follows shows that the
    // ignored keys left nothing behind.
    Frames(200);
    EXPECT_FALSE(ErrorShows());
    EXPECT_EQ(pc->atAsterisk, 0);
    EXPECT_TRUE(pc->isPasswordAtOnce);
    Unlock();
}

TEST_F(ComputerTest, ATouchReachesAKeyWithin100PixelsAloneAnd500WithOtherFingers) {
    Load();
    // Taken once while the key is up. A pressed key moves, and distances measured from it would be
    // off.
    Vector2 key0 = KeyOnScreen(0);
    struct Case {
        float off;
        bool presses;
    } alone[] = {{99, true}, {101, false}};
    for (const Case& c : alone) {
        Frame([&] { Input::TouchDown(0, key0 - Vector2{0, c.off}); });
        EXPECT_EQ(pc->buttonPressed[0], c.presses) << c.off;
        Frame([&] { Input::TouchUp(0, key0 - Vector2{0, c.off}); });
        EXPECT_FALSE(pc->buttonPressed[0]);
    }
    // With a finger held on key 3, another one 450 pixels below key 0 still reaches it.
    Frame([&] { Input::TouchDown(0, KeyOnScreen(3)); });
    Frame([&] { Input::TouchDown(1, key0 - Vector2{0, 450}); });
    EXPECT_TRUE(pc->buttonPressed[0]);
    Frame([&] { Input::TouchDown(2, key0 - Vector2{0, 520}); });  // beyond 500: nothing more
    // Keys 3 and 0 are down; the third finger added none.
    EXPECT_EQ(std::count(pc->buttonPressed.begin(), pc->buttonPressed.end(), true), 2);
}

TEST_F(ComputerTest, LiftingAFingerAnywhereReleasesTheNearestHeldKey) {
    Load();
    PressTogether({0, 3});
    // The finger on key 0 lifts far to the right: key 3 is nearer there, so it goes up.
    Frame([&] { Input::TouchUp(0, KeyOnScreen(3) + Vector2{300, 0}); });
    // The lift point picks the key, not the finger that pressed it: key 0 stays down though its
    // finger has gone.
    EXPECT_TRUE(pc->buttonPressed[0]);
    EXPECT_FALSE(pc->buttonPressed[3]);
    EXPECT_EQ(pc->button[3]->transform()->localPosition.x, pc->buttonPos[3].x);
    // A finger left as the only one that now leads is no new press.
    Frame();
    EXPECT_EQ(pc->atAsterisk, 2);
}

TEST_F(ComputerTest, WithTheMouseTheHeldSpaceKeyIsTheSecondFinger) {
    // Set before Load, so the view's first frame already finds a mouse and shows the note about
    // the space key.
    Input::touchSupported = false;
    Load();
    EXPECT_TRUE(pc->spaceKeyNote->activeSelf());
    auto click = [&](int key) {
        Vector2 p = KeyOnScreen(key);
        Frame([&] { Input::MouseButton(0, true, p); });
        Frame([&] { Input::MouseButton(0, false, p); });
    };
    // Held through all four clicks. Each click lifts before the next one, which would make the
    // keys bad without a second finger down.
    Input::Key("space", true);
    for (int k = 0; k < 4; ++k) click(k);
    EXPECT_EQ(Display(), "4 good");
    Input::Key("space", false);
    Frames(38);
    EXPECT_EQ(pc->atScreenPhase, 1);
}

TEST_F(ComputerTest, TheOrderButtonWaitsForAllThreeAdvertsToClose) {
    Load();
    EXPECT_FALSE(pc->spaceKeyNote->activeSelf());
    Unlock();
    Frames(45);
    for (GameObject* p : pc->popups) EXPECT_TRUE(p->activeSelf());
    EXPECT_TRUE(pc->amazon->activeSelf());
    for (size_t i = 0; i < 3; ++i) {
        ClickPointerAt(OrderButtonMiddle());
        EXPECT_FALSE(Progress::hasBoughtHammer);
        // A close button is a finger wide: just inside its reach closes the advert, just outside does not.
        Vector3 close = pc->popups[i]->transform->GetChild(0)->position();
        ClickPointerAt(close + Vector3{ComputerController::closeReach + 0.01f, 0, 0});
        EXPECT_TRUE(pc->popups[i]->activeSelf());
        ClickPointerAt(close + Vector3{0.4f, 0.2f, 0});
        EXPECT_FALSE(pc->popups[i]->activeSelf());
    }
    EXPECT_EQ(pc->atScreenPhase, 2);
    // Just outside a corner misses; inside orders and saves.
    ClickPointerAt(pc->amazonBtnFrom->transform->position() - Vector3{0.05f, 0, 0});
    EXPECT_EQ(pc->atScreenPhase, 2);
    ClickPointerAt(OrderButtonMiddle());
    EXPECT_EQ(pc->atScreenPhase, 3);
    EXPECT_TRUE(Progress::hasBoughtHammer);
    EXPECT_TRUE(Progress::didHammerDrop);
    EXPECT_TRUE(pc->amazonWhite->activeSelf());
    EXPECT_TRUE(pc->amazonLoading->activeSelf());
    Frames(119);
    EXPECT_FALSE(pc->amazonThanks->activeSelf());
    Frame();
    EXPECT_FALSE(pc->amazonLoading->activeSelf());
    EXPECT_TRUE(pc->amazonThanks->activeSelf());
}

TEST_F(ComputerTest, AnAdvertTouchedBeforeAllHaveComeUpLeavesTheRestToClose) {
    Load();
    Unlock();
    Frames(12);  // only the first advert is up
    ClickPointerAt(pc->popups[0]->transform->GetChild(0)->position());
    // No advert is on the screen now, but two are still to come, so this must not pass for all of
    // them closed.
    EXPECT_EQ(pc->atScreenPhase, 1);
    Frames(30);
    for (size_t i = 1; i < 3; ++i) EXPECT_TRUE(pc->popups[i]->activeSelf());
}

TEST_F(ComputerTest, OnATabletTheOrderButtonStaysWhereItIsDrawn) {
    // Set between the reset in SetUp and Load, so the view is already built as on a tablet.
    Nurse::iPadOne = 1;
    Load();
    EXPECT_NE(pc->rotateGroup->transform->localEulerAngles().z, 0) << "a tablet keeps the screen's turn";
    Unlock();
    CloseAllPopups();
    // Hits only if the button's area is tested with the screen's turn taken in.
    ClickPointerAt(OrderButtonMiddle());
    EXPECT_EQ(pc->atScreenPhase, 3);
}

TEST_F(ComputerTest, APhoneStraightensTheScreen) {
    Load();
    EXPECT_EQ(pc->rotateGroup->transform->localEulerAngles().z, 0);
}

TEST_F(ComputerTest, TheViewOpensWhereTheSavedOrderLeftIt) {
    struct Case {
        bool bought, dropped;
        int phase;
    } cases[] = {{false, false, 0}, {true, false, 2}, {true, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        world.Clear();
        Statics::ResetAll();
        // Set after the reset, which could wipe them, and before Load, whose first frame reads
        // them.
        Progress::hasBoughtHammer = c.bought;
        Progress::didHammerDrop = c.dropped;
        Load();
        EXPECT_EQ(pc->atScreenPhase, c.phase);
        // Bought but not dropped opens in phase 2: the password and the adverts are skipped and
        // the order page is there.
        EXPECT_EQ(pc->passwordField->activeSelf(), !c.bought);
        EXPECT_EQ(pc->amazon->activeSelf(), c.bought);
        EXPECT_EQ(pc->amazonThanks->activeSelf(), c.dropped);
        EXPECT_EQ(pc->amazonWhite->activeSelf(), c.dropped);
    }
}

TEST_F(ComputerTest, ClosingTheViewAsksForTheArticleOnlyOnceTheHammerIsBought) {
    for (bool bought : {false, true}) {
        world.Clear();
        Statics::ResetAll();
        // Emptied by hand, so a request from an earlier round or test cannot be taken for this
        // one's.
        PhonePartner::iWantToUnlockPurrapedia.clear();
        Progress::hasBoughtHammer = bought;
        Load();
        // Switching the object off is how the view closes; the request is made right then, without
        // another frame.
        pc->gameObject()->SetActive(false);
        EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, bought ? "quanten computer" : "") << bought;
    }
}

TEST_F(ComputerTest, TheCatPeeksInOnlyOnTheSecondLayer) {
    Load();
    Transform* head = pc->catHead->transform;
    Nurse::detailLayer = 1;
    Frames(10);
    EXPECT_EQ(pc->appearF, 0);
    EXPECT_FALSE(pc->catHead->activeSelf());
    Nurse::detailLayer = 2;
    Frame();
    // One frame on the second layer adds 0.02. At that pace 1.3 x appearF passes 1 in the 39th
    // frame (1.3 x 0.78 = 1.014), well within the 60 below.
    EXPECT_FLOAT_EQ(pc->appearF, 0.02f);
    EXPECT_TRUE(pc->catHead->activeSelf());
    EXPECT_LT(head->localPosition.y, -3.9f);
    Frames(60);  // 1.3 x appearF reaches 1 before appearF does: the head is all the way up
    EXPECT_NEAR(head->localPosition.y, 0, 1e-4);
    EXPECT_NEAR(pc->catPaw->transform->localPosition.x, 0, 1e-4);
    Nurse::detailLayer = 1;
    // The cat leaves faster than it comes: 20 frames are enough to take appearF back to 0.
    Frames(20);
    EXPECT_EQ(pc->appearF, 0);
    EXPECT_FALSE(pc->catPaw->activeSelf());
}

TEST_F(ComputerTest, ThePointerStaysOnTheScreenAndTheMouseFollowsIt) {
    Load();
    Vector2 mouseStart = pc->mouseStart;
    // Far outside on both axes; the next frame pulls the pointer back to the edge at 1.8 and -2.5.
    pc->cursor->transform()->localPosition = {9, -9, 0};
    Frame();
    EXPECT_EQ(pc->cursor->transform()->localPosition, (Vector3{1.8f, -2.5f, 0}));
    Vector3 m = pc->mouse->transform->localPosition;
    // The mouse on the desk makes 0.3 of the pointer's way: 0.3 x 1.8 = 0.54 to the right and 0.3
    // x 2.5 = 0.75 down from its start.
    EXPECT_NEAR(m.x, mouseStart.x + 0.3f * 1.8f, 1e-5);
    EXPECT_NEAR(m.y, mouseStart.y - 0.3f * 2.5f, 1e-5);
    EXPECT_NEAR(pc->mouseCable->transform->localEulerAngles().z, 90 - 12.5f, 1e-3);
    // The cable stretches with the pointer's x: 0.93 + 0.07 x 1.8 = 1.056, and half of that is
    // 0.528.
    EXPECT_NEAR(pc->mouseCable->transform->localScale.y, 0.5f * (0.93f + 0.07f * 1.8f), 1e-5);
}

}  // namespace
