/*
 * Drives the story controller through a scripted set of lines and checks what reaches the phone,
 * the porch stage, the icon, the audio player, the progress and the save files. Tests build the
 * story with Make, choose a phase, then advance frames by a predicate or by story seconds and read
 * the recorded calls. A phase name selects the script lines that can fire, and phaseTime decides
 * when each is due. The phase, its clock and the progress flags are statics, so a test that builds
 * the story more than once clears the world and resets the statics in between.
 */
#include <algorithm>
#include <cmath>

#include "frame/nurse/nurse.hpp"
#include "persistence/progress/progress.hpp"
#include "story_fixture.hpp"

namespace {
// A line reads "phase, time: body". Square brackets make a message, curly braces an answer, a
// leading > a phase change, and a bare body is a normal event. Several tests depend on exact
// times, message counts and typing cues per phase, so a new line in an existing phase can change
// their expected values. Typing cues are appended to the parsed list, which makes kScript.size()
// the index of the first cue.
const std::vector<std::string> kScript = {
    "waitForDingDong, 2.5: Ding Dong",
    "boxBig, 3: [Hallo?]",
    "boxBigHello, 0: {hello>boxBigPhone}",
    "boxBigPhoneWho, 2: [Ich bin Mirel.]",
    "boxBigPhoneWho, 7: >boxBigPhone2",
    "boxBigPhone2, 0: [Tja.]",
    "welcomeCat, 3: Hello Cat",
    "welcomeCat3, 2: [Mein Urgroßvater war Physiker.]",
    "welcomeCat3, 5: [Quantenphysik ist verrückt.]",
    "welcomeCat3, 9: [Die Katze ist halb tot.]",
    "welcomeCatNo5, 2.5: [Ich höre nicht auf!]",
    "welcomeCatNo5, 3.5: {angel>welcomeCatYes, silent>welcomeCatNo5}",
    "welcomeNameYes, 0: Fog You",
    "welcomeNameNo, 4: ask for name",
    "welcomeCatFinal, 7: Fog Away",
    "end_porch, 0: Deactivate Accessoires",
    "end_share_yes, 0: [Cheese …]",
    "end_share_yes, 1: take photo",
    "end_share_no, 3: End Unlock",
    "end_unlock, 5: End Fade",
    "end_unlock, 6: Unlock Cat Purraedia",
    "deleteProgress, 0.2: [Wirklich alles löschen?]",
    "deleteProgressYes, 4: deleteProgressNow",
    "firstEat, 0.5: [Gierig ist sie!]",
    "firstEat, 12: Reset Phase",
    "giveHint, 2.5: [Okay, einen Moment …]",
    "firstChallengeSolved, 4: [Hey, du hast gerade das erste Rätsel gelöst!!]",
    "firstChallengeSolved, 8: [Das war schlau.]",
    "firstChallengeSolved, 14: [Es gibt noch viele mehr.]",
    "firstChallengeSolved, 19: [Weiter so!]",
    "firstChallengeSolved, 20: Reset Phase",
    "seventeenthChallengeSolved, 4: [Fast alle!]",
    "seventeenthChallengeSolved, 5: Reset Phase",
};
// This is 0.02 story seconds per frame, so a phase lasting 12 story seconds takes about 600
// frames. It also serves as the tolerance, because an event can fire up to one frame after its
// time.
constexpr float kStep = 1.2f / 60.0f;  // story seconds per frame outside the welcome phases
}  // namespace

TEST_F(StoryTest, LinesSplitIntoPhaseTimeKindAndBody) {
    Make(kScript);
    // Bodies are expected without their brackets or leading >. The last two rows differ from the
    // script times: 8 + 4 = 12 and 5 + 4 = 9.
    struct Case {
        std::string phase, body, type;
        float time;
    } cases[] = {
        {"waitForDingDong", "Ding Dong", "normal", 2.5f},
        {"boxBig", "Hallo?", "message", 3},
        {"boxBigHello", "hello>boxBigPhone", "answer", 0},
        {"boxBigPhoneWho", "boxBigPhone2", "phaseChange", 7},
        {"welcomeCatNo5", "angel>welcomeCatYes, silent>welcomeCatNo5", "answer", 3.5f},
        {"end_share_yes", "Cheese …", "message", 0},
        // The comment phases carry the authored delay.
        {"firstChallengeSolved", "Das war schlau.", "message", 12},
        {"seventeenthChallengeSolved", "Reset Phase", "normal", 9},
    };
    for (const Case& c : cases) {
        // A phase can hold several lines, so the lookup needs the body as well. The check that
        // follows stops the test before a negative index is cast to size_t.
        int i = Entry(c.phase, c.body);
        ASSERT_GE(i, 0) << c.phase << " " << c.body;
        EXPECT_EQ(story->types[size_t(i)], c.type) << c.body;
        EXPECT_FLOAT_EQ(story->times[size_t(i)], c.time) << c.body;
    }
    // The delay is added to times alone; rawEvents and the exported lines still carry the 8 that
    // the script gives for "Das war schlau.".
    EXPECT_EQ(story->rawEvents, kScript);
    ASSERT_EQ(Partners::Get<StoryPartner>(), story);  // the translators' export reads the lines as written
    EXPECT_EQ(Partners::Get<StoryPartner>()->storyLines(), kScript);
    // Typing cues stand after every script line.
    for (size_t i = kScript.size(); i < story->events.size(); ++i) EXPECT_EQ(story->events[i], "typing");
}

TEST_F(StoryTest, TypingCuesComeOneAndSevenTenthsBeforeTheirMessage) {
    Make(kScript);
    auto cueTimes = [&](const std::string& p) {
        std::vector<float> r;
        // phases, times and events are parallel lists, so one index describes one entry. Starting
        // at kScript.size() leaves the script's own lines out and collects the cues in stored
        // order.
        for (size_t i = kScript.size(); i < story->phases.size(); ++i)
            if (story->phases[i] == p) r.push_back(story->times[i]);
        return r;
    };
    // A cue's time is its message's time minus 1.7. For giveHint that is 2.5 - 1.7 = 0.8; for the
    // first firstChallengeSolved message it is 4 + 4 - 1.7 = 6.3. Early messages get a negative
    // cue time, such as 0.5 - 1.7 = -1.2, which the clock never crosses because it starts at 0.
    struct Case {
        std::string phase;
        std::vector<float> cues;
    } cases[] = {
        {"giveHint", {0.8f}},
        {"boxBig", {1.3f}},
        {"firstChallengeSolved", {6.3f, 10.3f, 16.3f, 21.3f}},  // delay counted once
        {"firstEat", {-1.2f}},                                  // never fires
        {"deleteProgress", {-1.5f}},
        {"boxBigPhone2", {}},  // "Tja." is too short for a cue
    };
    for (const Case& c : cases) {
        auto got = cueTimes(c.phase);
        // The sizes must match before the loop below indexes the expected list.
        ASSERT_EQ(got.size(), c.cues.size()) << c.phase;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.cues[i], 1e-4f) << c.phase;
    }
}

TEST_F(StoryTest, CommentPhasesShowEveryMessageAndEndASecondAfterTheLast) {
    // Times here include the delay of 4: the script's 4, 8, 14 and 19 become 8, 12, 18 and 23, and
    // Reset Phase at 20 becomes 24.
    struct Case {
        std::string phase;
        std::vector<float> messages;
        float end;
    } cases[] = {
        {"firstChallengeSolved", {8, 12, 18, 23}, 24},
        {"seventeenthChallengeSolved", {8}, 9},
    };
    for (const Case& c : cases) {
        Make(kScript);
        StoryController::ChangePhase(c.phase);
        // Reset Phase empties the phase name, which ends the wait. For firstChallengeSolved that
        // is about 24 / 0.02 = 1200 frames.
        int frames = FramesUntil([] { return StoryController::phase.empty(); });
        EXPECT_NEAR(frames * kStep, c.end, kStep) << c.phase;
        ASSERT_EQ(phone->messageClock.size(), c.messages.size()) << c.phase;
        for (size_t i = 0; i < c.messages.size(); ++i) {
            // A message fires in the first frame whose clock has passed its time, so the clock is
            // strictly later but by no more than one step. The extra 1e-4 absorbs rounding from
            // summing many small steps.
            EXPECT_GT(phone->messageClock[i], c.messages[i]) << c.phase;
            EXPECT_LE(phone->messageClock[i], c.messages[i] + kStep + 1e-4f) << c.phase;
        }
        // Each cue showed the typing indicator before its message hid it.
        auto typing = std::count(phone->calls.begin(), phone->calls.end(), "typing");
        EXPECT_EQ(size_t(typing), c.messages.size());
        // rfind with position 0 is a starts-with test, so the last recorded phone call has to be a
        // message and not a typing cue.
        EXPECT_EQ(phone->calls.back().rfind("msg:catsapp:", 0), 0u);
        // The next case builds a new story, and static phase and clock values would otherwise
        // carry over into it.
        world.Clear();
        Statics::ResetAll();
    }
}

TEST_F(StoryTest, WelcomePhasesRunOneAndAHalfTimesFaster) {
    struct Case {
        std::string phase;
        // The clock runs at 1.8 story seconds per real second in welcomeCat3 and 1.2 in giveHint,
        // a ratio of 1.5. The first messages are therefore due after 2 / 1.8 = 1.11 and 2.5 / 1.2
        // = 2.08 real seconds.
        float realSeconds;  // until its first message
    } cases[] = {
        {"welcomeCat3", 2 / 1.8f},
        {"giveHint", 2.5f / 1.2f},
    };
    for (const Case& c : cases) {
        Make(kScript);
        StoryController::ChangePhase(c.phase);
        int frames = FramesUntil([&] { return !phone->messages.empty(); });
        EXPECT_NEAR(frames / 60.0f, c.realSeconds, 1.0f / 60.0f) << c.phase;
        world.Clear();
        Statics::ResetAll();
    }
}

TEST_F(StoryTest, ClearingRequestsSpareProtectedPhases) {
    Make(kScript);
    // Protection follows the phase name and not its lines: firstInventory, tongueWarning and
    // ninthChallengeSolved have none in the script. It is no simple prefix match either, since
    // welcomeCat is kept while welcomeCat3 is cleared. The empty phase has nothing to protect, so
    // no refusal is logged for it.
    struct Case {
        std::string phase;
        bool survives;
    } cases[] = {
        {"welcomeCat", true},       {"firstEat", true},          {"firstInventory", true},
        {"giveHint", true},         {"tongueWarning", true},     {"firstChallengeSolved", true},
        {"ninthChallengeSolved", true}, {"boxBigPhone2", false}, {"welcomeCat3", false},
        {"", false},
    };
    for (const Case& c : cases) {
        StoryController::ChangePhase(c.phase, true);
        RunStorySeconds(0.5f);
        // Half a story second has passed, so a refused request that restarted the phase would show
        // up as a changed clock.
        float clock = StoryController::phaseTime;
        Log::StartCapture();
        Partners::Get<StoryPartner>()->ChangePhaseNow("");  // closing a detail view
        EXPECT_EQ(StoryController::phase, c.survives ? c.phase : "") << c.phase;
        EXPECT_EQ(Log::Has(Log::Level::Debug, "STORY", "dont change phase yet"), c.survives) << c.phase;
        if (c.survives) {
            EXPECT_FLOAT_EQ(StoryController::phaseTime, clock);
        }
        // Overwriting or naming a phase always goes through.
        StoryController::ChangePhase("", true);
        EXPECT_EQ(StoryController::phase, "");
    }
    // giveHint resists an empty request, yet a named phase replaces it without the overwrite
    // argument.
    StoryController::ChangePhase("giveHint");
    StoryController::ChangePhase("hintQuestion");
    EXPECT_EQ(StoryController::phase, "hintQuestion");
}

TEST_F(StoryTest, AnswerLinesPutOneOrTwoButtons) {
    Make(kScript);
    StoryController::ChangePhase("boxBigHello");
    // The answer line is due at time 0, so a single frame brings its button.
    Frame();
    EXPECT_TRUE(Called(phone->calls, "answer:hello>boxBigPhone"));
    StoryController::ChangePhase("welcomeCatNo5");
    // The answer is due at 3.5, and 1.8 is the faster welcome rate. The two choices, separated by
    // a comma in the script, arrive at the phone joined by a bar.
    RunStorySeconds(3.6f, 1.8f);
    EXPECT_TRUE(Called(phone->calls, "answer:angel>welcomeCatYes|silent>welcomeCatNo5"));
}

TEST_F(StoryTest, StartingTheCurrentPhaseAgainRestartsItsClock) {
    Make(kScript);
    StoryController::ChangePhase("welcomeCatNo5");
    RunStorySeconds(3.6f, 1.8f);
    // Set by hand so that the check below proves ChangePhase clears it, even when the phase name
    // stays the same.
    ChatPartner::waitingForAnswer = true;
    StoryController::ChangePhase("welcomeCatNo5");  // the answer "silent"
    EXPECT_FLOAT_EQ(StoryController::phaseTime, 0);
    EXPECT_FALSE(ChatPartner::waitingForAnswer);
    RunStorySeconds(3.6f, 1.8f);
    // The message at 2.5 falls inside both runs of 3.6 seconds, so a restart that kept the old
    // clock would show it just once.
    EXPECT_EQ(std::count(phone->messages.begin(), phone->messages.end(), "Ich höre nicht auf!"), 2);
}

TEST_F(StoryTest, APhaseChangeLineStartsTheTargetFromZeroInTheNextFrame) {
    Make(kScript);
    StoryController::ChangePhase("boxBigPhoneWho");
    FramesUntil([] { return StoryController::phase != "boxBigPhoneWho"; });
    EXPECT_EQ(StoryController::phase, "boxBigPhone2");
    // The target has a line due at time 0, but it must not fire in the frame that changed the
    // phase. The clock is still exactly 0 and "Tja." arrives with the next frame.
    EXPECT_FLOAT_EQ(StoryController::phaseTime, 0);
    EXPECT_EQ(phone->messages, std::vector<std::string>{"Ich bin Mirel."});
    Frame();
    EXPECT_EQ(phone->messages.back(), "Tja.");
}

TEST_F(StoryTest, ATapBringsTheNextWelcomeMessageForwardOnce) {
    Make(kScript);
    StoryController::ChangePhase("welcomeCat3");
    // At 3 the message at 2 has been shown and the one at 5 is still ahead, which gives the tap
    // something to skip to.
    FramesUntil([] { return StoryController::phaseTime >= 3; });
    ASSERT_EQ(phone->messages.size(), 1u);
    StoryController::SkipToNextMessage();
    Frame();
    // The skip moves the clock to 0.01 past the message's time, 5 + 0.01, so that message fires in
    // the same frame.
    EXPECT_NEAR(StoryController::phaseTime, 5.01f, 1e-4f);
    ASSERT_EQ(phone->messages.size(), 2u);
    EXPECT_EQ(phone->messages.back(), "Quantenphysik ist verrückt.");
    // A second tap right after it is used up by the message that just came.
    StoryController::SkipToNextMessage();
    Frame();
    // The next message is at 9. Staying below 5.5 shows that the second tap did not jump there,
    // and the cleared flag shows that it will not do so later.
    EXPECT_LT(StoryController::phaseTime, 5.5f);
    EXPECT_EQ(phone->messages.size(), 2u);
    EXPECT_FALSE(StoryController::wantsToSkipToNextMessage);

    // In a comment phase the request is not even recorded, so the flag is false without a frame
    // having run.
    StoryController::ChangePhase("firstChallengeSolved");
    StoryController::SkipToNextMessage();
    EXPECT_FALSE(StoryController::wantsToSkipToNextMessage);
}

TEST_F(StoryTest, AnOpenEncyclopediaArticleHoldsTheClock) {
    Make(kScript);
    StoryController::ChangePhase("giveHint");
    phone->openApp = "Purrapedia";
    // Five seconds would be more than enough for the message at 2.5, so an unchanged clock shows
    // that time is held and not merely that output is suppressed.
    RunStorySeconds(5);
    EXPECT_FLOAT_EQ(StoryController::phaseTime, 0);
    EXPECT_TRUE(phone->messages.empty());
    phone->openApp = "catsApp";
    // The clock resumes from 0 without catching up on the held time, so the message needs the full
    // 2.5 seconds.
    RunStorySeconds(2.6f);
    EXPECT_EQ(phone->messages.size(), 1u);
}

TEST_F(StoryTest, AnotherMessageIsComingOnlyWhileOneIsAhead) {
    Make(kScript);
    StoryController::ChangePhase("welcomeCat3");
    EXPECT_TRUE(story->IsThereAnotherMessageInPhase());
    // The last message of welcomeCat3 is at 9. No line ends the phase, so it is still current when
    // the question is asked again.
    FramesUntil([] { return StoryController::phaseTime > 9; });
    EXPECT_FALSE(story->IsThereAnotherMessageInPhase());
    StoryController::ChangePhase("nothingHere");
    EXPECT_FALSE(story->IsThereAnotherMessageInPhase());
    RunStorySeconds(1);  // a phase without lines just keeps its clock running
    EXPECT_GT(StoryController::phaseTime, 0.9f);
}

TEST_F(StoryTest, SpecialMessagesStartTheTutorialPhases) {
    Make(kScript);
    StoryController::SpecialMessage("firstEat");
    EXPECT_EQ(StoryController::phase, "firstEat");
    // A name that SpecialMessage does not recognise leaves the running phase alone instead of
    // clearing it.
    StoryController::SpecialMessage("somethingElse");
    EXPECT_EQ(StoryController::phase, "firstEat");
    int frames = FramesUntil([] { return StoryController::phase.empty(); });
    // firstEat gets no added delay: its Reset Phase fires at the scripted 12.
    EXPECT_NEAR(frames * kStep, 12, kStep);
    EXPECT_EQ(phone->messages, std::vector<std::string>{"Gierig ist sie!"});
}

TEST_F(StoryTest, TheIntroEventsDriveThePorchTheCatAndTheFog) {
    Make(kScript);
    StoryController::ChangePhase("waitForDingDong");
    // The Ding Dong event itself moves the phase on to hasDingDonged; the script has no phase
    // change line for it.
    FramesUntil([] { return StoryController::phase != "waitForDingDong"; });
    EXPECT_EQ(StoryController::phase, "hasDingDonged");
    EXPECT_TRUE(Called(stage->calls, "dingDong"));
    EXPECT_FALSE(icon->gameObject()->activeSelf());

    StoryController::ChangePhase("boxBig");
    FramesUntil([&] { return !phone->messages.empty(); });
    EXPECT_TRUE(Called(phone->calls, "hideBtn"));
    EXPECT_TRUE(Called(stage->calls, "vibratePhone"));
    EXPECT_NEAR(phone->group->localEulerAngles().z, 25, 1e-3f);

    StoryController::ChangePhase("welcomeCat");
    // Hello Cat is due at 3. It centers the view, hides the phone and shows the icon that was
    // still inactive after the bell.
    RunStorySeconds(3.1f, 1.8f);
    EXPECT_TRUE(Called(stage->calls, "center:fast"));
    EXPECT_TRUE(Called(phone->calls, "hide"));
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(StoryController::phase, "welcomeCat");  // waits for the cat's meow

    StoryController::ChangePhase("welcomeNameNo");
    RunStorySeconds(4.1f);
    EXPECT_TRUE(Called(phone->calls, "input"));

    StoryController::ChangePhase("welcomeNameYes");
    Frame();
    EXPECT_TRUE(Called(stage->calls, "fogGoAway"));
    EXPECT_TRUE(Called(stage->calls, "resetPosition"));

    // Locked beforehand so that the unlock can be credited to Fog Away at 7.
    Nurse::actionsLocked = true;
    StoryController::ChangePhase("welcomeCatFinal");
    RunStorySeconds(7.1f, 1.8f);
    EXPECT_FALSE(Nurse::actionsLocked);
    EXPECT_TRUE(Progress::hasSeenIntro);
}

TEST_F(StoryTest, ThePorchIsAskedForEachTimeSoALaterOneIsReachedAndAGoneOneSkipped) {
    Make(kScript);
    Destroy(stage->gameObject());  // gone after the story started
    Frame();
    StoryController::ChangePhase("waitForDingDong");
    FramesUntil([] { return StoryController::phase != "waitForDingDong"; });
    EXPECT_EQ(StoryController::phase, "hasDingDonged");  // the bell rang without a porch

    // The list compared below holds exactly one dingDong, so the bell that rang without a porch is
    // not replayed to the new one.
    Ref<StoryStage> later = world.CreateObject("porch copy")->AddComponent<StoryStage>();
    StoryController::ChangePhase("waitForDingDong");
    FramesUntil([] { return StoryController::phase != "waitForDingDong"; });
    EXPECT_EQ(later->calls, std::vector<std::string>{"dingDong"});
}

TEST_F(StoryTest, TheEndingUnlocksTheCatArticleOnceAndThenRemembers) {
    struct Case {
        bool alreadyUnlocked;
        std::string next;
    } cases[] = {{false, "end_unlock"}, {true, "end_already_unlocked"}};
    // End Unlock picks the next phase by looking for "katze" among the unlocked articles.
    for (const Case& c : cases) {
        Make(kScript);
        // The entry goes in after Make, and the reset at the end of the loop body keeps it out of
        // the story built next.
        if (c.alreadyUnlocked) Progress::unlockedPurrapediaArticles.push_back("katze");
        StoryController::ChangePhase("end_share_no");
        FramesUntil([] { return StoryController::phase != "end_share_no"; });
        EXPECT_EQ(StoryController::phase, c.next);
        world.Clear();
        Statics::ResetAll();
    }
    Make(kScript);
    StoryController::ChangePhase("end_unlock");
    // This runs past both End Fade at 5 and Unlock Cat Purraedia at 6, so the effects of both can
    // be checked together.
    RunStorySeconds(6.1f);
    EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "katze");
    EXPECT_TRUE(Called(phone->calls, "hide"));
    EXPECT_TRUE(Called(stage->calls, "finalClose"));

    StoryController::ChangePhase("end_share_yes");
    RunStorySeconds(1.1f);
    EXPECT_EQ(phone->messages.back(), "Cheese …");
    EXPECT_TRUE(Called(stage->calls, "takePhoto"));

    StoryController::ChangePhase("end_porch");
    Frame();
    EXPECT_TRUE(icon->deactivated);
}

TEST_F(StoryTest, DeletingProgressRemovesTheSaveAndThePhotosAndStopsSaving) {
    Make(kScript);
    Storage::WriteFile("saveFile.json", "{}");
    Storage::WriteFile("elf.png", "x");
    Storage::WriteFile("endShot.png", "x");
    // Saving starts enabled, so the false value checked later must come from the deletion.
    Progress::readyToSave = true;
    StoryController::ChangePhase("deleteProgressYes");
    RunStorySeconds(4.1f);
    EXPECT_TRUE(Log::Has(Log::Level::Info, "STORY", "delete progress"));
    EXPECT_FALSE(Storage::Exists("saveFile.json"));
    EXPECT_FALSE(Storage::Exists("elf.png"));
    EXPECT_FALSE(Storage::Exists("endShot.png"));
    EXPECT_FALSE(Progress::readyToSave);
    // An explicit save after the deletion must not write the file back, or the removed progress
    // would return.
    Progress::Save();
    EXPECT_FALSE(Storage::Exists("saveFile.json"));
}

TEST_F(StoryTest, TheFrameReachesTheStoryThroughItsPartner) {
    Make(kScript);
    EXPECT_EQ(Partners::Get<StoryPartner>(), story);
    Partners::Get<StoryPartner>()->ChangePhaseNow("boxBig");
    EXPECT_EQ(StoryPartner::phase, "boxBig");
    // The partner lookup yields null once the story is destroyed, while the static phase keeps its
    // last value.
    Destroy(story->gameObject());
    Frame();
    EXPECT_EQ(Partners::Get<StoryPartner>(), nullptr);  // a phase change is skipped without a story
    EXPECT_EQ(StoryPartner::phase, "boxBig");
}

TEST_F(StoryTest, TheStoryPlaysItsClipsAndTheBoxMusicFadesWithTheFog) {
    // The samples are all zero because the test compares which clip the player holds, not what it
    // sounds like.
    auto clip = [](const char* name) { return AudioClip::FromPcm(Pcm{44100, 1, std::vector<float>(44100, 0.0f)}, name); };
    // These locals own the clips and the story gets raw pointers, so they have to stay alive while
    // the player can use them.
    auto bell = clip("bell"), music = clip("music"), crash = clip("crash"), box = clip("box");
    Make({"waitForDingDong, 0: Ding Dong", "welcomeCat, 0: box music", "end_intro, 1: Open Box Sound",
          "end_decide, 0: crash music"},
         true);
    story->dingDongSound = bell.get();
    story->openBoxMusic = music.get();
    story->openBoxSound = box.get();
    story->crashMirrorMusic = crash.get();

    StoryController::ChangePhase("waitForDingDong");
    Frame();
    EXPECT_EQ(player->clip, bell.get());
    EXPECT_FALSE(player->loop);

    // The box music takes its volume from the fog's alpha every frame, so lowering the alpha to
    // 0.1 below is followed one frame later.
    stage->fogAlpha = 0.4f;
    StoryController::ChangePhase("welcomeCat");
    Frame();
    EXPECT_EQ(player->clip, music.get());
    EXPECT_TRUE(player->loop);
    EXPECT_FLOAT_EQ(player->volume, 0.4f);
    stage->fogAlpha = 0.1f;
    Frame();
    EXPECT_FLOAT_EQ(player->volume, 0.1f);

    StoryController::ChangePhase("end_intro", true);
    RunStorySeconds(1.1f);
    EXPECT_EQ(player->clip, box.get());
    // The volume must return to 1 here; the fading music left it at 0.1.
    EXPECT_FLOAT_EQ(player->volume, 1);
    EXPECT_TRUE(player->loop);  // the open-box clip keeps the player's looping as it was

    StoryController::ChangePhase("end_decide", true);
    Frame();
    EXPECT_EQ(player->clip, crash.get());
    EXPECT_TRUE(player->loop);
    // The looping crash clip belongs to a local of this test, so playback stops before that clip
    // is released.
    player->Stop();
}
