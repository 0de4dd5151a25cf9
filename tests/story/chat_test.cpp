// The chat app and the app buttons in the chat's own scene file, inside a
// stand-in phone: answers and their emoji, bubble sizes, hidden-phone messages,
// the name field, the settings functions and the links the build allows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/anim/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/links.hpp"
#include "engine/platform/storage.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/render/sprites/sprite_sheet.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_overlay_partner.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/partners/story_partner.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/save_file_store.hpp"
#include "persistence/translation/translation.hpp"
#include "story/chat/app_cats_app.hpp"
#include "persistence/progress/cat_name_text.hpp"
#include "story/phone/app_button.hpp"
#include "story/story_controller.hpp"

namespace {
// The phone's part the buttons use: closing an app.
class ChatTestPhone : public Component, public PhoneOverlayPartner {
public:
    // Each call a button makes on the phone lands here in order, so a test can compare the whole
    // list and notice an extra call as well as a missing one.
    std::vector<std::string> calls;
    std::string openApp;
    void Awake() override { Partners::Register<PhoneOverlayPartner>(this); }
    void Hide(bool) override { calls.push_back("hide"); }
    Transform* buttonGroup() const override { return nullptr; }
    std::string openAppName() const override { return openApp; }
    void CloseApp() override { calls.push_back("closeApp"); }
    bool BackInApp() override {
        calls.push_back("backInApp");
        return true;
    }
    void HideMessage(bool) override {}
    Transform* headerBackground() const override { return nullptr; }
};

// Every test gets a freshly loaded scene, reset statics, a captured log and a data folder of its
// own. The pointers below are borrowed from the world and are dead once TearDown has cleared it.
class ChatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for tests within one process, so no two share a folder.
        static int counter = 0;
        dataDir = (std::filesystem::temp_directory_path() /
                   ("pimzel-chat-" + std::to_string(getpid()) + "-" + std::to_string(++counter))).string();
        std::filesystem::remove_all(dataDir);
        Storage::SetDataPath(dataDir);
        // The reset comes before the scene is loaded; afterwards it could wipe what the new
        // objects have just put into the statics.
        Statics::ResetAll();
        Log::StartCapture();
        SceneLoader::LoadSceneFile(std::string(PIMZEL_TEST_DIR) + "/fixtures/chat/phone_with_chat.json");
        phone = world.CreateObject("phone overlay")->AddComponent<ChatTestPhone>();
        // The app still has to be found while it is inactive, since OpenChat is what switches it
        // on; hence the true.
        catsApp = world.Find("phone/catsApp", true);
        chat = catsApp->GetComponent<App_CatsApp>();
        Progress::readyToSave = true;
    }
    // The order matters: the world goes first, then the flush writes whatever is still pending
    // while this test's folder is the data path, and only then is the folder deleted.
    void TearDown() override {
        Log::StopCapture();
        world.Clear();
        SaveFileStore::Flush();  // nothing of this test may land in the next one's folder
        std::filesystem::remove_all(dataDir);
    }
    // Steps of a sixtieth of a second, so a count of 30 stands for half a second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    }
    // hidingF is 0 for a phone in full view and 1 for a hidden one. It is set before the app
    // becomes active, so the chat opens with the right state already in place, and one frame then
    // runs.
    void OpenChat(bool phoneShown = true) {
        PhonePartner::hidingF = phoneShown ? 0 : 1;
        catsApp->SetActive(true);
        Frames(1);
    }
    // The answers put so far (the template left out), in the order they were made.
    std::vector<AppButton*> Answers() {
        std::vector<AppButton*> r;
        // The template carries the same type as the answers made from it, so only comparing the
        // object itself can leave it out.
        for (AppButton* b : catsApp->GetComponentsInChildren<AppButton>(true))
            if (b->type == "catsAppAnswer" && b->gameObject() != chat->answerButton.get()) r.push_back(b);
        return r;
    }
    std::vector<GameObject*> Bubbles() {
        std::vector<GameObject*> r;
        // Copies bear the template's name too, so the name picks out bubbles among the content's
        // children and the pointer comparison drops the template.
        for (Transform* t : chat->content->transform()->children())
            if (t->gameObject()->name == "chatBubble" && t->gameObject() != chat->chatBubble.get()) r.push_back(t->gameObject());
        return r;
    }
    // Looks at direct children only and gives null when none has the name. The callers use the
    // result unchecked, so a renamed child in the fixture crashes the test instead of failing an
    // expectation.
    static GameObject* Child(AppButton* b, const std::string& name) {
        for (Transform* t : b->transform()->children())
            if (t->gameObject()->name == name) return t->gameObject();
        return nullptr;
    }
    static std::string EmojiOf(AppButton* b) {
        auto* sr = Child(b, "emoji")->GetComponent<SpriteRenderer>();
        return sr->sprite ? sr->sprite->name : "";
    }
    AppButton* Button(const std::string& path) { return world.Find(path, true)->GetComponent<AppButton>(); }
    // Counts log lines since SetUp began the capture, so the number only grows. A test that cares
    // about one step compares it with an earlier count.
    int Saves() const { return Log::Count(Log::Level::Debug, "SAVE", "save "); }

    World& world = World::current();
    std::string dataDir;
    ChatTestPhone* phone = nullptr;
    GameObject* catsApp = nullptr;
    App_CatsApp* chat = nullptr;
};

// A message may arrive while the app is still inactive. ReceiveMessage must then do the setup
// itself: hide the templates and the name field, work out the scales and still add exactly one
// bubble.
TEST_F(ChatTest, TheChatIsReadyBeforeItWasEverOpened) {
    ASSERT_TRUE(chat);
    EXPECT_EQ(Partners::Get<ChatPartner>(), static_cast<ChatPartner*>(chat));
    chat->ReceiveMessage("Hallo?");
    EXPECT_TRUE(chat->isSetUp());
    EXPECT_FALSE(chat->chatBubble->activeSelf());
    EXPECT_FALSE(chat->answerButton->activeSelf());
    EXPECT_FALSE(chat->inputFieldGroup->gameObject()->activeSelf());
    EXPECT_EQ(Bubbles().size(), 1u);
    EXPECT_FLOAT_EQ(chat->groupScale, 100);
    EXPECT_NEAR(chat->bubbleScale, 1.0f, 1e-4f);
}

TEST_F(ChatTest, OneAnswerIsCentredWithoutBadgeAndStartsItsPhase) {
    OpenChat();
    StoryController::ChangePhase("boxBigHello");
    // The part before the > picks the emoji, the part after it is the phase that a press starts:
    // here the picture "hello" and the phase "boxBigPhone".
    chat->PutAnswerBtn("hello>boxBigPhone");
    EXPECT_TRUE(ChatPartner::waitingForAnswer);
    Frames(1);
    auto answers = Answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FLOAT_EQ(answers[0]->transform()->localPosition.x, chat->answerButton->transform->localPosition.x);
    EXPECT_FALSE(Child(answers[0], "?")->activeSelf());
    EXPECT_EQ(EmojiOf(answers[0]), "emoji_sheet/hello");
    answers[0]->Press();
    EXPECT_EQ(StoryPartner::phase, "boxBigPhone");
    EXPECT_EQ(answers[0]->state, "pressed");
    EXPECT_FALSE(ChatPartner::waitingForAnswer);
}

TEST_F(ChatTest, TwoAnswersStand180ApartWithBadgesAndPressingOneGreysTheOther) {
    OpenChat();
    StoryController::ChangePhase("boxBigPhone");
    // The question mark is not part of the picture's name: "avatar?" shows the emoji "avatar".
    chat->PutAnswerBtn("avatar?>boxBigPhoneWho", "box?>boxBigPhoneWhat");
    Frames(1);
    auto answers = Answers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FLOAT_EQ(answers[1]->transform()->localPosition.x - answers[0]->transform()->localPosition.x, 180);
    EXPECT_EQ(EmojiOf(answers[0]), "emoji_sheet/avatar");
    EXPECT_EQ(EmojiOf(answers[1]), "emoji_sheet/box");
    EXPECT_TRUE(Child(answers[0], "?")->activeSelf());
    EXPECT_TRUE(Child(answers[1], "?")->activeSelf());
    // The link between the pair is what a press needs to find the other answer and grey it.
    EXPECT_EQ(answers[0]->connectedToOtherButton.get(), answers[1]);

    answers[1]->Press();
    EXPECT_EQ(StoryPartner::phase, "boxBigPhoneWhat");
    EXPECT_EQ(answers[0]->state, "disabled");
    EXPECT_FLOAT_EQ(Child(answers[0], "emoji")->GetComponent<SpriteRenderer>()->color.a, 0.3f);
    answers[0]->Press();  // a greyed answer never acts again
    EXPECT_EQ(StoryPartner::phase, "boxBigPhoneWhat");
}

TEST_F(ChatTest, TheNextMessageGreysEveryAnswerStillWaiting) {
    OpenChat();
    chat->PutAnswerBtn("yes>welcomeCatYes", "no>welcomeCatNo");
    Frames(1);
    chat->ReceiveMessage("Na?");
    for (AppButton* b : Answers()) {
        EXPECT_EQ(b->state, "disabled");
        Color c = b->gameObject()->GetComponent<SpriteRenderer>()->color;
        EXPECT_NEAR(c.r, 221 / 255.0f, 1e-4f);
    }
}

// An answer remembers the phase it was put in. Here the story moves on between putting and
// pressing, so the press still changes the button's look but must not pull the story back to
// "boxBigPhoneWho".
TEST_F(ChatTest, AnAnswerFromAnEarlierPhaseTurnsGreenButStartsNothing) {
    OpenChat();
    StoryController::ChangePhase("boxBigPhone");
    chat->PutAnswerBtn("avatar?>boxBigPhoneWho");
    Frames(1);
    StoryController::ChangePhase("somethingElse");
    AppButton* answer = Answers().at(0);
    answer->Press();
    EXPECT_EQ(answer->state, "pressed");
    EXPECT_EQ(StoryPartner::phase, "somethingElse");
}

TEST_F(ChatTest, AnAnswerWithoutPhaseOrUnknownKeyKeepsTheTemplatesLook) {
    OpenChat();
    chat->PutAnswerBtn("casino?");
    Frames(1);
    AppButton* answer = Answers().at(0);
    EXPECT_TRUE(answer->triggersPhase.empty());
    EXPECT_FALSE(Child(answer, "?")->activeSelf());  // without ">" no badge either
    EXPECT_EQ(EmojiOf(answer), "emoji_sheet/hello");  // the template's picture stays
}

TEST_F(ChatTest, TheEmojiSheetHoldsEveryKeyInOrder) {
    const char* keys[] = {"hello", "avatar", "box", "halfCat", "inlove", "afraid", "yes", "no", "hug", "neutral",
                          "hearts", "bored", "angel", "silent", "happy", "sad", "camera", "cross", "bulb"};
    auto sheet = SpriteSheet::LoadAll("emoji_sheet");
    // This has to stop the test on a mismatch: the loop below runs to the sheet's size and would
    // read past the end of keys if the sheet were longer.
    ASSERT_EQ(sheet.size(), std::size(keys));
    for (size_t i = 0; i < sheet.size(); ++i) EXPECT_EQ(sheet[i].name, keys[i]);
    EXPECT_TRUE(SpriteSheet::LoadAll("no_such_sheet").empty());
}

TEST_F(ChatTest, BubblesGrowWithTheirTextFromTheSmallestSize) {
    OpenChat();
    float start = chat->lowestPoint;
    chat->ReceiveMessage("Hallo?");
    GameObject* small = Bubbles().back();
    Vector2 size = small->GetComponentInChildren<SpriteRenderer>(true)->size;
    EXPECT_FLOAT_EQ(size.x, 2.15f);
    EXPECT_FLOAT_EQ(size.y, 1.85f);
    // Entries stack downwards, so lowestPoint falls by the bubble's height in content units: with
    // a group scale of 100 and a bubble scale of 1, 1.85 becomes 185.
    EXPECT_NEAR(chat->lowestPoint, start - 1.85f * chat->groupScale * chat->bubbleScale, 1e-3f);
    EXPECT_FLOAT_EQ(small->transform->localPosition.y, chat->lowestPoint);
    // The content reaches 300 units past the lowest entry, and the scroll range is derived from
    // this height.
    EXPECT_NEAR(chat->content->size.y, std::fabs(chat->lowestPoint) + 300, 1e-3f);

    chat->ReceiveMessage("Ich weiß auch nicht, was in der Kiste ist. Ehrlich nicht. Aber ich finde es heraus, versprochen!");
    Vector2 big = Bubbles().back()->GetComponentInChildren<SpriteRenderer>(true)->size;
    EXPECT_GT(big.y, 1.85f);  // wrapped onto more lines
    // The widest a bubble gets: as wide as its text wraps.
    float wrap = Bubbles().back()->GetComponentInChildren<TextView>(true)->wrapWidth;
    // A margin of 1.1 plus 0.005 for each unit of text width, which counts up to 950 at most. At a
    // bubble scale of 1, a wrap width of 950 or more gives 1.1 + 4.75 = 5.85.
    EXPECT_NEAR(big.x, 1.1f + std::min(950.0f, wrap) * 0.005f / chat->bubbleScale, 1e-3f);
}

// The same call is made with the phone hidden and then shown, so the appear animation and the
// sound can depend on hidingF alone. The bubble itself is added either way.
TEST_F(ChatTest, MessagesWhileThePhoneIsHiddenStandThereSilently) {
    OpenChat(false);
    chat->ReceiveMessage("Bist du noch da?");
    GameObject* quiet = Bubbles().back();
    EXPECT_FALSE(quiet->GetComponent<Animation>()->IsPlaying("catsApp_appear"));
    EXPECT_FALSE(chat->audioSource->isPlaying());

    PhonePartner::hidingF = 0;
    chat->ReceiveMessage("Da bist du ja!");
    EXPECT_TRUE(Bubbles().back()->GetComponent<Animation>()->IsPlaying("catsApp_appear"));
    EXPECT_TRUE(chat->audioSource->isPlaying());

    chat->DisableAllAnimationsBecauseBlorpSucks();
    Frames(1);
    EXPECT_FALSE(Bubbles().back()->GetComponent<Animation>()->IsPlaying("catsApp_appear"));
}

TEST_F(ChatTest, TheChatOpensScrolledToTheBottom) {
    // The messages come before the chat is opened, so the scroll position has to be set on
    // opening. There must be enough of them to overflow the view, which the assertion on bottom
    // checks.
    for (int i = 0; i < 12; ++i) chat->ReceiveMessage("Nachricht " + std::to_string(i));
    OpenChat();
    float bottom = chat->content->size.y - chat->scrollRectHeight;
    ASSERT_GT(bottom, 0);
    EXPECT_NEAR(chat->content->transform()->localPosition.y, bottom, 1e-3f);
}

TEST_F(ChatTest, TheTypingIndicatorStandsBelowTheLastEntry) {
    OpenChat();
    chat->ReceiveMessage("Moment …");
    chat->MakeTyping();
    EXPECT_TRUE(chat->typingBubble->activeSelf());
    EXPECT_FLOAT_EQ(chat->typingBubble->transform->localPosition.y, chat->lowestPoint - 70);
    EXPECT_TRUE(chat->typingBubble->GetComponent<Animation>()->IsPlaying("catsApp_typing"));
    chat->HideTyping();
    EXPECT_FALSE(chat->typingBubble->activeSelf());
}

TEST_F(ChatTest, AnEmptyNameKeepsTheFieldOpenAndANameStartsTheNextPhase) {
    OpenChat();
    StoryController::ChangePhase("welcomeNameNo");
    chat->ShowInputField();
    // Only blanks, so nothing is left after trimming and the field must go on waiting, however
    // many frames pass.
    chat->inputField->text = "  \t ";
    Frames(30);
    EXPECT_TRUE(chat->showingInputField);
    EXPECT_TRUE(chat->inputFieldGroup->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(chat->inputFieldGroup->alpha, 1);
    EXPECT_EQ(StoryPartner::phase, "welcomeNameNo");

    chat->inputField->text = "Gustav";
    Frames(1);
    EXPECT_EQ(Progress::catName, "Gustav");
    EXPECT_EQ(StoryPartner::phase, "welcomeCatNameChosen");
    // The count runs from SetUp, so it also shows that the blank input before caused no save.
    EXPECT_EQ(Saves(), 1);
    Frames(25);  // fades out, then goes away
    EXPECT_FALSE(chat->inputFieldGroup->gameObject()->activeSelf());
}

// A non-empty text alone is not enough: while the field is active the player may still be typing.
// The name is taken in the frame after the field is left.
TEST_F(ChatTest, ANameWhileTypingIsNotTakenYet) {
    OpenChat();
    chat->ShowInputField();
    chat->inputField->ActivateInputField();
    chat->inputField->Insert("Mim");
    Frames(3);
    EXPECT_TRUE(chat->showingInputField);
    EXPECT_TRUE(Progress::catName.empty());
    chat->inputField->DeactivateInputField();
    Frames(1);
    EXPECT_EQ(Progress::catName, "Mim");
}

TEST_F(ChatTest, ATypedNameIsDataShownAsTextAndCutTo20) {
    OpenChat();
    chat->ShowInputField();
    chat->inputField->text = std::string("  <b>Kater\x07 Karlo</b>\x1b[31m der Große ");
    Frames(1);
    // The outer blanks and the two control characters go, then 20 characters remain: "<b>" 3,
    // "Kater" 8, blank 9, "Karlo" 14, "</b>" 18, "[3" 20. Tags are kept as ordinary letters, which
    // is why rich text must be off for this field.
    EXPECT_EQ(Progress::catName, "<b>Kater Karlo</b>[3");
    EXPECT_FALSE(chat->inputField->GetComponent<TextView>()->richText);
    EXPECT_EQ(chat->inputField->text, Progress::catName);
    // Too long for the field, it shows its end, as plain text.
    const std::string shown = chat->inputField->GetComponent<TextView>()->text;
    ASSERT_GT(shown.size(), 3u);
    // The ellipsis takes three bytes in UTF-8, so the shown text is split after byte 3, and the
    // rest must be the tail of the stored name.
    EXPECT_EQ(shown.substr(0, 3), "\u2026");
    EXPECT_EQ(Progress::catName.substr(Progress::catName.size() - (shown.size() - 3)), shown.substr(3));
}

struct NameCase {
    const char* typed;
    const char* clean;
};
TEST(CatNameTextTest, CleanTrimsDropsControlsAndCutsByCharacters) {
    // Blanks are trimmed again after the cut: "Neunzehn Zeichen ab c" has 21 characters, its first
    // 20 end in a blank, and 19 remain.
    const NameCase cases[] = {
        {"Gustav", "Gustav"},
        {"  Gustav\n", "Gustav"},
        {"\x01\x02", ""},
        {"Müüüüüüüüüüüüüüüüüüüüüüüü", "Müüüüüüüüüüüüüüüüüüü"},  // 20 characters, not 20 bytes
        {"Das ist ein langer Name", "Das ist ein langer N"},
        {"Neunzehn Zeichen ab c", "Neunzehn Zeichen ab"},  // a cut leaves no blank at the end
        {"Rechts\xE2\x80\xAE" "links", "Rechtslinks"},  // a direction override
        {"\xFF\xFEKatze", "Katze"},  // broken bytes
    };
    for (const NameCase& c : cases) EXPECT_EQ(CatNameText::Clean(c.typed), c.clean) << c.typed;
}

TEST_F(ChatTest, TheTextSizeButtonStepsThroughThreeSizesSavingEach) {
    OpenChat();
    Frames(1);
    AppButton* size = Button("phone/settings/text size");
    auto* label = size->GetComponent<TextView>();
    EXPECT_EQ(label->text, Translation::Translate("Textgröße: normal"));
    // The sizes go round in a circle, from 1.0 over 1.3 and 1.6 back to 1.0. Labels are compared
    // through Translate, so the test does not depend on the language in use.
    const std::pair<float, const char*> steps[] = {
        {1.3f, "Textgröße: groß"}, {1.6f, "Textgröße: größer"}, {1.0f, "Textgröße: normal"}};
    int saves = Saves();
    for (auto [value, text] : steps) {
        size->Press();
        EXPECT_FLOAT_EQ(Progress::textSize, value);
        EXPECT_EQ(label->text, Translation::Translate(text));
        // Each press must save exactly once; the expected count moves on with every step.
        EXPECT_EQ(Saves(), ++saves);
    }
}

TEST_F(ChatTest, TheHintsButtonFlipsTheSettingAndItsLabel) {
    OpenChat();
    Frames(1);
    AppButton* hints = Button("phone/settings/hints");
    EXPECT_EQ(hints->GetComponent<TextView>()->text, Translation::Translate("Hinweise: ein"));
    hints->Press();
    EXPECT_FALSE(Progress::hintsOn);
    EXPECT_EQ(hints->GetComponent<TextView>()->text, Translation::Translate("Hinweise: aus"));
}

TEST_F(ChatTest, LinksOpenOnlyTheAddressesOfTheBuild) {
    Frames(1);
    Button("phone/settings/stranger")->Press();
    // A refused address leaves no entry among the opened links, only a warning in the log.
    EXPECT_TRUE(Links::Opened().empty());
    EXPECT_EQ(Log::Count(Log::Level::Warning, "LINK", "refused"), 1);

    Button("phone/settings/project page")->Press();
    Button("phone/settings/mail")->Press();
    // The same button is pressed twice with only the platform flag changed, and must lead to a
    // different store page each time. The flag is back at false before the second press.
    Nurse::isAndroid = true;
    Button("phone/settings/zelquor")->Press();
    Nurse::isAndroid = false;
    Button("phone/settings/zelquor")->Press();
    EXPECT_EQ(Links::Opened(), (std::vector<std::string>{"https://example.org/pimzel", Links::ContactMail(),
                                                         Links::AndroidStorePage(), Links::IosStorePage()}));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(Links::ContactMail().rfind("mailto:", 0), 0u);
    EXPECT_FALSE(Links::IsAllowed(""));
    // Beginning with an allowed address is not enough; one that climbs out of its path again is
    // refused.
    EXPECT_FALSE(Links::IsAllowed("https://example.org/pimzel/../../elsewhere"));
}

TEST_F(ChatTest, TheBackButtonGoesBackInTheApp) {
    Frames(1);
    Button("phone/settings/back")->Press();
    EXPECT_EQ(phone->calls, (std::vector<std::string>{"backInApp"}));
}
}  // namespace

// The first time Mirel types while a tap on the phone would bring her message sooner (the
// welcome, phone up), a line beside her dots says so; never again, and never where a tap
// does nothing.
TEST_F(ChatTest, TheSkipTapIsHintedOnceWhereItWorks) {
    ASSERT_TRUE(chat->skipHint) << "the shipped chat names its hint";
    OpenChat();
    // The steps share one chat, so their order counts: "welcomeCat3" shows the hint the first time
    // and not the second, because it has been used up by then. The step before it must not use it
    // up.
    struct Step {
        const char* phase;
        bool shown;
    } steps[] = {{"boxBigPhone2", false}, {"welcomeCat3", true}, {"welcomeCat3", false}, {"welcomeCatLove", false}};
    for (const Step& s : steps) {
        // The phase is written straight into the field, without ChangePhase as in the other tests,
        // since only its value matters to MakeTyping here.
        StoryPartner::phase = s.phase;
        chat->MakeTyping();
        // Asks about the whole chain of parents, so a hint switched on inside a hidden parent
        // would not count as shown.
        EXPECT_EQ(chat->skipHint->activeInHierarchy(), s.shown) << s.phase;
        chat->HideTyping();
        EXPECT_FALSE(chat->skipHint->activeInHierarchy());
    }
}

// The cat's page says what it is for, not what it is not yet.
TEST(CatPage, PromisesNothing) {
    World world;
    Statics::ResetAll();
    SceneLoader::LoadSceneFile(Resources::FindFile("scenes/main", {".json"}));
    GameObject* page = world.Find("UI/phone/accessoires app", true);
    ASSERT_NE(page, nullptr);
    int texts = 0;
    for (TextView* t : page->GetComponentsInChildren<TextView>(true)) {
        ++texts;
        // "Bald mehr" is German for "more soon".
        EXPECT_EQ(t->text.find("Bald mehr"), std::string::npos) << t->gameObject()->name;
    }
    // Without this the test would pass on a page where no text was found at all, as the loop would
    // have checked nothing.
    EXPECT_GT(texts, 0);
    world.Clear();
}
