// The script the game ships (content/story/script.txt, loaded by the main
// scene's story), and the story's timing rules run on those very lines: the
// comment phases, the typing cues, the encyclopedia holding the clock, the
// answer "silent", and the developer's start in a phase.
#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/platform/options.hpp"
#include "frame/game_hooks.hpp"
#include "persistence/translation/translation.hpp"
#include "persistence/translation/translation_table.hpp"
#include "story_fixture.hpp"

namespace {
// One frame at 60 per second moves the story clock by 1.2 / 60 = 0.02, so 24 story seconds take
// 1200 frames. The tests below use it as their tolerance: an event can only be seen on a frame, so
// up to one step late.
constexpr float kStep = 1.2f / 60.0f;  // story seconds per frame outside the welcome phases

// A missing file is recorded as a failure but does not stop the test. The caller then gets an
// empty list and goes on with it, so further failures after this one may only be its echo.
std::vector<std::string> ShippedScript() {
    std::optional<std::string> text = Resources::ReadText("story/script", {".txt"});
    EXPECT_TRUE(text.has_value()) << "content/story/script.txt is missing";
    return text ? StoryController::ReadScript(*text, "story/script.txt") : std::vector<std::string>{};
}

// Every phase of the script in script order with its lines, "time kind" apart
// by "|": "m" a message, "a:" an answer line, ">" a phase change, "e:" an event.
const std::pair<const char*, const char*> kPhases[] = {
    {"waitForDingDong", "2.5 e:Ding Dong"},
    {"boxBig", "3 m|10 m|17 m|30 m|45 m"},
    {"boxBigHello", "0 a:hello>boxBigPhone"},
    {"boxBigPhone", "2 m|3 a:avatar?>boxBigPhoneWho, box?>boxBigPhoneWhat"},
    {"boxBigPhoneWho", "2 m|4 m|7 >boxBigPhone2"},
    {"boxBigPhoneWhat", "2 m|4 m|8 m|11 >boxBigPhone2"},
    {"boxBigPhone2", "2 m|4.5 m|10 m|14 m|24 m|34 m|44 m|54 m|64 m"},
    {"welcomeCat", "0 e:box music|3 e:Hello Cat"},
    {"welcomeCat2", "2 m|3 a:halfCat?>welcomeCat3"},
    {"welcomeCat3", "2 m|5 m|9 m|12 m|20 m|25 m|27 a:inlove>welcomeCatLove, afraid>welcomeCatAfraid"},
    {"welcomeCatLove", "2 m|4 m|8 >welcomeCat4"},
    {"welcomeCatAfraid", "2 m|4 m|7 m|11 >welcomeCat4"},
    {"welcomeCat4", "2 m|6 m|11 m|13 a:yes>welcomeCatYes, no>welcomeCatNo"},
    {"welcomeCatNo", "2.5 m|5.5 m|6.5 a:yes>welcomeCatYes, no>welcomeCatNo2"},
    {"welcomeCatNo2", "2.5 m|5.5 m|6.5 a:yes>welcomeCatYes, no>welcomeCatNo3"},
    {"welcomeCatNo3", "2.5 m|3.5 a:hug>welcomeCatYes, neutral>welcomeCatNo4"},
    {"welcomeCatNo4", "2.5 m|3.5 a:hearts>welcomeCatYes, bored>welcomeCatNo5"},
    {"welcomeCatNo5", "2.5 m|3.5 a:angel>welcomeCatYes, silent>welcomeCatNo5"},
    {"welcomeCatYes", "2 m|4 m|8 m|10 a:happy>welcomeNameYes, sad>welcomeNameNo"},
    {"welcomeNameYes", "0 e:Fog You|2 m|6 m|7 >welcomeCatFinal"},
    {"welcomeNameNo", "2 m|4 e:ask for name"},
    {"welcomeCatNameChosen", "1 e:Fog You|2 m|7 m|8 >welcomeCatFinal"},
    {"welcomeCatFinal", "2 m|6 m|7 e:Fog Away|12 m"},
    {"end_intro", "1 e:Open Box Sound"},
    {"end_decide", "0 e:crash music|3 m|7 m|16 m|20 m|26 m"},
    {"end_porch", "0 e:Deactivate Accessoires"},
    {"end_alive", "3 m|7 m|12 e:End Share"},
    {"end_dead", "3 m|7 m|11 m|16 e:End Share"},
    {"end_share", "1 m|5 m|6 a:camera>end_share_yes, cross>end_share_no"},
    {"end_share_yes", "0 m|1 e:take photo|5 e:End Unlock"},
    {"end_share_no", "3 e:End Unlock"},
    {"end_unlock", "1 m|5 e:End Fade|6 e:Unlock Cat Purraedia"},
    {"end_already_unlocked", "1 m|5 m|9 e:End Fade"},
    {"deleteProgress", "0.2 m|3.5 a:yes>deleteProgressYes, no>deleteProgressNo"},
    {"deleteProgressYes", "1 m|3 m|4 e:deleteProgressNow|5 m"},
    {"deleteProgressNo", "1 m"},
    {"tongueWarning", "2.5 m"},
    {"firstChallengeSolved", "4 m|8 m|14 m|19 m|20 e:Reset Phase"},
    {"secondChallengeSolved", "4 m|8 m|9 e:Reset Phase"},
    {"thirdChallengeSolved", "4 m|8 m|9 e:Reset Phase"},
    {"fourthChallengeSolved", "4 m|8 m|9 e:Reset Phase"},
    {"sixthChallengeSolved", "4 m|8 m|9 e:Reset Phase"},
    {"ninthChallengeSolved", "4 m|8 m|9 e:Reset Phase"},
    {"twelfthChallengeSolved", "4 m|8 m|9 e:Reset Phase"},
    {"fifteenthChallengeSolved", "4 m|8 m|9 e:Reset Phase"},
    {"seventeenthChallengeSolved", "4 m|5 e:Reset Phase"},
    {"firstEat", "0.5 m|5 m|9 m|12 e:Reset Phase"},
    {"firstInventory", "0.5 m|4.5 m|8.5 m|9 e:Reset Phase"},
    {"giveHint", "2.5 m|7 m"},
};

// The separator itself is dropped, and an empty string gives no parts at all. "2 m|4 m|7
// >boxBigPhone2" split by '|' gives "2 m", "4 m" and "7 >boxBigPhone2".
std::vector<std::string> Split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, by);) parts.push_back(part);
    return parts;
}

// A parsed line in the notation of kPhases.
std::string Notation(const StoryController::Line& l) {
    // The stream prints a float without trailing zeros, so 2.5 becomes "2.5" and 3 becomes "3",
    // just as the table writes them. A message leaves only its "m" behind: the table pins times
    // and kinds, while the wording is checked in TheQuotedMessagesStandAsWritten.
    std::ostringstream o;
    o << l.time << ' ';
    if (l.type == "message") o << 'm';
    else if (l.type == "answer") o << "a:" << l.body;
    else if (l.type == "phaseChange") o << '>' << l.body;
    else o << "e:" << l.body;
    return o.str();
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class StoryScriptTest : public StoryTest {};
}  // namespace

TEST_F(StoryScriptTest, TheMainSceneCarriesTheWholeScriptAndItsClips) {
    // The story comes from the scene file here, not from Make as in most tests below, so this
    // covers what the scene itself sets up: the script, the comment delay, the clips and the audio
    // source.
    SceneLoader::LoadSceneFile(Resources::FindFile("scenes/main", {".json"}));
    StoryController* inScene = world.FindObjectOfType<StoryController>(true);
    // Must be an ASSERT: every check after it reads through this pointer.
    ASSERT_NE(inScene, nullptr);
    // Read when the scene woke, before any frame: the translators' tools see them.
    EXPECT_EQ(inScene->storyLines(), ShippedScript());
    // The total of the four kinds counted in the next test: 102 messages, 13 answers, 30 events
    // and 6 phase changes.
    EXPECT_EQ(inScene->storyLines().size(), 151u);
    // The end times in the comment phase test rest on this 4, for example 20 + 4 = 24 for
    // firstChallengeSolved. Changing the delay in the scene means changing those numbers too.
    EXPECT_FLOAT_EQ(inScene->challengeSolvedCommentDelay, 4);
    for (AudioClip* clip : {inScene->dingDongSound, inScene->openBoxMusic, inScene->crashMirrorMusic, inScene->openBoxSound})
        EXPECT_NE(clip, nullptr);
    EXPECT_NE(inScene->GetComponent<AudioSource>(), nullptr);
}

// Walks the script once, collecting the phases in order of appearance and each phase's lines in
// the short notation, then compares both with kPhases. Any line added, moved or retimed in the
// script needs the same change in that table and, if the number of lines changes, in the counts
// below.
TEST_F(StoryScriptTest, TheScriptHoldsEveryPhaseInOrderWithItsLines) {
    std::vector<std::string> script = ShippedScript();
    std::map<std::string, int> kinds;
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> lines;
    for (const std::string& raw : script) {
        StoryController::Line l = StoryController::ParseLine(raw);
        ++kinds[l.type];
        // A phase's lines stand together: a phase seen before must be the last one.
        if (order.empty() || order.back() != l.phase) {
            EXPECT_EQ(std::find(order.begin(), order.end(), l.phase), order.end()) << l.phase << " is split up";
            // A phase that comes back after another one is pushed a second time, so it fails the
            // order comparison at the end as well.
            order.push_back(l.phase);
        }
        // Lines are filed under their phase in script order, and the comparison below depends on
        // that order, not on the times.
        lines[l.phase].push_back(Notation(l));
    }
    EXPECT_EQ(script.size(), 151u);
    EXPECT_EQ(kinds["message"], 102);
    EXPECT_EQ(kinds["answer"], 13);
    EXPECT_EQ(kinds["normal"], 30);
    EXPECT_EQ(kinds["phaseChange"], 6);

    std::vector<std::string> expectedOrder;
    for (const auto& [phase, expected] : kPhases) {
        expectedOrder.push_back(phase);
        // Indexing the map creates an empty entry for a phase the script lacks, so a missing phase
        // shows up as a plain mismatch under its name.
        EXPECT_EQ(lines[phase], Split(expected, '|')) << phase;
    }
    // The loop above only visits phases that kPhases knows. This comparison is what catches a
    // phase that the script has and the table lacks, or two phases that changed places.
    EXPECT_EQ(order, expectedOrder);
}

TEST_F(StoryScriptTest, TheQuotedMessagesStandAsWritten) {
    // A list of pairs and not a map, because a phase can have several messages and their order
    // matters.
    std::vector<std::pair<std::string, std::string>> messages;  // phase, text
    for (const std::string& raw : ShippedScript()) {
        StoryController::Line l = StoryController::ParseLine(raw);
        if (l.type == "message") messages.push_back({l.phase, l.body});
    }
    // Gives the earliest message of a phase, or an empty string if it has none, so a renamed phase
    // fails the comparison and does not crash.
    auto first = [&](const std::string& phase) {
        for (auto& [p, text] : messages)
            if (p == phase) return text;
        return std::string();
    };
    EXPECT_EQ(first("boxBig"), "Hallo?");
    EXPECT_EQ(first("welcomeCat2"), "Und? <i>Was siehst du?\?</i>");
    EXPECT_EQ(first("welcomeCatNameChosen"), "#name# also.");
    EXPECT_EQ(first("end_share_yes"), "Cheese …");
    EXPECT_EQ(first("firstChallengeSolved"), "Hey, du hast gerade das erste Rätsel gelöst!!");
    // Both messages of this phase are collected, so an extra or a swapped one fails too.
    std::vector<std::string> hint;
    for (auto& [p, text] : messages)
        if (p == "giveHint") hint.push_back(text);
    EXPECT_EQ(hint, (std::vector<std::string>{"Okay, einen Moment …", "Ich habs gleich …"}));
    for (auto& [p, text] : messages) {
        // Brackets would be cut out of the text, a ";" would split its translation row.
        EXPECT_EQ(text.find_first_of("[]{};"), std::string::npos) << p << ": " << text;
        EXPECT_FALSE(text.empty()) << p;
    }
}

// Looks up every message in the German column and wants a filled English cell at the same index.
// Misses are collected first, so one failure lists all the messages that still need a translation.
TEST_F(StoryScriptTest, EveryMessageHasAnEnglishRow) {
    ASSERT_TRUE(Translation::LoadTable());
    std::vector<std::string> missing;
    for (const std::string& raw : ShippedScript()) {
        StoryController::Line l = StoryController::ParseLine(raw);
        if (l.type != "message") continue;
        // The lookup uses the text as WithoutLineBreaks returns it, so a row has to match that
        // form and not the raw script body.
        std::string german = WithoutLineBreaks(l.body);
        bool found = false;
        // The two columns are parallel lists sharing one index. A German row with an empty English
        // cell does not count, but the search goes on, so a later row with the same German text
        // can still satisfy it.
        for (size_t i = 0; i < Translation::translationLinesDE.size(); ++i)
            found = found || (Translation::translationLinesDE[i] == german && !Translation::translationLinesEN[i].empty());
        if (!found) missing.push_back(l.phase + ": " + l.body);
    }
    EXPECT_TRUE(missing.empty()) << "no English row in content/translation_1.1.txt:\n  " << testing::PrintToString(missing);
}

TEST_F(StoryScriptTest, EveryCommentPhaseShowsAllItsMessagesAndEndsASecondAfterTheLast) {
    struct Case {
        std::string phase;
        size_t messages;
        // The time of the phase's last script line plus the delay: 20 + 4 = 24 for the first, 9 +
        // 4 = 13 for the middle ones, 5 + 4 = 9 for the seventeenth.
        float end;  // story seconds, the delay of 4 included
    } cases[] = {
        {"firstChallengeSolved", 4, 24},   {"secondChallengeSolved", 2, 13},   {"thirdChallengeSolved", 2, 13},
        {"fourthChallengeSolved", 2, 13},  {"sixthChallengeSolved", 2, 13},    {"ninthChallengeSolved", 2, 13},
        {"twelfthChallengeSolved", 2, 13}, {"fifteenthChallengeSolved", 2, 13}, {"seventeenthChallengeSolved", 1, 9},
    };
    for (const Case& c : cases) {
        Make(ShippedScript());
        StoryController::ChangePhase(c.phase);
        // The phase name becomes empty when the closing "Reset Phase" event runs, so the number of
        // frames counted here is the length of the whole phase: about 650 for an end at 13.
        int frames = FramesUntil([] { return StoryController::phase.empty(); });
        EXPECT_NEAR(frames * kStep, c.end, kStep) << c.phase;
        EXPECT_EQ(phone->messages.size(), c.messages) << c.phase;
        // The last message came one story second before the end.
        ASSERT_FALSE(phone->messageClock.empty()) << c.phase;
        // In each of these phases the last message stands one second before "Reset Phase", such as
        // 8 and 9. The small extra allowance covers float rounding on top of the one frame.
        EXPECT_NEAR(phone->messageClock.back(), c.end - 1, kStep + 1e-4f) << c.phase;
        // The phase and its clock are static and outlive the story object. Without clearing both
        // the world and the statics, the next case would start with what this one left behind.
        world.Clear();
        Statics::ResetAll();
    }
}

// Checks the cues twice: first as entries the story appended to its own lists, then as calls that
// reach the phone while the clock runs.
TEST_F(StoryScriptTest, TypingCuesComeOneAndSevenTenthsBeforeEachLongerMessage) {
    std::vector<std::string> script = ShippedScript();
    Make(script);
    // One cue per message of more than five characters, after every script line.
    size_t longer = 0;
    for (const std::string& raw : script) {
        StoryController::Line l = StoryController::ParseLine(raw);
        // Counts characters, not bytes: in UTF-8 every byte after the first of a character has the
        // top bits 10, and those are skipped. "ö" is the bytes C3 B6 and counts once. Counting
        // bytes would push short texts with umlauts over the limit of five.
        size_t characters = size_t(std::count_if(l.body.begin(), l.body.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
        if (l.type == "message" && characters > 5) ++longer;
    }
    // An ASSERT, since the loops below index the story's parallel lists by these sizes. The script
    // lines keep their places from 0 on, and the cues follow from script.size().
    ASSERT_EQ(story->events.size(), script.size() + longer);
    for (size_t i = 0; i < script.size(); ++i) {
        if (story->types[i] != "message") continue;
        // Its cue: the next unused one of its phase, in the same order as the messages.
        bool found = false;
        // The expected time is rounded to a tenth, so the message of giveHint at 2.5 needs a cue
        // at 0.8. The comparison allows a tiny difference because these are floats.
        for (size_t k = script.size(); k < story->events.size() && !found; ++k)
            found = story->phases[k] == story->phases[i] &&
                    std::fabs(story->times[k] - std::round((story->times[i] - 1.7f) * 10) / 10) < 1e-4f;
        EXPECT_TRUE(found) << story->phases[i] << " " << story->times[i];
    }

    // In a comment phase the delay is in the message time once: 4 + 4 - 1.7.
    StoryController::ChangePhase("secondChallengeSolved");
    // Stops at the first cue, before the message itself, so the clock can be read at that very
    // frame.
    FramesUntil([&] { return Called(phone->calls, "typing"); });
    EXPECT_NEAR(StoryController::phaseTime, 6.3f, kStep + 1e-4f);
    EXPECT_TRUE(phone->messages.empty());
    FramesUntil([&] { return !phone->messages.empty(); });
    // The first message is written at 4 and comes after the delay of 4, so at 8.
    EXPECT_NEAR(StoryController::phaseTime, 8, kStep + 1e-4f);

    // A message at 0.2 gets a cue before the phase began: it never shows.
    phone->calls.clear();
    StoryController::ChangePhase("deleteProgress");
    // Long enough for the message at 0.2 and short of the answer line at 3.5. The cue would belong
    // at 0.2 - 1.7 = -1.5, a time the clock never passes.
    RunStorySeconds(3);
    EXPECT_FALSE(Called(phone->calls, "typing"));
    EXPECT_EQ(phone->messages.back(), "Willst du wirklich alles löschen und von vorn anfangen?");
}

TEST_F(StoryScriptTest, AnOpenArticleHoldsEveryPhaseAndOtherAppsDoNot) {
    struct Case {
        std::string phase, app;
        bool runs;
    } cases[] = {
        {"welcomeCat3", "Purrapedia", false},
        {"firstChallengeSolved", "Purrapedia", false},
        {"firstChallengeSolved", "catsApp", true},
        {"end_decide", "", true},
    };
    for (const Case& c : cases) {
        Make(ShippedScript());
        // Set before the phase starts, so that an article is already open on the phase's first
        // frame and the clock has no chance to move.
        phone->openApp = c.app;
        StoryController::ChangePhase(c.phase);
        // Well past the first line of each phase in the table, even with the comment delay added,
        // so a phone without any calls means the clock stood still.
        RunStorySeconds(30);
        // The clock and the phone are checked separately: the time has to stay at zero, and
        // nothing may have been sent.
        EXPECT_EQ(StoryController::phaseTime > 0, c.runs) << c.phase << " " << c.app;
        EXPECT_EQ(!phone->calls.empty(), c.runs) << c.phase << " " << c.app;
        world.Clear();
        Statics::ResetAll();
    }
}

TEST_F(StoryScriptTest, PressingSilentAsksAllOverAgain) {
    Make(ShippedScript());
    StoryController::ChangePhase("welcomeCatNo5");
    // Carries the phase past its message at 2.5 and its answer line at 3.5, so the answer buttons
    // are the last call the phone got.
    RunStorySeconds(3.6f, 1.8f);
    ASSERT_EQ(phone->calls.back(), "answer:angel>welcomeCatYes|silent>welcomeCatNo5");
    // Set by hand, so that the check below proves that ChangePhase clears it.
    ChatPartner::waitingForAnswer = true;
    // The chat starts the phase after ">" of the pressed button.
    std::string silent = Split(phone->calls.back().substr(std::string("answer:").size()), '|')[1];
    StoryController::ChangePhase(silent.substr(silent.find('>') + 1));
    EXPECT_EQ(StoryController::phase, "welcomeCatNo5");
    // Changing to the same phase has to restart it: with the clock left at 3.6, its lines would
    // already lie in the past and the question would not come again.
    EXPECT_FLOAT_EQ(StoryController::phaseTime, 0);
    EXPECT_FALSE(ChatPartner::waitingForAnswer);
    // Forget the first round, so that the checks below can only be met by the second one.
    phone->calls.clear();
    phone->messages.clear();
    RunStorySeconds(3.6f, 1.8f);
    EXPECT_EQ(phone->messages, std::vector<std::string>{"Ich frage so lange, bis du Ja sagst."});
    EXPECT_EQ(phone->calls.back(), "answer:angel>welcomeCatYes|silent>welcomeCatNo5");
}

TEST_F(StoryScriptTest, ScriptFilesSkipNotesAndNameTheLineThatIsNoScriptLine) {
    std::string text =
        "# a note\r\n"
        "\r\n"
        "boxBig, 3: [Hallo?]  \r\n"
        "   # an indented note\n"
        "this is no line\n"
        "giveHint, 2.5: [Okay, einen Moment …]";  // no line end at the end
    // Capturing has to begin before the script is read, because the warning is logged during the
    // reading.
    Log::StartCapture();
    std::vector<std::string> lines = StoryController::ReadScript(text, "story/script.txt");
    // Notes and blank lines are gone, and so are the carriage return and the spaces after the
    // boxBig line. The malformed line is reported but stays in the list.
    EXPECT_EQ(lines, (std::vector<std::string>{"boxBig, 3: [Hallo?]", "this is no line", "giveHint, 2.5: [Okay, einen Moment …]"}));
    // The number counts the lines of the file, with notes and blank lines included: the malformed
    // text is the fifth line although only one script line comes before it.
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "STORY", "story/script.txt:5: not a script line"));
}

// A jump to a phase that no line has would leave the story waiting for ever: the
// reader refuses the line and names it, and the story does not wait on it.
TEST_F(StoryScriptTest, AJumpOrAnAnswerToAPhaseWithoutLinesIsRefusedWithFileAndLine) {
    std::string text =
        "boxBigPhoneWho, 2: [Ich bin Mirel.]\n"
        "boxBigPhoneWho, 7: >boxBigPhone3\n"                     // a typo: refused
        "boxBigPhone, 3: {avatar?>boxBigPhoneWho, box?>boxBigPhoneWhot}\n"  // the second answer: refused
        "boxBigPhone, 4: {hello>hintQuestion}\n"                 // set by the hint button: known
        "boxBigPhone2, 2: [Mein Urgroßvater war ein berühmter Wissenschaftler.]\n"
        "boxBigPhoneWho, 8: >boxBigPhone2\n";
    Log::StartCapture();
    std::vector<std::string> lines = StoryController::ReadScript(text, "story/script.txt");
    // One unknown target refuses the whole line, even if the other answer in it is fine. The last
    // line stays although it has the same form as the refused jump, because boxBigPhone2 has a
    // line.
    EXPECT_EQ(lines, (std::vector<std::string>{"boxBigPhoneWho, 2: [Ich bin Mirel.]", "boxBigPhone, 4: {hello>hintQuestion}",
                                               "boxBigPhone2, 2: [Mein Urgroßvater war ein berühmter Wissenschaftler.]",
                                               "boxBigPhoneWho, 8: >boxBigPhone2"}));
    EXPECT_TRUE(Log::Has(Log::Level::Error, "STORY", "story/script.txt:2: the phase \"boxBigPhone3\" has no lines"));
    EXPECT_TRUE(Log::Has(Log::Level::Error, "STORY", "story/script.txt:3: the phase \"boxBigPhoneWhot\" has no lines"));

    Make(lines);
    StoryController::ChangePhase("boxBigPhoneWho");
    // The refused jump stood at 7, the good one stands at 8. After 9 seconds the phase has changed
    // through the second, which shows that the story did not stop at the gap.
    RunStorySeconds(9);
    EXPECT_EQ(StoryController::phase, "boxBigPhone2");
}

TEST_F(StoryScriptTest, AMissingScriptIsAnErrorAndTheStoryRunsWithoutLines) {
    // A story without lines, so that any event found after the failed load could only have come
    // from it.
    Make({});
    Log::StartCapture();
    EXPECT_FALSE(story->LoadScript("story/no such script"));
    EXPECT_TRUE(Log::Has(Log::Level::Error, "STORY", "story/no such script"));
    EXPECT_TRUE(story->events.empty());
    StoryController::ChangePhase("boxBig");
    // Past 3 seconds, where the shipped script has the first message of boxBig. An empty phone
    // shows that nothing was loaded and that a phase without lines does no harm.
    RunStorySeconds(5);
    EXPECT_TRUE(phone->messages.empty());
}

TEST_F(StoryScriptTest, ALaunchInAPhaseStartsThereAfterTheFirstFrame) {
    // Has to be set before Make, which brings the story to life and uses it up: both checks right
    // after it already see the result.
    StoryController::startPhase = "welcomeCat3";
    Make(ShippedScript());
    EXPECT_EQ(StoryController::phase, "welcomeCat3");
    EXPECT_TRUE(StoryController::startPhase.empty());  // once, not on the next scene
    FramesUntil([&] { return !phone->messages.empty(); });
    EXPECT_EQ(phone->messages.front(), "Eine Katze?! Dann stimmen die Geschichten also.");
}

TEST_F(StoryScriptTest, AnUnknownLaunchPhaseStopsTheRun) {
    Make(ShippedScript());
    GameHooks hooks = PimzelGameHooks();
    struct Case {
        std::vector<std::string> args;
        std::optional<int> code;  // none: the game runs
    } cases[] = {
        {{"--phase", "end_decide"}, std::nullopt},
        {{"--phase", "hintQuestion"}, std::nullopt},  // no lines, but the hint button sets it
        {{"--phase", "endDecide"}, 2},
        {{}, std::nullopt},
    };
    // Names must match exactly: "endDecide" without the underscore ends the run with code 2. An
    // empty result means no exit code, so the game goes on, as it does without the option.
    for (const Case& c : cases) EXPECT_EQ(hooks.runTools(ParseOptions(c.args)), c.code) << testing::PrintToString(c.args);
    // An option without a value, or with an empty one, is already refused while parsing and does
    // not get as far as the phase check.
    EXPECT_THROW(ParseOptions(std::vector<std::string>{"--phase"}), OptionsError);
    EXPECT_THROW(ParseOptions(std::vector<std::string>{"--phase", ""}), OptionsError);
}

TEST_F(StoryScriptTest, ThePrintedStateShowsThePhaseItsClockAndTheWaitingChat) {
    Make(ShippedScript());
    StoryController::ChangePhase("welcomeCat4");
    // Stops before the first message of this phase at 2, so the clock is running but nothing has
    // been sent yet.
    RunStorySeconds(1.8f, 1.8f);
    // Set by hand, since the phase's own answer line comes only at 13.
    ChatPartner::waitingForAnswer = true;
    nlohmann::json state;
    Statics::Report(state);
    EXPECT_EQ(state["StoryController.phase"], "welcomeCat4");
    EXPECT_NEAR(state["StoryController.phaseTime"].get<float>(), StoryController::phaseTime, 1e-6f);
    // Guards against both sides of the comparison above being zero. The bound lies a little under
    // 1.8 to leave room for the frame steps.
    EXPECT_GT(state["StoryController.phaseTime"].get<float>(), 1.7f);
    // The flag is reported under App_CatsApp although the code reaches it through ChatPartner, so
    // a tool reading the state has to use this key.
    EXPECT_EQ(state["App_CatsApp.waitingForAnswer"], true);
}
