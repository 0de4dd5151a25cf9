// The lucky cat's slot machine as shipped: where a stopped reel settles, that a machine
// without power never spins, the two prizes and their order, and the reels standing on the
// line of the last prize won when the close-up opens again.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/statics.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "persistence/progress/progress.hpp"
#include "puzzles/lucky_cat/lucky_cat_script.hpp"

namespace {

class LuckyCatTest : public ::testing::Test {
protected:
    void SetUp() override {
        Statics::ResetAll();
        tmpl = Resources::LoadTemplate("Details/winkekatze");
        ASSERT_NE(tmpl, nullptr);
    }
    void TearDown() override { world.Clear(); }

    // A fresh copy of the close-up on the first layer, after its first frame.
    LuckyCatScript* Open() {
        if (view) Destroy(view);
        Nurse::detailLayer = 1;
        view = Instantiate(tmpl);
        view->SetActive(true);
        Frames();
        auto* cat = view->GetComponent<LuckyCatScript>();
        EXPECT_NE(cat, nullptr);
        EXPECT_EQ(cat->w.size(), 3u);
        return cat;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    }
    // The reels put where they stand still with `symbols` below their rest, as a stop would.
    void StandOn(LuckyCatScript* cat, float r0, float r1, float r2) {
        const float down[3] = {r0, r1, r2};
        for (int i = 0; i < 3; ++i) {
            cat->wTarget[size_t(i)] = -down[i] * cat->wMargin - 0.1f;
            cat->w[size_t(i)]->transform->localPosition.y = cat->wTarget[size_t(i)];
        }
        Frames(2);
    }
    std::string Line(LuckyCatScript* cat) {
        std::string s;
        for (int i = 0; i < 3; ++i) {
            GameObject* o = cat->SymbolOnLine(i);
            s += (i ? " " : "") + (o ? o->name : std::string("-"));
        }
        return s;
    }
    void Touch(ThingScript* t) {
        t->touchPhase = "began";
        Frames();
    }

    World world;
    GameObject* tmpl = nullptr;
    GameObject* view = nullptr;
};

}  // namespace

TEST_F(LuckyCatTest, AReelStoppedBetweenTwoSymbolsSettlesOnTheNearerOne) {
    struct Case {
        float y, settles;
    } cases[] = {{-0.6f, -0.1f}, {-1.0f, -2.0f}, {-1.5f, -2.0f}, {-3.7f, -3.9f}, {-12.0f, -11.5f}};
    for (const Case& c : cases) EXPECT_NEAR(LuckyCatScript::StopTarget(c.y, 1.9f), c.settles, 1e-4f) << c.y;

    // The same in the running machine: a reel a little more than half a symbol down is
    // stopped by its button and comes to rest with the symbol above on the line.
    Progress::magnetsSolved = true;
    LuckyCatScript* cat = Open();
    ASSERT_TRUE(cat->isOn);
    cat->wTurning[0] = true;
    cat->w[0]->transform->localPosition.y = -1.15f;
    Touch(cat->wStopper[0]);
    EXPECT_FALSE(cat->wTurning[0]);
    Frames(90);
    EXPECT_NEAR(cat->w[0]->transform->localPosition.y, -2.0f, 0.01f);
    EXPECT_EQ(cat->SymbolOnLine(0)->name, "heart");  // the first reel's last symbol, come round
}

TEST_F(LuckyCatTest, APullWithoutPowerOnlyMakesSparks) {
    for (bool solvedWhenClosed : {true, false}) {
        Statics::ResetAll();
        // Solved once but broken again before its close-up closed, or never solved.
        Progress::magnetsSolved = !solvedWhenClosed;
        Progress::magnetsSolvedWhenClosed = solvedWhenClosed;
        LuckyCatScript* cat = Open();
        EXPECT_FALSE(cat->isOn);
        Touch(cat->arm);
        Frames(30);
        EXPECT_FALSE(cat->AnyReelSpins());
        EXPECT_TRUE(cat->funken->IsPlaying("lucky_funken"));
        EXPECT_EQ(Line(cat), "4 fish heart");
        EXPECT_FALSE(cat->poster->activeSelf());
        EXPECT_FALSE(Progress::luckySolved);
    }
}

TEST_F(LuckyCatTest, APullWithPowerSpinsAllThreeReels) {
    Progress::magnetsSolved = true;
    LuckyCatScript* cat = Open();
    Touch(cat->arm);
    EXPECT_TRUE(cat->wTurning[0] && cat->wTurning[1] && cat->wTurning[2]);
    EXPECT_FALSE(cat->funken->IsPlaying("lucky_funken"));
}

TEST_F(LuckyCatTest, TheSecondPrizeBeforeTheFirstSolvesTheMachineAndTheFirstCanNoLongerBeWon) {
    Progress::magnetsSolved = true;
    LuckyCatScript* cat = Open();
    StandOn(cat, 0, 1, 3);
    EXPECT_EQ(Line(cat), "4 2 5");
    EXPECT_TRUE(Progress::luckySolved);
    EXPECT_TRUE(cat->mnbite->activeInHierarchy());
    EXPECT_TRUE(cat->mnbiteRig->IsPlaying("lucky_win"));
    StandOn(cat, 2, 2, 2);
    EXPECT_EQ(Line(cat), "3 3 3");
    EXPECT_FALSE(cat->poster->activeSelf()) << "a solved machine examines no prize line";
}

TEST_F(LuckyCatTest, ThreeThreesPopThePosterOutOnlyWhileItIsNotOutAlready) {
    Progress::magnetsSolved = true;
    LuckyCatScript* cat = Open();
    StandOn(cat, 2, 2, 2);
    EXPECT_TRUE(cat->poster->activeSelf());
    EXPECT_FALSE(Progress::luckySolved);

    // Eaten by the cat, the poster cannot be won again: the reels open on its line.
    Progress::AddToInventory("poster");
    cat = Open();
    EXPECT_EQ(Line(cat), "3 3 3");
    Frames(5);
    EXPECT_FALSE(cat->poster->activeSelf());
}

TEST_F(LuckyCatTest, AReopenedMachineStandsOnTheLineOfTheLastPrizeWon) {
    Progress::magnetsSolved = true;
    Progress::posterHangs = true;
    EXPECT_EQ(Line(Open()), "3 3 3");
    Progress::luckySolved = true;
    LuckyCatScript* cat = Open();
    EXPECT_EQ(Line(cat), "4 2 5");
    // "mnbite" still lies on the rig, handed out, until the cat takes it; once the stairs
    // are unlocked with it, the rig is empty.
    EXPECT_TRUE(cat->mnbite->activeInHierarchy());
    Progress::hallStairsUnlocked = true;
    EXPECT_FALSE(Open()->mnbite->activeInHierarchy());
}

TEST_F(LuckyCatTest, TheReelsSoundWindsDownOnceTheyStopAndFadesBehindTheMagnets) {
    Progress::magnetsSolved = true;
    LuckyCatScript* cat = Open();
    Touch(cat->arm);
    Frames(20);
    AudioSource* sound = cat->audioSource;
    EXPECT_EQ(sound->clip, cat->gameSound);
    EXPECT_TRUE(sound->loop);
    EXPECT_GT(sound->volume, 0.95f);
    EXPECT_FLOAT_EQ(sound->pitch, 1);
    for (int i = 0; i < 3; ++i) {
        cat->wStopper[size_t(i)]->touchPhase = "began";
        Frames();
    }
    Frames(5);
    // Lower and slower together: the pitch follows the volume down to 0.3.
    EXPECT_LT(sound->volume, 0.5f);
    EXPECT_NEAR(sound->pitch, 0.3f + 0.7f * sound->volume, 0.02f);

    // Spinning again, then the magnets open over it: the sound fades out.
    Touch(cat->arm);
    Frames(20);
    Nurse::detailLayer = 2;
    Frames(30);
    EXPECT_LT(sound->volume, 0.01f);
    EXPECT_TRUE(cat->AnyReelSpins());
}
