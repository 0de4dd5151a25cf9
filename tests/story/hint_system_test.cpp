// The hint button with the game's own texts (content/scenes/main/hints.json) in the
// frame fixture room: what it shows at home and in close-ups, what a press sends, and
// the hint that arrives after the light bulb.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/json_limits.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "frame/partners/chat_partner.hpp"
#include "persistence/progress/progress.hpp"
#include "story/hints/hint_system.hpp"
#include "story/story_controller.hpp"
#include "tests/frame/frame_fixture.hpp"

namespace fs = std::filesystem;

namespace {
// The phone and its chat as the hint button sees them: every message and chat call in order.
class HintChat : public PhonePartner, public ChatPartner {
public:
    // messages holds the texts sent to the player, calls the typing indicator and the answer
    // buttons. They are two lists, so the order between a message and a call is not recorded.
    std::vector<std::string> messages, calls;
    // One object stands in for both partners, so the hint button and the story controller reach
    // the same recorder whichever interface they ask for.
    void Awake() override { Partners::Register<PhonePartner, ChatPartner>(this); }
    void TouchMe() override {}
    void Toggle() override {}
    // Hints come in through the phone and not through ReceiveMessage, which this class ignores.
    // The expectation on the sender runs for each message of each test.
    void GetMessage(const std::string& sender, const std::string& text) override {
        EXPECT_EQ(sender, "catsapp");
        messages.push_back(text);
    }
    void ResetBtn() override {}
    void HideBtn() override {}
    void HideTyping() override {}
    void MakeTyping() override { calls.push_back("typing"); }
    void PutAnswerBtn(const std::string& a) override { calls.push_back("answer:" + a); }
    // Two answers offered together become one entry, joined by "|", so they can't be mistaken for
    // two separate questions.
    void PutAnswerBtn(const std::string& a, const std::string& b) override { calls.push_back("answer:" + a + "|" + b); }
    void ShowInputField() override {}
    void ReceiveMessage(const std::string&) override {}
    void DisableAllAnimationsBecauseBlorpSucks() override {}
};

// All 21 article names. The home hints cover 19 of them; "tarvok" and "quantenphysik" have none,
// so unlocking those two does not change the suggestion.
const std::vector<std::string> kAllHomeArticles = {
    "tarvok",   "quantenphysik", "kalte chips", "dualismus",        "beobachter", "magnete",  "zufall",
    "atom",     "interferenz",   "laborbedingungen", "komplexe zahlen", "unschaerfe", "rand", "zwirbel",
    "topologie", "donut",        "mnbite",      "quanten hall",     "quanten computer", "katze", "verschraenkung"};

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}
}  // namespace

class HintSystemTest : public FrameTest {
protected:
    // The room comes first, then the hint scene, then the chat and the story. The intro is marked
    // as seen before the first frames run, or the button would start out hidden.
    void SetUp() override {
        FrameTest::SetUp();
        Load();
        // The small scene includes the game's real hints file by its full path, so a change to the
        // shipped texts or their order shows up in these tests.
        SceneLoader::LoadSceneText(R"({ "name": "hints", "objects": [ { "include": ")" + std::string(PIMZEL_SOURCE_DIR) +
                                       R"(/content/scenes/main/hints.json" } ] })",
                                   "hint scene");
        hints = world.FindObjectOfType<HintSystem>(true);
        ASSERT_NE(hints, nullptr);
        chat = world.CreateObject("chat")->AddComponent<HintChat>();
        story = world.CreateObject("story")->AddComponent<StoryController>();
        Progress::hasSeenIntro = true;
        Frames(2);
        // Drops whatever was sent during the start-up frames, so tests can compare the whole list
        // with what they caused themselves.
        chat->messages.clear();
    }
    // A close-up of that name in the layer, as the frame controller leaves it after opening.
    void Open(const std::string& name, int layer = 1) {
        // An empty object is enough, because the hint system knows a close-up by its name. The
        // view in the other layer stays as it was, which lets a test go back to it.
        GameObject* view = world.CreateObject(name);
        (layer == 2 ? nurse->activeDetail2 : nurse->activeDetail) = view;
        Nurse::detailLayer = layer;
        // With false the call means that the view has changed, which allows a new press. With true
        // it stands for a save within the same view.
        hints->UpdateButton(false);
    }
    // Layer 0 alone means home. The views opened before are still set in nurse, so the layer
    // decides which of them counts.
    void GoHome() {
        Nurse::detailLayer = 0;
        hints->UpdateButton(false);
    }
    const std::string& Solution(const std::string& key) const { return Text(hints->solutions, key); }
    const std::string& PreSolution(const std::string& key) const { return Text(hints->preSolutions, key); }
    static const std::string& Text(const std::vector<HintText>& table, const std::string& key) {
        static const std::string none = "<none>";
        for (const HintText& h : table)
            if (h.key == key) return h.text;
        return none;
    }
    void RunStorySeconds(float s) {
        // One frame advances the story by timeScale / 60 seconds. At a timeScale of 1, 10.5
        // seconds become 630 frames, plus one so that rounding down does not stop short.
        for (int i = 0, n = int(s / (StoryController::timeScale / 60.0f)) + 1; i < n; ++i) Frame();
    }

    Ref<HintSystem> hints;
    Ref<HintChat> chat;
    Ref<StoryController> story;
};

// The order of homeHints is part of the behaviour, since the first entry whose article is still
// locked becomes the suggestion. Moving a line in the content file changes what the player is
// told.
TEST_F(HintSystemTest, TheTablesHoldEveryTextInTheGamesOrder) {
    auto keys = [](const std::vector<HintText>& t) {
        std::vector<std::string> k;
        for (const HintText& h : t) k.push_back(h.key);
        return k;
    };
    // Each of these ten views also has an entry among the solutions below: the pre-solution says
    // what is needed first, the solution follows once the view can be solved.
    EXPECT_EQ(keys(hints->preSolutions),
              (std::vector<std::string>{"toast detail", "katzenklappe", "poster detail", "spuele total", "TV", "Wuerfel",
                                        "quanten-computer", "vasen", "winkekatze", "schrank oben"}));
    EXPECT_EQ(keys(hints->solutions),
              (std::vector<std::string>{"chips detail", "toast detail", "katzenklappe", "apfel detail", "backofen", "magnete",
                                        "mobile detail", "paarfoto", "poster detail", "spuele total", "spuele", "temperatron",
                                        "toast-i", "topo schrank", "TV", "winkekatze", "Wuerfel", "zwirbel steckdose",
                                        "elf foto detail", "quanten-computer", "schrank oben", "vasen"}));
    EXPECT_EQ(keys(hints->homeHints),
              (std::vector<std::string>{"kalte chips", "dualismus", "beobachter", "magnete", "zufall", "atom", "interferenz",
                                        "laborbedingungen", "komplexe zahlen", "unschaerfe", "rand", "zwirbel", "topologie",
                                        "donut", "mnbite", "quanten hall", "quanten computer", "katze", "verschraenkung"}));
    // Tests accept any of the texts of helpText and doneText, but read notSolvableText at index 0,
    // so that list must not be empty.
    EXPECT_EQ(hints->helpText.size(), 3u);
    EXPECT_EQ(hints->notSolvableText.size(), 1u);
    EXPECT_EQ(hints->doneText.size(), 2u);
    EXPECT_EQ(Text(hints->homeHints, "katze"), "Jetzt nur noch mit dem Computer den Hammer bestellen!");
    for (auto* table : {&hints->preSolutions, &hints->solutions, &hints->homeHints})
        for (const HintText& h : *table) EXPECT_FALSE(h.text.empty()) << h.key;
    // Every view the readiness table judges has a solution to give.
    for (const std::string& view : HintSystem::JudgedViews()) EXPECT_NE(Solution(view), "<none>") << view;
}

// A key that names no close-up would never be found: the hint would silently not exist.
TEST_F(HintSystemTest, EveryKeyNamesACloseUpOrAnArticle) {
    std::set<std::string> templates;
    const fs::path content = fs::path(PIMZEL_SOURCE_DIR) / "content";
    for (const auto& f : fs::directory_iterator(content / "Details"))
        if (f.path().extension() == ".json") templates.insert(f.path().stem().string());
    // Close-ups kept in the scene: the direct children of the two close-up groups, read
    // by name only (their components reach into the rest of the main scene).
    for (const char* group : {"detail_group.json", "detail2_group.json"}) {
        const fs::path file = content / "scenes/main" / group;
        std::ifstream in(file);
        const nlohmann::json root =
            ParseJsonLimited(std::string(std::istreambuf_iterator<char>(in), {}), file.string());
        for (const auto& c : root.value("children", nlohmann::json::array())) templates.insert(c.value("name", ""));
    }
    // The puzzles' close-ups not built yet, by the names they will have. A built one
    // leaves this list, so its hints must then name it as it is really called.
    const std::set<std::string> comingTemplates = {
        "toast-i"};
    for (const std::string& coming : comingTemplates)
        EXPECT_FALSE(templates.count(coming)) << "'" << coming << "' is built: take it off the coming list";
    int built = 0;
    for (auto* table : {&hints->preSolutions, &hints->solutions, &hints->mouseSolutions})
        for (const HintText& h : *table) {
            built += templates.count(h.key) > 0;
            EXPECT_TRUE(templates.count(h.key) || comingTemplates.count(h.key)) << "no close-up named '" << h.key << "'";
        }
    EXPECT_GE(built, 10) << "the close-ups that exist are found by their hints";
    for (const HintText& h : hints->homeHints) EXPECT_TRUE(Contains(kAllHomeArticles, h.key)) << "no article '" << h.key << "'";
    EXPECT_TRUE(templates.count("schrank oben"));  // the scene's own close-up is found
}

TEST_F(HintSystemTest, AtStartTheButtonFollowsTheSavedProgress) {
    // Set up ran the first frames with the intro seen: the home suggestion is ready to press.
    EXPECT_TRUE(hints->shown());
    // Nothing is unlocked yet, so the suggestion is the first entry of the home hints.
    EXPECT_EQ(hints->currentHomeHintText, Text(hints->homeHints, "kalte chips"));
    EXPECT_TRUE(hints->giveHintHint);  // fewer than 3 articles: the tip is still due
}

TEST_F(HintSystemTest, AtHomeTheFirstLockedArticleGivesTheSuggestion) {
    GoHome();
    EXPECT_TRUE(hints->shown());
    EXPECT_EQ(hints->sr->sprite, hints->unsolvedSprite);
    EXPECT_EQ(hints->currentHomeHintText, Text(hints->homeHints, "kalte chips"));
    // With the first three entries unlocked, the search passes over them and stops at the fourth,
    // "magnete".
    Progress::unlockedPurrapediaArticles.insert(Progress::unlockedPurrapediaArticles.end(),
                                                {"kalte chips", "dualismus", "beobachter"});
    // The suggestion is worked out when the button updates, so the test has to update it again
    // after changing the progress.
    GoHome();
    EXPECT_EQ(hints->currentHomeHintText, Text(hints->homeHints, "magnete"));
    hints->Press();
    EXPECT_EQ(chat->messages, (std::vector<std::string>{Text(hints->homeHints, "magnete")}));
    EXPECT_EQ(StoryController::phase, "");  // no question at home, the suggestion comes at once
}

TEST_F(HintSystemTest, AtHomeNoButtonBeforeTheIntroWithTheLockOrWithNothingLeft) {
    struct Case {
        const char* what;
        bool seenIntro, locked, allUnlocked;
    } cases[] = {{"before the intro", false, false, false},
                 {"actions locked", true, true, false},
                 {"every article unlocked", true, false, true}};
    // Each case breaks one condition and keeps the other two in order, so a button that still
    // shows points to the condition that was ignored.
    for (const Case& c : cases) {
        Progress::hasSeenIntro = c.seenIntro;
        Nurse::actionsLocked = c.locked;
        // "tarvok" has no home hint, so in the first two cases a suggestion would be available.
        // Only the intro or the lock can be what hides the button.
        Progress::unlockedPurrapediaArticles = c.allUnlocked ? kAllHomeArticles : std::vector<std::string>{"tarvok"};
        GoHome();
        EXPECT_FALSE(hints->shown()) << c.what;
        EXPECT_EQ(hints->currentHomeHintText, "") << c.what;
    }
    Nurse::actionsLocked = false;
}

// Switching hints off hides the button but, unlike the cases above, still works out the home text.
// A close-up empties that text, so a suggestion meant for home can't linger there.
TEST_F(HintSystemTest, HintsOffHideTheButtonButPrepareTheHomeText) {
    Progress::hintsOn = false;
    GoHome();
    EXPECT_FALSE(hints->shown());
    EXPECT_EQ(hints->currentHomeHintText, Text(hints->homeHints, "kalte chips"));
    Open("TV");
    EXPECT_FALSE(hints->shown());
    EXPECT_EQ(hints->currentHomeHintText, "");
}

TEST_F(HintSystemTest, TheCupboardNeedsEveryPlaceFilledBeforeItsSolution) {
    // Five places are filled and the last is empty. One gap is enough to make the cupboard
    // unsolvable for now.
    Progress::cupboardPositions = {"bowl", "mug", "teapot", "zero", "one", ""};
    Open("schrank oben");
    EXPECT_TRUE(hints->shown());
    EXPECT_EQ(hints->hintString, PreSolution("schrank oben"));
    // The text is fixed and names all four things to find, even though some of them already stand
    // in the cupboard here.
    EXPECT_EQ(hints->hintString,
              "Finde zuerst die Tasse, die Teekanne, den grauen Donut und den grauen Klumpen und stelle sie in diesen Schrank.");
    Progress::cupboardPositions = {"bowl", "mug", "teapot", "zero", "one", "two"};
    Open("schrank oben");
    // Filling the last place is enough for the solution text; the look stays unsolved until the
    // donut is in the inventory.
    EXPECT_EQ(hints->hintString, Solution("schrank oben"));
    EXPECT_FALSE(hints->showsSolvedLook());
    Progress::inventory = {"donut"};
    Open("schrank oben");
    EXPECT_TRUE(hints->showsSolvedLook());
}

// The TV's question is answered by what breaks it on the device in hand: a screen
// switched off on a phone or tablet, the window's focus on a desktop played with a mouse.
// Either way the solution names the buttons and how often to press them.
TEST_F(HintSystemTest, TheTvSolutionGivesTheButtonsAndWhatBreaksTheTvOnThisDevice) {
    Progress::chipsArranged = true;
    struct Case {
        bool touch;
        const char* breaksIt;
    } cases[] = {{true, "Schalte den Bildschirm deines #device#s einmal aus und wieder an."},
                 {false, "Klick kurz in ein anderes Fenster und dann wieder ins Spiel."}};
    for (const Case& c : cases) {
        Input::touchSupported = c.touch;
        Open("TV");
        EXPECT_NE(hints->hintString.find("Knöpfe 0, 3, 5 und 7 je einmal und die Knöpfe 1 und 8 je zweimal"),
                  std::string::npos) << hints->hintString;
        EXPECT_NE(hints->hintString.find(c.breaksIt), std::string::npos) << c.touch << ": " << hints->hintString;
    }
    Input::touchSupported = false;
}

TEST_F(HintSystemTest, AViewThatCannotBeSolvedYetWithoutAPreSolutionSaysSo) {
    // A scene that leaves out a view's pre-solution still tells the player to come back later.
    hints->preSolutions.erase(std::remove_if(hints->preSolutions.begin(), hints->preSolutions.end(),
                                             [](const HintText& h) { return h.key == "TV"; }),
                              hints->preSolutions.end());
    Open("TV");
    EXPECT_TRUE(hints->shown());
    // "TV" still has its solution, but at the start it can't be solved yet. The general text must
    // appear then, and not the solution too early.
    EXPECT_EQ(hints->hintString, hints->notSolvableText[0]);
}

TEST_F(HintSystemTest, SolvedVasesShowTheSolvedLookAndPressingSaysDone) {
    Progress::elfPhotoHangs = true;
    Progress::unlockedPurrapediaArticles.push_back("komplexe zahlen");
    Open("vasen");
    EXPECT_TRUE(hints->shown());
    EXPECT_TRUE(hints->showsSolvedLook());
    EXPECT_EQ(hints->sr->sprite, hints->solvedSprite);
    // A solved view needs no question: the press sends one of the done texts, the phase stays
    // empty and no light-bulb answer is offered.
    hints->Press();
    ASSERT_EQ(chat->messages.size(), 1u);
    EXPECT_TRUE(Contains(hints->doneText, chat->messages[0]));
    EXPECT_EQ(StoryController::phase, "");
    EXPECT_FALSE(Contains(chat->calls, "answer:bulb>giveHint"));
}

TEST_F(HintSystemTest, TwoPressesInOneViewSendOneMessageUntilTheViewChanges) {
    Open("TV");
    hints->Press();
    hints->Press();
    ASSERT_EQ(chat->messages.size(), 1u);
    // The press does not send the hint itself. It sends an opening line, and the phase
    // "hintQuestion" offers the bulb, whose answer leads on to "giveHint".
    EXPECT_TRUE(Contains(hints->helpText, chat->messages[0]));
    EXPECT_EQ(StoryController::phase, "hintQuestion");
    EXPECT_EQ(chat->calls, (std::vector<std::string>{"answer:bulb>giveHint"}));
    hints->UpdateButton(true);  // a save in the same view does not allow another press
    hints->Press();
    EXPECT_EQ(chat->messages.size(), 1u);
    // A different view allows a press again, so the count goes to two.
    Open("magnete");
    hints->Press();
    EXPECT_EQ(chat->messages.size(), 2u);
}

TEST_F(HintSystemTest, ClosingTheViewDuringGiveHintStillDeliversTheHint) {
    Open("magnete");
    hints->Press();
    StoryController::ChangePhase("giveHint");  // the light-bulb answer
    // The player is home again before the hint is due. The hint must still be the one for
    // "magnete", so it can't be looked up from the open view at the time of sending.
    nurse->HideDetail();
    EXPECT_EQ(StoryController::phase, "giveHint");
    // Removes the opening line of the question, so that the checks below see just what "giveHint"
    // sends.
    chat->messages.clear();
    // The hint comes between 10.5 and 12.5 story seconds after the phase starts. At the first
    // check the typing indicator has been shown but the solution has not arrived.
    RunStorySeconds(10.5f);
    EXPECT_TRUE(Contains(chat->calls, "typing"));
    EXPECT_TRUE(chat->messages.empty() || chat->messages.back() != Solution("magnete"));
    RunStorySeconds(2.0f);
    ASSERT_FALSE(chat->messages.empty());
    EXPECT_EQ(chat->messages.back(), Solution("magnete"));
    EXPECT_EQ(StoryController::phase, "");
    // The indicator appears once for the whole wait, not again with each update of the phase.
    EXPECT_EQ(std::count(chat->calls.begin(), chat->calls.end(), "typing"), 1);
}

TEST_F(HintSystemTest, TheLookFollowsTheOpenView) {
    Progress::magnetsSolved = true;
    // Solved magnets make the lucky cat solvable but not solved, so the look stays plain.
    Open("winkekatze");
    EXPECT_FALSE(hints->showsSolvedLook());
    // Opens a second view over the lucky cat, which stays in layer 1. The button has to judge the
    // upper one.
    Open("magnete", 2);
    EXPECT_TRUE(hints->showsSolvedLook());
    // Back in the first layer: the lucky cat's own readiness again.
    Nurse::detailLayer = 1;
    hints->UpdateButton(false);
    EXPECT_FALSE(hints->showsSolvedLook());
    // A save that solves the open view flips the look at once.
    Progress::inventory = {"mnbite"};
    hints->UpdateButton(true);
    EXPECT_TRUE(hints->showsSolvedLook());
    // A view with no solution entry offers nothing.
    Open("haustuer");
    // The readiness of "haustuer" is solvable and unsolved, but without a text to send the button
    // has nothing to offer and stays hidden.
    EXPECT_FALSE(hints->shown());
}

TEST(HintReadiness, TheSavedProgressJudgesEachView) {
    struct Case {
        const char* view;
        std::function<void()> progress;
        bool solvable, solved;
    } cases[] = {
        {"toast detail", [] {}, false, false},
        {"toast detail", [] { Progress::vasePositions = {"-1", "0", "pi", "11", "inf"}; }, true, false},
        {"toast detail", [] { Progress::toastHangs = true; }, true, true},  // solved always counts as solvable
        {"katzenklappe", [] { Progress::inventory = {"mnbite"}; }, true, false},
        {"katzenklappe", [] { Progress::hallStairsUnlocked = true; }, true, true},
        {"TV", [] {}, false, false},
        {"TV", [] { Progress::chipsArranged = true; }, true, false},
        {"TV", [] { Progress::tvChannel = 2; }, true, false},
        {"TV", [] { Progress::tvChannel = 4; }, true, true},
        {"Wuerfel", [] { Progress::posterHangs = true; }, true, false},
        {"Wuerfel", [] { Progress::posterHangs = true; Progress::diceOnRightSides = true; }, true, true},
        {"quanten-computer", [] { Progress::appleHangs = Progress::toastHangs = Progress::donutHangs = true; }, false, false},
        {"quanten-computer",
         [] { Progress::appleHangs = Progress::toastHangs = Progress::donutHangs = Progress::donauwelleHangs = true; }, true, false},
        {"quanten-computer", [] { Progress::hasBoughtHammer = true; }, true, true},
        {"winkekatze", [] { Progress::magnetsSolved = true; }, true, false},
        {"spuele", [] { Progress::inventory = {"key"}; }, true, true},
        {"spuele total", [] { Progress::inventory = {"key"}; }, true, false},
        {"mobile detail", [] { Progress::appleHangs = Progress::toastHangs = Progress::donutHangs = true; }, true, false},
        {"temperatron", [] { Progress::inventory = {"apple"}; }, true, true},
        {"paarfoto", [] { Progress::bonusUnlocked = true; }, true, true},
        {"zwirbel steckdose", [] { Progress::donutHangs = true; }, true, true},
        {"elf foto detail", [] {}, true, false},
        {"haustuer", [] {}, true, false},  // not judged: solvable and unsolved
        // The sink cabinet follows its doors: locked without the key, then solved once the key
        // has unlocked them (and is gone from the cat).
        {"spuele total", [] {}, false, false},
        {"spuele total", [] { Progress::spueleDoorsUnlocked = true; }, true, true},
        {"spuele", [] { Progress::spueleDoorsUnlocked = true; }, true, true},
    };
    for (const Case& c : cases) {
        Statics::ResetAll();
        c.progress();
        HintSystem::Readiness r = HintSystem::ReadinessOf(c.view);
        EXPECT_EQ(r.solvable, c.solvable) << c.view;
        EXPECT_EQ(r.solved, c.solved) << c.view;
    }
    Statics::ResetAll();
}

TEST_F(HintSystemTest, TheTipAboutTheButtonComesOnceTwentySecondsAfterTheFirstSolution) {
    ASSERT_TRUE(hints->giveHintHint);
    Open("magnete");
    // 19 seconds of frames are just short of the tip and two more pass the mark, which holds the
    // delay between 19 and 21 seconds.
    Frames(19 * 60);
    EXPECT_TRUE(chat->messages.empty());
    Frames(2 * 60);
    EXPECT_EQ(chat->messages, (std::vector<std::string>{hints->howToHelpText}));
    // Opening the view again and waiting past the delay once more must not repeat the tip.
    Open("magnete");
    Frames(21 * 60);
    EXPECT_EQ(chat->messages.size(), 1u);
}

TEST_F(HintSystemTest, ChangingTheViewCancelsAPendingTip) {
    Open("magnete");
    Frames(10 * 60);
    // Going home after ten seconds stops the countdown. 25 seconds pass in total, more than the
    // tip needs, and still none comes.
    GoHome();
    Frames(15 * 60);
    EXPECT_TRUE(chat->messages.empty());
    // A cancelled tip is not used up: the flag stays set, so it can still come in a later view.
    EXPECT_TRUE(hints->giveHintHint);
}

// The cat flap: it asks for the lump until the cat holds it, then says where it goes; once the
// stairs are lit the view is solved, and at home the hint moves on from the flap to the computer.
TEST_F(HintSystemTest, TheFlapAsksForTheLumpThenSaysWhereItGoes) {
    Open("katzenklappe");
    EXPECT_TRUE(hints->shown());
    EXPECT_EQ(hints->hintString, PreSolution("katzenklappe"));
    Progress::inventory = {"mnbite"};
    hints->UpdateButton(true);
    EXPECT_EQ(hints->hintString, Solution("katzenklappe"));
    EXPECT_FALSE(hints->showsSolvedLook());
    Progress::inventory.clear();
    Progress::hallStairsUnlocked = true;
    hints->UpdateButton(true);
    EXPECT_TRUE(hints->showsSolvedLook());

    Progress::unlockedPurrapediaArticles = {"tarvok", "quantenphysik", "kalte chips", "dualismus", "beobachter",
                                            "magnete", "zufall", "atom", "interferenz", "laborbedingungen",
                                            "komplexe zahlen", "unschaerfe", "rand", "zwirbel", "topologie",
                                            "donut", "mnbite"};
    GoHome();
    EXPECT_EQ(hints->currentHomeHintText, Text(hints->homeHints, "quanten hall"));
    Progress::unlockedPurrapediaArticles.push_back("quanten hall");  // set in by the lump
    hints->UpdateButton(true);
    EXPECT_EQ(hints->currentHomeHintText, Text(hints->homeHints, "quanten computer"));
}

// The dice roll by what tilts them on the device in hand: the phone or tablet itself, the
// arrow keys on a desktop played with a mouse. Either way the paw side is what locks.
TEST_F(HintSystemTest, TheDiceSolutionSaysWhatTiltsThemOnThisDevice) {
    Progress::posterHangs = true;
    struct Case {
        bool touch;
        const char* tiltsThem;
    } cases[] = {{true, "Kipp dein #device#"}, {false, "Drück die Pfeiltasten"}};
    for (const Case& c : cases) {
        Input::touchSupported = c.touch;
        Open("Wuerfel");
        EXPECT_NE(hints->hintString.find(c.tiltsThem), std::string::npos) << c.touch << ": " << hints->hintString;
        EXPECT_NE(hints->hintString.find("Winkekatze"), std::string::npos) << hints->hintString;
    }
    Input::touchSupported = false;
}
