// The end porch: the box that wants three taps once the view has waited, the cat let
// out alive or dead with its paws dressed for the decision, the lids and the final song,
// the paws following the stroke, the iris opening and at the very end closing over the
// end text, and the farewell photo that leaves the tablet frame as it was.
#include <filesystem>
#include <fstream>

#include "tests/support/story_stand_in.hpp"
#include "../frame/drag_fixture.hpp"
#include "../support/hostile_files.hpp"
#include "../support/temp_folder.hpp"
#include "cat/cat_script.hpp"
#include "engine/anim/animation.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/platform/data_limits.hpp"
#include "engine/platform/png.hpp"
#include "engine/platform/share/share_sheet.hpp"
#include "engine/platform/storage.hpp"
#include "engine/render/screenshot_request.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/canvas_group.hpp"
#include "frame/partners/end_porch_partner.hpp"
#include "frame/partners/story_partner.hpp"
#include "opening_ending/end_porch_resume.hpp"
#include "opening_ending/end_porch_script.hpp"
#include "opening_ending/photo_share.hpp"
#include "persistence/progress/progress.hpp"

namespace fs = std::filesystem;

namespace {
// Each byte, alpha included, is 128, so the picture is one even half-transparent grey. The size is
// multiplied as size_t, which keeps a large width times height from overflowing int.
Image Grey(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * size_t(h) * 4, 128);
    return img;
}
}  // namespace

// Shared ground for the porch tests: SetUp gives each run its own data folder and an empty share
// list, OpenEndPorch builds the room and fills `view`, `porch`, `cat`, `story` and `strokePos`,
// and the Step helpers drive it frame by frame. The Ref fields are only filled by OpenEndPorch, so
// a test must call it before touching them.
class EndPorchTest : public DragTest {
protected:
    // The base runs first because the roots read on the next lines are extended, not replaced.
    // Tests with a table of cases also call TearDown and SetUp by hand between rows, so everything
    // set here must stand being set again.
    void SetUp() override {
        DragTest::SetUp();
        auto roots = Resources::Roots();
        // The porch's fixtures go to the front of the list, and the roots that were already there
        // stay behind them.
        roots.insert(roots.begin(), std::string(PIMZEL_TEST_DIR) + "/fixtures/end_porch");
        Resources::SetRoots(roots);
        data = std::make_unique<TempFolder>("end_porch");
        Storage::SetDataPath(data->string());
        // Shared photos land inside the temporary data folder, so a test run leaves nothing in the
        // real pictures folder.
        ShareSheet::SetFolderForTests((data->path() / "shared").string());
        ShareSheet::ClearShared();
    }
    // The share sheet's folder and list are static and would outlive the test, so they are reset
    // here before the base takes the world down.
    void TearDown() override {
        ShareSheet::SetFolderForTests("");
        ShareSheet::ClearShared();
        DragTest::TearDown();
    }
    // Opens the end porch as the final mirror does, with the actions still locked.
    void OpenEndPorch(bool alive, bool withIris = true) {
        // Order matters here: the room is loaded, the iris parts are removed if unwanted, and the
        // story and cat are added before the view opens. The two frames let the new objects run
        // first. The decision is set before ShowDetail, since the opened porch dresses the paws by
        // it. One further step then passes before the active view is read.
        Load("end_porch/room.json");
        if (!withIris) {
            Destroy(world.Find("round end mask", true));
            Destroy(world.Find("top end lines", true));
        }
        story = world.CreateObject("story")->AddComponent<StoryStandIn>();
        GameObject* catObject = world.CreateObject("cat");
        strokePos = world.CreateObject("strokePos", catObject->transform)->transform;
        cat = catObject->AddComponent<CatScript>();
        cat->strokePos = strokePos.get();
        Frames(2);
        Progress::isFinallyAlive = alive;
        // Set by hand because no mirror runs in this test; the porch itself releases the lock at
        // its 120th frame.
        Nurse::actionsLocked = true;
        nurse->ShowDetail(Thing("room/wall a/to the end"), 1, true);
        Step();
        view = nurse->activeDetail;
        // If the view did not open, the captured warnings and errors are reported as failures
        // first, so the cause stands in the output beside the bare null check that follows.
        if (!view)
            for (const Log::Line& line : Log::Captured())
                if (line.level >= Log::Level::Warning) ADD_FAILURE() << line.subsystem << ": " << line.message;
        ASSERT_NE(view, nullptr);
        porch = view->GetComponent<EndPorchScript>();
        ASSERT_NE(porch, nullptr);
    }
    // Runs one frame with the given pointer events and then answers a waiting screenshot request
    // at once with a grey picture. Nothing else delivers one in these helpers, so a photo test
    // must advance with Step and not with Frame or Frames.
    void Step(const std::vector<std::pair<char, Vector2>>& events = {}) {
        Frame(events);
        if (HasFrameCaptureRequests()) DeliverFrameCapture(Grey(1280, 720));
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Waits until the box listens (the view's own frame count passes its waiting time).
    void WaitForTheBox() {
        while (float(porch->detailTime) <= porch->WaitFrames()) Step();
    }
    // Press and release go into separate frames, so one tap costs two frames. The position is
    // taken once before the press, and both events use it even if the box has begun to move.
    void TapBox() {
        Vector2 at = At(porch->box->gameObject());
        Step({{'d', at}});
        Step({{'u', at}});
    }
    // Taps the box, then lets its wiggle end.
    void TapBoxAndSettle() {
        // With the two frames of the tap this makes 47 frames. The pause is needed because a tap
        // during the wiggle is not counted.
        TapBox();
        Steps(45);
    }
    Sprite* PawSprite(int i) { return porch->pfote[size_t(i)]->gameObject()->GetComponent<SpriteRenderer>()->sprite; }

    // Held by pointer so that each SetUp can put a new folder in its place.
    std::unique_ptr<TempFolder> data;
    Ref<StoryStandIn> story;
    Ref<CatScript> cat;
    Ref<Transform> strokePos;
    Ref<EndPorchScript> porch;
};

TEST_F(EndPorchTest, ThreeTapsAfterTheWaitLetTheDecidedCatOutInItsPhase) {
    struct Case {
        bool alive;
        const char* phase;
        const char* paw;
    } cases[] = {{true, "end_alive", "cat_parts_normal_2"}, {false, "end_dead", "cat_parts_normal_0"}};
    // Each row needs an untouched world, so the fixture is taken down and set up again at the end
    // of the loop. The last SetUp also leaves something for the framework's own TearDown to clean
    // up.
    for (const Case& c : cases) {
        OpenEndPorch(c.alive);
        // The paws wear the decided cat's picture from the colour sheet.
        ASSERT_NE(PawSprite(0), nullptr);
        EXPECT_NE(PawSprite(0)->name.find(c.paw), std::string::npos) << PawSprite(0)->name;
        EXPECT_EQ(PawSprite(0), PawSprite(1));
        WaitForTheBox();
        TapBoxAndSettle();
        TapBoxAndSettle();
        // The count starts at 3, so two settled taps leave 1 and the cat must still be inside.
        EXPECT_EQ(porch->countDown, 1);
        EXPECT_FALSE(cat->endMode);
        TapBoxAndSettle();
        EXPECT_EQ(porch->countDown, 0);
        EXPECT_TRUE(cat->endMode) << "the cat rises out of the box";
        EXPECT_EQ(StoryPartner::phase, c.phase);
        TapBoxAndSettle();
        EXPECT_EQ(porch->countDown, 0) << "a fourth tap does nothing";
        // The phase must have been announced exactly once: looking at the current phase alone
        // would not show a second announcement by the fourth tap.
        EXPECT_EQ(std::count(story->changes.begin(), story->changes.end(), std::string(c.phase)), 1);
        TearDown();
        SetUp();
    }
}

TEST_F(EndPorchTest, TapsBeforeTheWaitAndDuringAWiggleAreNotCountedNorKeptForLater) {
    OpenEndPorch(true);
    // 240 frames at the default speed: a tap in them is lost, not delivered afterwards.
    EXPECT_FLOAT_EQ(porch->WaitFrames(), 240);
    // Counted from the opening, the two early taps fall on steps 101 to 102 and 163 to 164, both
    // well inside the 240 frames of waiting.
    Steps(100);
    TapBox();
    Steps(60);
    TapBox();
    WaitForTheBox();
    // Gives a tap that had been stored by mistake time to take effect before the count is checked.
    Steps(30);
    EXPECT_EQ(porch->countDown, 3);
    // A tap while the box still wiggles from the last one is ignored too.
    TapBox();
    EXPECT_EQ(porch->countDown, 2);
    // Makes sure the box really is wiggling, otherwise the next tap would be ignored for some
    // other reason or rightly counted.
    ASSERT_TRUE(porch->boxAnim->IsPlaying("box_wiggle"));
    TapBox();
    EXPECT_EQ(porch->countDown, 2);
}

TEST_F(EndPorchTest, TheActionsComeBackAtTheHundredTwentiethFrame) {
    OpenEndPorch(true);
    while (porch->detailTime < 119) Step();
    // Checks both sides of the border: still locked at frame 119, free one step later at 120. That
    // is half of the 240 frames the box waits, so the actions return before the box listens.
    EXPECT_TRUE(Nurse::actionsLocked);
    Step();
    EXPECT_EQ(porch->detailTime, 120);
    EXPECT_FALSE(Nurse::actionsLocked);
}

TEST_F(EndPorchTest, TheIrisOpensAfterTheWaitAndTheAmbientSoundStarts) {
    OpenEndPorch(true);
    ASSERT_TRUE(porch->endMask && porch->endMembrane && porch->endTextCanvasGroup);
    EXPECT_EQ(porch->topEndLines.size(), 2u);
    // The iris is switched on by hand, since the porch is opened here directly and not through the
    // mirror.
    porch->endMask->gameObject()->SetActive(true);
    Steps(40);
    ASSERT_TRUE(Nurse::audioSource);
    ASSERT_NE(Nurse::audioSource->clip, nullptr);
    EXPECT_EQ(Nurse::audioSource->clip->name, "end_porch_atmo");
    EXPECT_TRUE(Nurse::audioSource->isPlaying());
    WaitForTheBox();
    Step();
    // One frame after the wait the iris has begun to grow and the lines to fade; 30 frames later
    // it has passed full size and been switched off.
    EXPECT_GT(porch->endMask->localScale.x, 0.05f);
    EXPECT_LT(porch->topEndLines[0]->color.a, 1) << "the mirror's lines fade";
    Steps(30);
    EXPECT_FALSE(porch->endMask->gameObject()->activeSelf()) << "past full size the iris goes";
}

TEST_F(EndPorchTest, WithoutTheMirrorsIrisAndLinesThoseStepsAreSkipped) {
    OpenEndPorch(true, false);
    EXPECT_FALSE(porch->endMask);
    EXPECT_TRUE(porch->topEndLines.empty());
    Steps(60);
    // Three outcomes are accepted: no source, a source with no clip, or some other clip. The order
    // of the tests keeps a missing source or clip from being dereferenced.
    EXPECT_TRUE(!Nurse::audioSource || !Nurse::audioSource->clip || Nurse::audioSource->clip->name != "end_porch_atmo")
        << "no ambient sound without the iris";
    WaitForTheBox();
    TapBoxAndSettle();
    TapBoxAndSettle();
    TapBoxAndSettle();
    EXPECT_EQ(StoryPartner::phase, "end_alive");
    // The close must also run without an iris to narrow: its clock still has to advance past 1
    // within five frames.
    porch->FinalClose();
    Steps(5);
    EXPECT_GT(porch->closingTime, 1);
}

TEST_F(EndPorchTest, TheLidsFallOpenWithTheFinalSongAndThePoof) {
    OpenEndPorch(false);
    WaitForTheBox();
    for (int i = 0; i < 3; ++i) TapBoxAndSettle();
    // Together with the settling time this is 105 frames after the third tap's release, enough for
    // the lids to pass -100 degrees and the paws to reach full size.
    Steps(60);
    for (auto& lid : porch->deckel) EXPECT_LT(lid->actualAngle, -100) << lid->name();
    EXPECT_TRUE(porch->poof->activeSelf());
    ASSERT_NE(Nurse::audioSource->clip, nullptr);
    EXPECT_EQ(Nurse::audioSource->clip->name, "music_final");
    EXPECT_FALSE(Nurse::audioSource->loop);
    // The paws grew out with the cat.
    EXPECT_NEAR(porch->pfote[0]->GetChild(0)->localScale.x, 1, 0.01f);
}

// The table gives both paws' shift and angle for a stroke to the middle, right and left. A dead
// cat adds 10 degrees to the first paw and takes 10 from the second: at stroke 40 the angles 0 and
// -10 become 10 and -20, and at rest 2 and 0 become 12 and -10.
TEST_F(EndPorchTest, ThePawsFollowTheStrokeAndADeadCatsTurnFurther) {
    struct Case {
        bool alive;
        float strokeX;
        float x0, x1;      // shift from the resting place
        float z0, z1;      // angles
    } cases[] = {
        {true, 0, 0, 0, 2, 0},
        {true, 40, 1.2f, 0, 0, -10},
        {true, -40, 0, -1.2f, 10, 0},
        {false, 40, 1.2f, 0, 10, -20},
        {false, 0, 0, 0, 12, -10},
    };
    for (const Case& c : cases) {
        OpenEndPorch(c.alive);
        // The stroke is held there: untouched, the cat eases its stroke point back by a
        // tenth each frame before the porch reads it.
        for (int i = 0; i < 200; ++i) {
            // Dividing by 0.9 cancels the cat's easing: for 40 the point is set to about 44.4,
            // loses a tenth, and the porch reads 40. It is set anew each frame, as otherwise it
            // would drift back to the middle; the 200 frames let the paws settle.
            strokePos->localPosition = {c.strokeX / 0.9f, 0, 0};
            Step();
        }
        Transform* p0 = porch->pfote[0].get();
        Transform* p1 = porch->pfote[1].get();
        // `pfoteX` holds each paw's resting x, so the difference is the shift alone.
        EXPECT_NEAR(p0->localPosition.x - porch->pfoteX[0], c.x0, 0.01f) << c.strokeX;
        EXPECT_NEAR(p1->localPosition.x - porch->pfoteX[1], c.x1, 0.01f) << c.strokeX;
        // The difference is taken round the circle, so an angle given as 350 matches an expected
        // -10.
        EXPECT_NEAR(Mathf::DeltaAngle(p0->localEulerAngles().z, c.z0), 0, 0.05f) << c.alive << " " << c.strokeX;
        EXPECT_NEAR(Mathf::DeltaAngle(p1->localEulerAngles().z, c.z1), 0, 0.05f) << c.alive << " " << c.strokeX;
        TearDown();
        SetUp();
    }
}

TEST_F(EndPorchTest, TheFarewellPhotoGoesToTheShareSheetAndLeavesTheTabletFrameAsItWas) {
    // Run with the frame shown and hidden, because the photo has to restore the earlier state and
    // not simply switch the frame on.
    for (bool frameActive : {true, false}) {
        OpenEndPorch(true);
        GameObject* frame = world.Find("UI/tablet frame", true);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetComponentInChildren<SpriteRenderer>(true)->sortingOrder, 2) << "drawn over the porch";
        frame->SetActive(frameActive);
        Steps(5);
        Partners::Get<EndPorchPartner>()->TakePhoto();
        // Hidden already when TakePhoto returns, before the next frame is drawn; the Step below
        // delivers the picture, and only then does the frame come back.
        EXPECT_FALSE(frame->activeSelf()) << "not on the photo";
        Step();
        EXPECT_EQ(frame->activeSelf(), frameActive);
        // SetUp emptied the list, so the one entry must come from this photo. The check stops the
        // test before the list is indexed.
        ASSERT_EQ(ShareSheet::Shared().size(), 1u);
        EXPECT_EQ(fs::path(ShareSheet::Shared()[0]).filename(), "pimzel.png");
        EXPECT_TRUE(Log::Has(Log::Level::Info, "END", "click 900 720 640 360"));
        EXPECT_FALSE(Storage::Exists("pimzel.png")) << "the game keeps no copy";
        ASSERT_FALSE(phone->messages.empty()) << "on a desktop the bubble says where the photo went";
        EXPECT_EQ(phone->messages.back(), PhotoShare::kInPicturesFolder);
        EXPECT_GT(porch->flash->color.a, 0.9f);
        Steps(120);
        EXPECT_LT(porch->flash->color.a, 0.01f) << "the flash fades";
        TearDown();
        SetUp();
    }
}

TEST_F(EndPorchTest, TheFinalCloseNarrowsTheIrisOverTheEndTextAndStops) {
    OpenEndPorch(true);
    porch->endMask->gameObject()->SetActive(true);
    WaitForTheBox();
    Steps(40);
    // The opening must be over and the iris off, or the next check could not tell that FinalClose
    // switched it on again.
    ASSERT_FALSE(porch->endMask->gameObject()->activeSelf());
    Partners::Get<EndPorchPartner>()->FinalClose();
    EXPECT_TRUE(porch->endMask->gameObject()->activeSelf());
    for (SpriteRenderer* sr : porch->endMask->gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
        EXPECT_EQ(sr->sortingLayerName, "UI") << "over the cat and the box's front: " << sr->name();
    Steps(60);
    EXPECT_GT(porch->endTextCanvasGroup->alpha, 0);
    // Text and membrane fade in together, so their alpha must agree in the middle of the fade and
    // not only at its end.
    EXPECT_FLOAT_EQ(porch->endTextCanvasGroup->alpha, porch->endMembrane->color.a);
    Steps(400);
    // After 460 frames of closing the scale rests at exactly this small value: the iris stops
    // there and does not shrink on to zero or below.
    EXPECT_FLOAT_EQ(porch->endMask->localScale.x, 0.015f) << "closed at 0.03 times the view's speed";
    EXPECT_NEAR(porch->endTextCanvasGroup->alpha, 1, 0.01f);
}

TEST_F(EndPorchTest, LeavingTheViewEndsTheCatsEndModeAndPutsTheTabletFrameBack) {
    OpenEndPorch(true);
    WaitForTheBox();
    for (int i = 0; i < 3; ++i) TapBoxAndSettle();
    ASSERT_TRUE(cat->endMode);
    nurse->HideDetail();
    // Time for the view to close; the cat's end mode is checked after it, not straight after
    // HideDetail.
    Steps(60);
    EXPECT_FALSE(cat->endMode);
    // The bezel is drawn at order 2 while the porch is open and must be back at -2 once it has
    // been left.
    EXPECT_EQ(world.Find("UI/tablet frame/bezel", true)->GetComponent<SpriteRenderer>()->sortingOrder, -2);
}

// A game closed while the end porch was open, or started in one of its story phases.
class EndPorchResumeTest : public EndPorchTest {
protected:
    // Starts the room without opening any view, so that the game itself decides whether to resume
    // the porch. The kept file and `hasBoughtHammer` must be set before this call, because the
    // four frames run here are when that decision falls.
    void Start(const std::string& phase) {
        Load("end_porch/room.json");
        story = world.CreateObject("story")->AddComponent<StoryStandIn>();
        StoryPartner::phase = phase;
        Frames(4);
    }
    // Writes the text as given, with no check of its form, so that broken files can be planted
    // too.
    void KeepFile(const std::string& text) { ASSERT_TRUE(Storage::WriteFile(EndPorchResume::kFile, text)); }
    bool Opened() { return nurse->activeDetail && nurse->activeDetail->name == "end porch"; }
};

TEST_F(EndPorchResumeTest, AKeptDecisionOrAnEndPhaseOpensTheEndPorchAgain) {
    // A kept decision opens the porch, and so does an end_dead or end_alive phase without a file,
    // even with no hammer bought. The phase then becomes end_porch, except that end_share stays.
    // With no file, an empty phase or end_decide opens nothing; `alive` is not checked in those
    // rows.
    struct Case {
        const char* file;  // null: no file
        bool hammerBought;
        const char* phase;
        bool opens;
        bool alive;
        const char* phaseAfter;
    } cases[] = {
        {R"({"decision": "dead"})", true, "", true, false, "end_porch"},
        {R"({"decision": "alive"})", true, "", true, true, "end_porch"},
        {R"({"at": "porch", "decision": "dead"})", true, "", true, false, "end_porch"},
        {nullptr, true, "end_dead", true, false, "end_porch"},
        {nullptr, false, "end_alive", true, true, "end_porch"},
        {R"({"decision": "dead"})", true, "end_share", true, false, "end_share"},
        {nullptr, true, "", false, true, ""},
        {nullptr, true, "end_decide", false, true, "end_decide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file ? c.file : "no file") + " / " + c.phase);
        if (c.file) KeepFile(c.file);
        Progress::hasBoughtHammer = c.hammerBought;
        Start(c.phase);
        EXPECT_EQ(Opened(), c.opens);
        if (c.opens) {
            EXPECT_EQ(Progress::isFinallyAlive, c.alive);
            EXPECT_TRUE(Nurse::actionsLocked) << "locked until the porch has waited, as after the mirror";
        }
        EXPECT_EQ(StoryPartner::phase, c.phaseAfter);
        TearDown();
        SetUp();
    }
}

TEST_F(EndPorchResumeTest, ABrokenOrStaleFileIsSkippedWithALogLine) {
    // Two kinds of rejection: text that cannot be used here stays on disk and is logged, while a
    // sound decision with no hammer bought belongs to an earlier game and is deleted.
    struct Case {
        const char* file;
        bool hammerBought;
        bool kept;  // the file is still there afterwards
    } cases[] = {
        {"{ not json", true, true},
        {R"({"decision": 1})", true, true},
        {R"(["alive"])", true, true},
        {R"({"at": "decide", "decision": "alive"})", true, true},  // no final mirror in this room
        {R"({"decision": "alive"})", false, false},  // a game started over since
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        KeepFile(c.file);
        Progress::hasBoughtHammer = c.hammerBought;
        Start("");
        EXPECT_FALSE(Opened());
        EXPECT_EQ(Storage::Exists(EndPorchResume::kFile), c.kept);
        if (c.kept) {
            EXPECT_TRUE(Log::Has(Log::Level::Warning, "END", "ending.json"));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(EndPorchResumeTest, WhatIsNoRegularFileAsTheKeptEndingIsMovedAsideAndTheNextDecisionTakesItsPlace) {
    // Each kind brings its own way to plant something under the file's name and, in `why`, the
    // words the log must contain.
    for (const HostileFiles::Kind& k : HostileFiles::InPlaceOfAFile(DataLimits::kEndingBytes)) {
        SCOPED_TRACE(k.name);
        k.plant(fs::path(Storage::DataPath()) / EndPorchResume::kFile);
        Progress::hasBoughtHammer = true;
        {
            // The guard lives only in this block, so it watches the start alone and not the checks
            // after it.
            HangGuard guard(30, std::string("a start with ") + k.name + " as ending.json");
            Start("");
        }
        EXPECT_FALSE(Opened());
        EXPECT_TRUE(Log::Has(Log::Level::Warning, "END", k.why));
        EXPECT_TRUE(Storage::Present(std::string(EndPorchResume::kFile) + ".broken-1")) << "kept as it was";
        // With the odd entry moved aside the name is free again, so a new decision must be written
        // and read back as usual.
        EndPorchResume::KeepDecision(true);
        EXPECT_TRUE(Storage::Exists(EndPorchResume::kFile));
        EXPECT_EQ(EndPorchResume::KeptDecision(), std::optional<bool>(true));
        TearDown();
        SetUp();
    }
    // Nested too deeply for the reader of outside JSON: skipped like any text it cannot use.
    EXPECT_EQ(EndPorchResume::KeptIn(std::string(60000, '[')), EndPorchResume::Kept::None);
    // The same unclosed nesting inside a mask value must give 0, the value for no usable mask.
    EXPECT_EQ(EndPorchResume::MaskIn("{\"mask\": " + std::string(60000, '[')), 0.0f);
}

TEST_F(EndPorchResumeTest, KeepingTheEndingNeverWritesThroughALink) {
    TempFolder outside("outside");
    const fs::path name = fs::path(Storage::DataPath()) / EndPorchResume::kFile;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the link is made.
    std::ofstream(outside / "target") << "theirs";
    HostileFiles::LinkTo(name, outside / "target");
    EndPorchResume::KeepDeciding(2.5f);
    // The target keeps its text and the name is no longer a link, so the link itself was replaced
    // by a file of the game's own.
    EXPECT_EQ(HostileFiles::Slurp(outside / "target"), "theirs");
    EXPECT_FALSE(fs::is_symlink(name));
    // Needed before reading back, since a kept ending without the hammer counts as left over from
    // an earlier game.
    Progress::hasBoughtHammer = true;
    EXPECT_EQ(EndPorchResume::KeptEnding(), EndPorchResume::Kept::Decide);
    EXPECT_FLOAT_EQ(EndPorchResume::KeptMask(), 2.5f);
}

TEST_F(EndPorchResumeTest, TheDecisionIsKeptWhileThePorchIsOpenAndForgottenAtTheFinalClose) {
    OpenEndPorch(false);
    // Opening the porch is enough to write the file; no tap on the box is needed.
    ASSERT_TRUE(Storage::Exists(EndPorchResume::kFile));
    Progress::hasBoughtHammer = true;
    EXPECT_EQ(EndPorchResume::KeptDecision(), std::optional<bool>(false));
    porch->FinalClose();
    EXPECT_FALSE(Storage::Exists(EndPorchResume::kFile)) << "the next start is in the house";
}
