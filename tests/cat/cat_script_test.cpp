// The cat's creation, stroking, meowing, mask and placement, on a cat built in code.
#include <cmath>

#include "cat_fixture.hpp"

namespace {
// A minimal story partner: it registers itself when created so that the cat can reach it, and a
// phase change does nothing but store the name.
class FakeStory : public StoryPartner {
public:
    void Awake() override { Partners::Register<StoryPartner>(this); }
    void ChangePhaseNow(const std::string& name) override { phase = name; }
    std::vector<std::string> storyLines() const override { return {}; }
};
}  // namespace

TEST_F(CatTest, CreationRecordsPlaceAndStartsASilentPurr) {
    Build();
    EXPECT_FLOAT_EQ(cat->showPos.x, -5);
    // The root stands at y -3, so the hiding place lies 9 units below it.
    EXPECT_FLOAT_EQ(cat->hidePos.y, -12);
    EXPECT_FLOAT_EQ(cat->liveHeadStart.y, 2);
    ASSERT_TRUE(cat->purrAudioSource);
    EXPECT_TRUE(cat->purrAudioSource->loop);
    // The purr source exists from the start but is silent; it loops, so only its volume has to
    // change later.
    EXPECT_EQ(cat->purrAudioSource->volume, 0);
    ASSERT_TRUE(cat->audioSource);
    EXPECT_FALSE(cat->audioSource->playOnAwake);
    EXPECT_EQ(cat->speechBubbleRenderer->color.a, 0);
    EXPECT_EQ(cat->speechBubbleRig->gameObject()->name, "bubble rig");
}

// With every reference empty the calls only have to return without a crash, and the mask position
// falls back to 0.
TEST_F(CatTest, ACatWithoutPartsLivesThroughEverything) {
    Build(false);
    // Sixty moving frames pass the heart frames 15, 35 and 55 and the inventory frame 50, and 120
    // resting frames pass the eye's limit of 100, so each of these steps runs without its parts.
    Stroke(60, 120);
    cat->Meow(true);
    cat->Show();
    cat->Hide(false);
    cat->Center(true);
    cat->ResetPosition(true);
    cat->PutInMirror();
    cat->Grow();
    cat->MakeHeart();
    cat->ResetBtn();
    cat->HideBtn();
    cat->ChangeColor("normal");
    cat->Darken(true);
    Idle(10);
    EXPECT_EQ(cat->maskX(), 0);
}

// Fewer than 10 moving frames is a tap: a meow (with the hint when the belly holds something).
struct TapCase {
    const char* name;
    int moving;
    int items;
    bool meows;
    bool hintShown;
};
class CatTapTest : public CatTest, public ::testing::WithParamInterface<TapCase> {};

// The limit lies between nine and ten moving frames: nineWithItem still meows and shows the hint,
// while tenIsAStroke logs "hide" and stays quiet. Either way the end of the touch must clear the
// stroke count.
TEST_P(CatTapTest, ShortTouchMeowsLongStrokeHidesTheHint) {
    const TapCase& c = GetParam();
    Build();
    HoldItems(c.items);
    Stroke(c.moving);
    EXPECT_EQ(Meows() > 0, c.meows);
    EXPECT_EQ(cat->speechBubbleShown, c.hintShown);
    EXPECT_EQ(Log::Has(Log::Level::Info, "CAT", "hide"), !c.meows);
    EXPECT_EQ(Log::Has(Log::Level::Info, "CAT", "kein howto"), c.meows && c.items == 0);
    EXPECT_EQ(cat->strokeTimer, 0);
    EXPECT_FALSE(cat->isTouching);
}
INSTANTIATE_TEST_SUITE_P(Cat, CatTapTest,
                         ::testing::Values(TapCase{"tap", 0, 0, true, false}, TapCase{"nineEmpty", 9, 0, true, false},
                                           TapCase{"nineWithItem", 9, 1, true, true},
                                           TapCase{"tenIsAStroke", 10, 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatTest, TapWhileTheInventoryIsOpenClosesItWithoutMeowing) {
    Build();
    // The flag is set directly, so the test does not depend on the stroke that normally opens the
    // inventory.
    cat->showingInventory = true;
    Stroke(2);
    EXPECT_EQ(Meows(), 0);
    // A refused meow would log this line. Its absence shows that the tap never asked for one.
    EXPECT_FALSE(Log::Has(Log::Level::Info, "CAT", "cat busy"));
}

TEST_F(CatTest, HeartsOnMovingFrames15And35And55Only) {
    Build();
    Touch("began");
    std::vector<int> madeAt;
    for (int i = 1; i <= 60; ++i) {
        int before = HeartCopies();
        Touch("moved", {10, 0});
        // The stroke count is recorded rather than the loop index, so the test also shows that
        // resting frames do not advance it.
        if (HeartCopies() > before) madeAt.push_back(cat->strokeTimer);
        if (i == 15)
            for (int r = 0; r < 5; ++r) {  // resting at count 15 makes no more hearts
                int restBefore = HeartCopies();
                Touch("moved");
                EXPECT_EQ(HeartCopies(), restBefore);
            }
    }
    EXPECT_EQ(madeAt, (std::vector<int>{15, 35, 55}));
    // Child 0 is the template, so child 1 is the first copy.
    GameObject* heart = heartsFolder->transform->GetChild(1)->gameObject();
    EXPECT_TRUE(heart->activeSelf());
    // The template stands at x 1, so these whole steps allow a copy at x -1, 0, 1 or 2.
    float dx = 1 - heart->transform->localPosition.x;
    EXPECT_TRUE(dx == 2 || dx == 1 || dx == 0 || dx == -1) << dx;
}

TEST_F(CatTest, RestingFingerHalfOpensTheRightEyeAfter100Frames) {
    Build();
    Touch("began");
    // Twenty moving frames are enough to press both eyes down to a height of 0.2.
    for (int i = 0; i < 20; ++i) Touch("moved", {10, 0});
    EXPECT_NEAR(cat->liveEyeR->localScale.y, 0.2f, 0.01f);
    for (int i = 0; i < 100; ++i) Touch("moved");
    EXPECT_NEAR(cat->liveEyeR->localScale.y, 0.2f, 0.01f);  // 100 resting frames: still shut
    // Resting frame 101 is the first past the limit; the others give the lid time to ease up to
    // 0.65.
    for (int i = 0; i < 30; ++i) Touch("moved");
    EXPECT_NEAR(cat->liveEyeR->localScale.y, 0.65f, 0.01f);
    EXPECT_NEAR(cat->liveEyeR->localScale.x, -1.2f, 0.01f);
    // Only the right eye peeks; the left has to stay shut throughout.
    EXPECT_NEAR(cat->liveEyeL->localScale.y, 0.2f, 0.01f);
}

// At moving frame 50 the inventory opens only when all four conditions hold; else a meow.
struct InventoryCase {
    const char* name;
    int items;
    const char* outside;
    bool mirror;
    const char* phase;
    bool meows;
};
class CatInventoryTest : public CatTest, public ::testing::WithParamInterface<InventoryCase> {};

TEST_P(CatInventoryTest, Frame50OpensTheInventoryOrMeows) {
    const InventoryCase& c = GetParam();
    Build();
    HoldItems(c.items);
    CatScript::inventoryOutside = c.outside;
    StoryPartner::phase = c.phase;
    if (c.mirror) cat->PutInMirror();
    Touch("began");
    for (int i = 0; i < 50; ++i) Touch("moved", {10, 0});
    for (int i = 0; i < 5; ++i) Touch("moved");  // resting at 50 keeps asking
    // The count is exactly one although the resting frames ask again, because the clip of the
    // first meow is still playing.
    EXPECT_EQ(Meows(), c.meows ? 1 : 0);
    if (c.meows) {
        // A second meow is refused while the first one's clip plays.
        EXPECT_TRUE(Log::Has(Log::Level::Info, "CAT", "cat busy"));
        EXPECT_FALSE(cat->showingInventory);
    } else {
        // The open mouth counts no floating objects, and a meow is refused while it is open.
        EXPECT_TRUE(cat->showingInventory);
    }
}
// Each row after the first breaks just one of the four conditions, so a failing row names the
// condition that is no longer checked.
INSTANTIATE_TEST_SUITE_P(
    Cat, CatInventoryTest,
    ::testing::Values(InventoryCase{"allHold", 1, "", false, "", false},
                      InventoryCase{"emptyBelly", 0, "", false, "", true},
                      InventoryCase{"itemOutside", 1, "key", false, "", true},
                      InventoryCase{"inMirror", 1, "", true, "", true},
                      InventoryCase{"inTheEnding", 1, "", false, "end_porch", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatTest, MirrorSwapsTheHorizontalStroke) {
    Build();
    cat->PutInMirror();
    Touch("began");
    for (int i = 0; i < 30; ++i) Touch("moved", {10, 0});
    EXPECT_LT(cat->strokePos->localPosition.x, 0);
    EXPECT_LT(cat->strokePosClamped->localPosition.x, 0);
    EXPECT_LT(MaskX(), 0);
    // The body leans by −X: with X negative it turns the positive way.
    float z = cat->liveBody->localEulerAngles().z;
    EXPECT_GT(z, 0);
    EXPECT_LT(z, 180);
}

// The mask follows the stroke within ±3, or ±15 in the decision, where it never drifts back.
struct MaskCase {
    // startX places the mask before the stroke begins, and driftsBack says whether it returns
    // after the finger lifts.
    const char* name;
    const char* phase;
    float startX;
    float limit;
    bool driftsBack;
};
class CatMaskTest : public CatTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(CatMaskTest, StrokeDragsTheMaskWithinItsLimit) {
    const MaskCase& c = GetParam();
    Build();
    StoryPartner::phase = c.phase;
    SetMaskX(c.startX);
    Touch("began");
    // 600 frames of 10 pixels at 0.01 units each are 60 units of finger travel, far beyond either
    // limit, so the mask must end up held at its edge.
    for (int i = 0; i < 600; ++i) Touch("moved", {10, 0});
    EXPECT_LE(MaskX(), c.limit + 1e-4f);
    EXPECT_NEAR(MaskX(), c.limit, 0.05f);
    Touch("ended");
    float released = MaskX();
    // The position is noted after the touch has ended, so only the drift of the idle frames is
    // compared.
    Idle(200);
    if (c.driftsBack) EXPECT_LT(MaskX(), released);
    else EXPECT_FLOAT_EQ(MaskX(), released);
}
INSTANTIATE_TEST_SUITE_P(Cat, CatMaskTest,
                         ::testing::Values(MaskCase{"normal", "", 0, 3, true}, MaskCase{"fromAlmostTheEdge", "", 2.9f, 3, true},
                                           MaskCase{"decision", "end_decide", 12, 15, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatTest, EndPorchShowsTheDecision) {
    Build();
    GameObject* nurseObject = world.CreateObject("frame");
    world.BeginLoad();
    auto* n = nurseObject->AddComponent<Nurse>();
    world.EndLoad();
    cat->nurse = n;
    n->activeDetail = world.CreateObject("end porch");
    Progress::isFinallyAlive = false;
    // One frame has to be enough: the mask is expected at -10 at once, not on its way there.
    Idle(1);
    EXPECT_FLOAT_EQ(MaskX(), -10);
    Progress::isFinallyAlive = true;
    Idle(1);
    EXPECT_FLOAT_EQ(MaskX(), 10);
}

// The volumes are shares of what is seen: in the middle, at mask x 0, both bodies speak at 0.5.
struct VoiceCase {
    float maskX;
    float live, dead;
};
class CatVoiceTest : public CatTest, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(CatVoiceTest, BothVoicesAsLoudAsTheirBodyIsSeen) {
    Build();
    SetMaskX(GetParam().maskX);
    cat->Meow(false);
    EXPECT_FLOAT_EQ(cat->meowAudioSource->volume, GetParam().live);
    EXPECT_FLOAT_EQ(cat->deadAudioSource->volume, GetParam().dead);
    // Both voices use the same index, so the live and the dead meow come as a pair and the two
    // lists need matching lengths.
    EXPECT_EQ(cat->meowAudioSource->clip, cat->meowSound[size_t(cat->lastMeow)]);
    EXPECT_EQ(cat->deadAudioSource->clip, cat->deadSound[size_t(cat->lastMeow)]);
}
INSTANTIATE_TEST_SUITE_P(Cat, CatVoiceTest,
                         ::testing::Values(VoiceCase{2.5f, 1, 0}, VoiceCase{0, 0.5f, 0.5f}, VoiceCase{-2.5f, 0, 1}));

TEST_F(CatTest, MeowsChangeVoiceAndASingleClipRepeats) {
    Build();
    int last = cat->lastMeow;
    for (int i = 0; i < 4; ++i) {
        // A clip still playing would make the next meow be refused, and lastMeow would stay the
        // same.
        cat->animation->Stop();
        cat->Meow(false);
        EXPECT_NE(cat->lastMeow, last);
        last = cat->lastMeow;
    }
    // With one clip left there is no other to change to, so the choice has to settle on index 0
    // and not search on or run past the list.
    cat->meowSound.resize(1);
    cat->deadSound.resize(1);
    cat->animation->Stop();
    cat->Meow(false);
    EXPECT_EQ(cat->lastMeow, 0);
}

TEST_F(CatTest, FirstMeowMovesTheWelcomeOn) {
    // The partner has to be registered before the meow, since the phase moves on only through it.
    world.CreateObject("story")->AddComponent<FakeStory>();
    Build();
    StoryPartner::phase = "welcomeCat";
    cat->Meow(false);
    EXPECT_EQ(StoryPartner::phase, "welcomeCat2");
}

TEST_F(CatTest, HowToHintShowsAndHidesAfterFourSeconds) {
    Build();
    HoldItems(1);
    cat->Meow(true);
    EXPECT_TRUE(cat->speechBubbleShown);
    EXPECT_TRUE(cat->howToHint->gameObject()->activeSelf());
    EXPECT_TRUE(cat->IsInvoking("HideHint"));
    // At 60 frames a second four seconds are 240 frames; five more give the delayed call room for
    // rounding.
    Idle(4 * 60 + 5);
    EXPECT_FALSE(cat->speechBubbleShown);
}

TEST_F(CatTest, ShowAndHidePlayTheirClipsOnlyWhenChanging) {
    Build();
    // hidingF is 0 with the cat fully up and 1 with it fully down.
    ASSERT_EQ(cat->hidingF, 0);
    cat->Show();  // already up
    EXPECT_FALSE(cat->animation->IsPlaying("cat_show"));
    EXPECT_FALSE(cat->meowAudioSource->isPlaying());
    // True asks for the fast way, so two frames are enough to reach the bottom.
    cat->Hide(true);
    Idle(2);
    EXPECT_FLOAT_EQ(cat->hidingF, 1);
    EXPECT_FLOAT_EQ(cat->transform()->localPosition.y, cat->hidePos.y);
    cat->Hide(false);  // already down
    EXPECT_FALSE(cat->animation->IsPlaying("cat_hide"));
    cat->Show();
    EXPECT_TRUE(cat->animation->IsPlaying("cat_show"));
    EXPECT_EQ(cat->meowAudioSource->clip, cat->showSound);
    Idle(25);
    EXPECT_FLOAT_EQ(cat->hidingF, 0);
    EXPECT_NEAR(cat->transform()->localPosition.y, cat->showPos.y, 1e-4f);
    // The 25 frames cover about 0.42 s of the 0.5 s clip, so cat_show is still running and is
    // stopped before the next clip is checked.
    cat->animation->Stop();
    cat->Hide(false);
    EXPECT_TRUE(cat->animation->IsPlaying("cat_hide"));
}

TEST_F(CatTest, ToggleAndRefusals) {
    Build();
    cat->Toggle();
    EXPECT_TRUE(cat->isHiding);
    cat->Toggle();
    EXPECT_FALSE(cat->isHiding);
    cat->available = false;
    cat->Hide(true);
    cat->Show();
    // The cat was up before these two calls, so true means that an unavailable cat can still be
    // hidden but not shown.
    EXPECT_TRUE(cat->isHiding);
    cat->available = true;
    cat->Meow(false);
    EXPECT_TRUE(Log::Has(Log::Level::Info, "CAT", "cat busy"));  // a hiding cat does not meow
}

TEST_F(CatTest, CentringGlidesAndFastJumps) {
    Build();
    cat->Center();
    Idle(25);
    EXPECT_NEAR(cat->transform()->localPosition.x, 0, 1e-4f);
    // The fast form has to arrive within one frame, whereas the glide above is given 25.
    cat->ResetPosition(true);
    Idle(1);
    EXPECT_NEAR(cat->transform()->localPosition.x, -5, 1e-3f);
    cat->Center(true);
    Idle(1);
    EXPECT_NEAR(cat->transform()->localPosition.x, 0, 1e-4f);
    StoryPartner::phase = "end_decide";
    cat->ResetPosition(true);
    EXPECT_TRUE(cat->isCentering);  // ignored in the ending
}

struct ScaleCase {
    const char* name;
    int iPad;
    bool mirror;
    Vector3 scale;
};
class CatScaleTest : public CatTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CatScaleTest, GrowAndMirror) {
    const ScaleCase& c = GetParam();
    Build();
    // Set after Build and before Grow, because the size is chosen at the moment of the call.
    Nurse::iPadOne = c.iPad;
    if (c.mirror) cat->PutInMirror();
    else cat->Grow();
    // In the mirror x is -0.8 while y is 0.8: the cat is smaller and flipped left to right.
    Vector3 s = cat->transform()->localScale;
    EXPECT_FLOAT_EQ(s.x, c.scale.x);
    EXPECT_FLOAT_EQ(s.y, c.scale.y);
    cat->ResetPosition();
    EXPECT_FLOAT_EQ(cat->transform()->localScale.x, 1);
    EXPECT_EQ(cat->inMirrorF, 0);
}
INSTANTIATE_TEST_SUITE_P(Cat, CatScaleTest,
                         ::testing::Values(ScaleCase{"growOnPhone", 0, false, {1, 1, 1}},
                                           ScaleCase{"growOnTablet", 1, false, {1.15f, 1.15f, 1.15f}},
                                           ScaleCase{"mirror", 0, true, {-0.8f, 0.8f, 0.8f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shiver and the knitted brows need the cold to reach the cat.
struct TempCase {
    // In coldButClosed the temperature is 0 but none of it reaches the cat, so it must not shiver.
    // The hot row shows that half open is enough for hotness.
    const char* name;
    float temp, active;
    bool shivers, hot;
};
class CatTempTest : public CatTest, public ::testing::WithParamInterface<TempCase> {};

TEST_P(CatTempTest, ShiverOnlyWhenTheTemperatureReachesTheCat) {
    const TempCase& c = GetParam();
    Build();
    CatScript::temp = c.temp;
    CatScript::tempActiveF = c.active;
    float most = 0;
    for (int i = 0; i < 200; ++i) {
        Idle(1);
        // The shiver swings around the mouth's starting height, so the largest distance is kept; a
        // single frame could catch it in the middle.
        most = std::max(most, std::fabs(cat->liveMouth->localPosition.y - cat->liveMouthStart.y));
    }
    EXPECT_EQ(most > 1e-4f, c.shivers) << most;
    EXPECT_EQ(cat->hotnessF > 0.1f, c.hot);
    EXPECT_EQ(cat->coldnessF > 0.1f, c.shivers);
}
INSTANTIATE_TEST_SUITE_P(Cat, CatTempTest,
                         ::testing::Values(TempCase{"neutral", 0.5f, 1, false, false},
                                           TempCase{"coldButClosed", 0, 0, false, false},
                                           TempCase{"cold", 0, 1, true, false},
                                           TempCase{"hot", 1, 0.5f, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatTest, CatButtonStaysAwayWhereTheCatIsAlwaysThere) {
    Build();
    cat->HideBtn();
    EXPECT_FALSE(cat->catBtn->activeSelf());
    // The button is already hidden here, so the check shows that ResetBtn does not bring it back
    // while this flag is set.
    Nurse::catAlwaysThere = true;
    cat->ResetBtn();
    EXPECT_FALSE(cat->catBtn->activeSelf());
    Nurse::catAlwaysThere = false;
    cat->ResetBtn();
    EXPECT_TRUE(cat->catBtn->activeSelf());
}

TEST_F(CatTest, StateReportNamesTheCat) {
    Build();
    nlohmann::json j;
    // Collects the report of the registered statics; the cat's entries have to appear under these
    // exact keys.
    Statics::Report(j);
    ASSERT_TRUE(j.contains("Cat.mask"));
    EXPECT_EQ(j["Cat.shown"]["isHiding"], false);
    EXPECT_TRUE(j["Cat.pose"].contains("head"));
}
