// The phone overlay and its app icons in a small world built here: the phone with
// four icons and their apps, the header, both masks, the phone button with its
// arrow and the message bubble chain (with the real clips), and a stand-in chat.
#include <gtest/gtest.h>

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_clip.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/partners/chat_partner.hpp"
#include "frame/partners/purrapedia_partner.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/translation/translation.hpp"
#include "story/phone/app_script.hpp"
#include "story/phone/phone_script.hpp"

namespace {

// Stands in for both partners the phone talks to. Awake registers the one object under both
// interfaces, so texts the phone passes on land in `received` and article keys in `unlocked`, in
// the order they arrive. The empty overrides are there because the interfaces demand them.
class FakeChat : public Component, public ChatPartner, public PurrapediaPartner {
public:
    std::vector<std::string> received, unlocked;
    // Compared before and after a fast hide rather than checked for an exact value, so calls made
    // earlier in the test do not matter.
    int animationJumps = 0;
    void Awake() override { Partners::Register<ChatPartner, PurrapediaPartner>(this); }
    void HideTyping() override {}
    void MakeTyping() override {}
    void PutAnswerBtn(const std::string&) override {}
    void PutAnswerBtn(const std::string&, const std::string&) override {}
    void ShowInputField() override {}
    void ReceiveMessage(const std::string& text) override { received.push_back(text); }
    void DisableAllAnimationsBecauseBlorpSucks() override { ++animationJumps; }
    void Unlock(const std::string& a) override { unlocked.push_back(a); }
    void Reset() override {}
    void OpenLink(const std::string&, float, const std::vector<std::string>&, const std::string&) override {}
    bool isShowingArticle() const override { return false; }
};

// Builds a fresh phone world for each test. Many checks compare against the positions, scales and
// names set here, so changing a number in SetUp means changing the expectations that use it.
class PhoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Progress and the partner flags are static and outlive the world. Tests such as the one
        // with the typed cat name set them and do not put them back, so the reset has to come
        // before anything is built.
        Statics::ResetAll();
        Log::StartCapture();
        GameObject* p = world.CreateObject("phone");
        phone = p->AddComponent<PhoneScript>();
        // The hidden position is derived from this y and the scale below: -1 - 7.5 * 1.6 = -13.
        // Shown, the phone is back at y = -1.
        p->transform->localPosition = {3, -1, 0};
        p->transform->localScale = {1.6f, 1.6f, 1.6f};
        // Makes an app object and its icon as siblings under the phone, with the badge, its number
        // and the label below the icon. The name doubles as the key that GetMessage takes as
        // sender, so "catsapp" and "purrapedia" must match the strings used in the tests.
        auto icon = [&](const std::string& name, const std::string& content, Color c, Vector3 at) {
            GameObject* app = world.CreateObject(content, p->transform);
            // Gives the app a sprite of its own, so that IconRules has something whose mask
            // interaction it can read.
            world.CreateObject("piece", app->transform)->AddComponent<SpriteRenderer>();
            GameObject* o = world.CreateObject(name, p->transform);
            o->transform->localPosition = at;
            o->AddComponent<SpriteRenderer>();
            auto* a = o->AddComponent<AppScript>();
            a->appName = name;
            a->headerName = name == "purrapedia" ? "Purrapedia" : name;
            a->headerColor = c;
            a->appTransform = app;
            GameObject* badge = world.CreateObject("badge", o->transform);
            auto* anim = badge->AddComponent<Animation>();
            anim->playAutomatically = false;
            anim->AddClip(ResourceCache<AnimationClip>::Get("notification_pop"));
            a->notificationBubble = badge;
            a->notificationNum = world.CreateObject("num", badge->transform)->AddComponent<TextView>();
            a->appNameText = world.CreateObject("label", o->transform)->AddComponent<TextView>();
            return a;
        };
        // The last argument is the icon's place in the phone's own space. The mask test expects
        // the mask to start at the accessories icon's (-0.5, 0.2).
        chatIcon = icon("catsapp", "catsApp", {0.5f, 0.7f, 0.4f, 1}, {-0.5f, 1.4f, 0});
        pediaIcon = icon("purrapedia", "Purrapedia", {0.9f, 0.7f, 0.2f, 1}, {0.5f, 1.4f, 0});
        bonusIcon = icon("bonus", "bonus app", {0.9f, 0.6f, 0.6f, 1}, {0.5f, 0.2f, 0});
        catIcon = icon("accessoires", "accessoires app", {0.6f, 0.75f, 0.85f, 1}, {-0.5f, 0.2f, 0});
        phone->catsApp = chatIcon->appTransform;
        phone->catsAppScript = chatIcon;
        phone->purrapedia = pediaIcon->appTransform;
        phone->purrapediaAppScript = pediaIcon;
        phone->bonusApp = bonusIcon;
        phone->accessoiresApp = catIcon;

        // The phone is handed the header's children but not the header itself. Tests still read
        // phone->header, so the phone has to find it through this hierarchy.
        GameObject* header = world.CreateObject("header", p->transform);
        phone->headerBg = world.CreateObject("headerBg", header->transform)->AddComponent<SpriteRenderer>();
        phone->headerHeadline = world.CreateObject("headerHeadline", header->transform)->AddComponent<TextView>();
        phone->mask = world.CreateObject("mask", p->transform);
        phone->contentMask = world.CreateObject("contentMask", p->transform);

        GameObject* group = world.CreateObject("phone btn group");
        // The resting place of the button group. MessagesShowTheButtonAgainAtItsPlace moves the
        // group away and expects x = 7.9 back.
        group->transform->localPosition = {7.9f, -4.1f, 0};
        GameObject* b = world.CreateObject("phone btn", group->transform);
        b->AddComponent<SpriteRenderer>();
        world.CreateObject("arrow", b->transform);
        // Of the button's parts just the button itself is assigned. btnGroup and btnArrow are
        // filled in by the phone, so the nesting of group, button and arrow matters.
        phone->btn = b;
        pop = world.CreateObject("bubble pop", group->transform);
        // The bubble starts folded to nothing; the message clips drive this scale, which PopScaleX
        // reads.
        pop->transform->localScale = {0, 0, 1};
        auto* anim = pop->AddComponent<Animation>();
        anim->playAutomatically = false;
        for (const char* c : {"message_show", "message_show_power", "message_hide"})
            anim->AddClip(ResourceCache<AnimationClip>::Get(c));
        phone->messageBubble = world.CreateObject("messageBubble", pop->transform)->AddComponent<SpriteRenderer>();
        phone->messageBubble->drawMode = SpriteDrawMode::Sliced;
        GameObject* canvas = world.CreateObject("bubble canvas", phone->messageBubble->transform());
        // Text units become bubble units at 0.005, so a text 1000 wide covers 5 units of the
        // bubble. The layout test uses the same factor.
        canvas->transform->localScale = {0.005f, 0.005f, 1};
        phone->absenderText = world.CreateObject("absenderText", canvas->transform)->AddComponent<TextView>();
        phone->absenderText->fontSize = 38;
        phone->messageText = world.CreateObject("messageText", canvas->transform)->AddComponent<TextView>();
        phone->messageText->fontSize = 44;
        phone->messageText->wrapWidth = 1000;
        phone->buzzSound = ResourceCache<AudioClip>::Get("phone_buzz");

        chat = world.CreateObject("chat")->AddComponent<FakeChat>();
        // Runs once everything is wired up, so the phone can settle into its hidden state. The
        // first test checks that state without running another frame.
        Frame();
    }
    void TearDown() override {
        Log::StopCapture();
        world.Clear();
    }
    // A fixed step makes time exact: 60 frames are one second, whatever the speed of the machine.
    void Frame() { FrameLoop::RunFrame(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Half a second is enough for the slide to finish, so tests that use this start with hidingF
    // at exactly 0.
    void ShowPhone() {
        phone->Show();
        Frames(30);
    }
    // A phone with no audio source yet counts as silent instead of being dereferenced.
    bool Buzzing() const { return phone->audioSource && phone->audioSource->isPlaying(); }
    // The tests take 1.25 as the dividing line: above it the bubble is up, at or below it the
    // bubble is folded or folding.
    float PopScaleX() const { return pop->transform->localScale.x; }
    bool Playing(const std::string& clip) const { return pop->GetComponent<Animation>()->IsPlaying(clip); }

    // Declared first and therefore destroyed last, after the Refs below that point into it.
    World world;
    Ref<PhoneScript> phone;
    Ref<AppScript> chatIcon, pediaIcon, bonusIcon, catIcon;
    Ref<GameObject> pop;
    Ref<FakeChat> chat;
};

TEST_F(PhoneTest, StartsHiddenWithEveryAppClosedAndTheBubbleEmpty) {
    EXPECT_FLOAT_EQ(PhonePartner::hidingF, 1);
    EXPECT_TRUE(phone->isHiding);
    EXPECT_NEAR(phone->transform()->localPosition.y, -1 - 7.5f * 1.6f, 1e-4);
    EXPECT_FALSE(chatIcon->appTransform->activeSelf());
    EXPECT_FALSE(phone->mask->activeSelf());
    EXPECT_FALSE(bonusIcon->gameObject()->activeSelf()) << "the bonus app waits for its sticker";
    EXPECT_EQ(PhonePartner::showingMessageFrom, "");
    EXPECT_EQ(phone->btnGroup.get(), pop->transform->parent()->gameObject());
}

TEST_F(PhoneTest, ShowingSlidesUpAndTurnsTheArrow) {
    ShowPhone();
    EXPECT_FLOAT_EQ(PhonePartner::hidingF, 0);
    EXPECT_NEAR(phone->transform()->localPosition.y, -1, 1e-4);
    EXPECT_NEAR(phone->btnArrow->transform->localEulerAngles().z, 90, 0.01);
    phone->Toggle();
    Frames(30);
    EXPECT_FLOAT_EQ(PhonePartner::hidingF, 1);
    // Euler angles may come back in the range 0 to 360, where -90 reads as 270. Taking off 360
    // gives 270 - 360 = -90, and a value that is already negative passes through.
    float z = phone->btnArrow->transform->localEulerAngles().z;
    EXPECT_NEAR(z > 180 ? z - 360 : z, -90, 0.01);
}

TEST_F(PhoneTest, ChatMessageWhileTheChatIsOpenShowsNoBubbleAndLeavesNoBadge) {
    ShowPhone();
    chatIcon->TouchMe();
    Frames(31);
    ASSERT_EQ(phone->activeApp.get(), chatIcon->appTransform.get());
    phone->GetMessage("catsapp", "Hallo du!");
    EXPECT_EQ(PhonePartner::showingMessageFrom, "");
    EXPECT_FALSE(Buzzing());
    ASSERT_EQ(chat->received.size(), 1u);
    // The count goes up even with the chat open; it is the next frame that takes it back to 0.
    // Without that frame in between, the check below would fail.
    EXPECT_EQ(chatIcon->notificationCount, 1);
    Frame();
    EXPECT_EQ(chatIcon->notificationCount, 0) << "the open chat clears its own badge";
    EXPECT_FALSE(chatIcon->notificationBubble->activeSelf());
}

// The sender of the bubble on screen decides which app Show opens. No frame runs between Show and
// the checks, so the app must be open and the sender cleared by the time Show returns.
TEST_F(PhoneTest, EncyclopediaMessageWhileHiddenOpensTheEncyclopediaOnShow) {
    phone->GetMessage("purrapedia", "Neuer Artikel");
    EXPECT_EQ(PhonePartner::showingMessageFrom, "purrapedia");
    EXPECT_EQ(phone->absenderText->text, Translation::Translate("Purrapedia") + ":");
    EXPECT_EQ(phone->messageBubble->color, pediaIcon->headerColor);
    EXPECT_TRUE(Buzzing());
    EXPECT_TRUE(chat->received.empty()) << "only the chat's own messages go to the chat";
    phone->Show();
    EXPECT_EQ(phone->activeApp.get(), pediaIcon->appTransform.get());
    EXPECT_EQ(phone->openAppName(), "Purrapedia");
    EXPECT_EQ(PhonePartner::showingMessageFrom, "");
}

TEST_F(PhoneTest, ChatMessagesAreSignedByMirelAndCountOnTheBadge) {
    phone->GetMessage("catsapp", "Eins");
    phone->GetMessage("catsapp", "Zwei");
    EXPECT_EQ(phone->absenderText->text, "Mirel:");
    EXPECT_EQ(chatIcon->notificationCount, 2);
    EXPECT_EQ(chatIcon->notificationNum->text, "2");
    EXPECT_TRUE(chatIcon->notificationBubble->activeSelf());
    EXPECT_EQ(chat->received, (std::vector<std::string>{"Eins", "Zwei"}));
    EXPECT_EQ(PhoneScript::lastMessage, "Zwei");
}

// A name the player typed is text: "<b>" in it is drawn as typed in the bubble and
// sent to the chat the same way, and nothing after it turns bold.
TEST_F(PhoneTest, ATypedCatNameIsShownAsTypedNeverAsMarkup) {
    // The tag is left unclosed on purpose: read as markup, it would swallow three glyphs and turn
    // the rest of the message bold.
    Progress::catName = "<b>Karlo";
    phone->GetMessage("catsapp", "#name# also.");
    const TextLayout& shown = phone->messageText->layout();
    std::vector<const FontFace*> faces;
    for (const LaidOutGlyph& g : shown.glyphs)
        if (!g.blank) faces.push_back(g.face);
    // Blanks are skipped, so the expected text has no space: 3 for "<b>", 5 for "Karlo" and 5 for
    // "also." make 13 glyphs. With the tag parsed there would be 10.
    ASSERT_EQ(faces.size(), std::string("<b>Karloalso.").size()) << phone->messageText->text;
    for (const FontFace* face : faces) EXPECT_EQ(face, faces.front()) << "a glyph in another style";
    ASSERT_EQ(chat->received.size(), 1u);
    EXPECT_EQ(chat->received[0], phone->messageText->text);
}

struct StyleCase {
    std::string message;
    std::string shown;  // after the translation's own typography check
    std::string clip;
};

// Bold parts gain an italic tag inside the bold one but keep the ordinary clip. The stronger clip
// belongs to a message that is italic as a whole; the last case, italic just in part, pops
// normally.
TEST_F(PhoneTest, BoldIsAlsoItalicAndItalicOnlyPopsHarder) {
    const StyleCase cases[] = {
        {"<b>Ich liebe es!!</b>", "<b><i>Ich liebe es!!</i></b>", "message_show"},
        {"<i>… Wow!! </i>", Translation::Check("<i>… Wow!! </i>"), "message_show_power"},
        {"Ganz normal.", "Ganz normal.", "message_show"},
        {"<i>leise</i> und <b>laut</b>", "<i>leise</i> und <b><i>laut</i></b>", "message_show"},
    };
    for (const StyleCase& c : cases) {
        // The cases share one phone, so from the second one on the message arrives while the
        // previous bubble is still up. The clip and the style must be chosen anew regardless.
        phone->GetMessage("catsapp", c.message);
        EXPECT_EQ(phone->messageText->text, c.shown) << c.message;
        EXPECT_TRUE(Playing(c.clip)) << c.message;
        Frames(40);
        EXPECT_GT(PopScaleX(), 1.25f) << c.message;
    }
}

// The second message comes at 4 s, and the check after it at 8 s. A timer still counting from the
// first message would have run out at 5 s. The next 70 frames reach 310 frames, about 5.2 s, after
// the second message, and 20 more give the hide clip time to shrink the bubble.
TEST_F(PhoneTest, BubbleHidesAfterFiveSecondsAndASecondMessageRestartsTheTimer) {
    phone->GetMessage("catsapp", "Erste");
    Frames(4 * 60);
    EXPECT_EQ(PhonePartner::showingMessageFrom, "catsapp");
    phone->GetMessage("catsapp", "Zweite");
    Frames(4 * 60);
    EXPECT_EQ(PhonePartner::showingMessageFrom, "catsapp") << "the second message started a fresh five seconds";
    EXPECT_GT(PopScaleX(), 1.25f);
    Frames(70);
    EXPECT_EQ(PhonePartner::showingMessageFrom, "");
    Frames(20);
    EXPECT_LE(PopScaleX(), 1.25f);
}

// Differs from the timed hide in two ways: the scale drops within one frame instead of over a
// clip, and showingMessageFrom is not cleared.
TEST_F(PhoneTest, QuickHideRemovesTheBubbleInTheSameFrame) {
    phone->GetMessage("catsapp", "Weg damit");
    Frames(30);
    phone->HideMessage(true);
    Frame();
    EXPECT_LE(PopScaleX(), 1.25f);
    EXPECT_EQ(PhonePartner::showingMessageFrom, "catsapp") << "a quick hide keeps the sender";
}

TEST_F(PhoneTest, BubbleLayoutGrowsToTheLeftFromAFixedRightEdge) {
    phone->GetMessage("catsapp", "Kurz");
    TextView* m = phone->messageText;
    TextView* l = phone->absenderText;
    // The width follows the message, but is at least the sender label's width less 70 and at most
    // 1000.
    float w = std::clamp(m->preferredWidth(), l->preferredWidth() - 70, 1000.0f);
    float hm = m->preferredHeight();
    // The expectations around this hold for a low text; from a height of 100 on the other layout
    // applies, so a font change that crosses the limit stops the test here.
    ASSERT_LT(hm, 100);
    // The minimum of 2.15 takes over below w = 140, as 1.45 + 0.005 * 140 = 2.15. A width of 200
    // gives 2.45.
    EXPECT_NEAR(phone->messageBubble->size.x, std::max(2.15f, 1.45f + 0.005f * w), 1e-4);
    EXPECT_NEAR(phone->messageBubble->size.y, 1.85f, 1e-4);
    // The right edge stays at 760 and the left edge moves: w = 200 puts x at 560, w = 1000 at
    // -240.
    EXPECT_NEAR(m->transform()->localPosition.x + w, 760, 1e-3);
    EXPECT_NEAR(m->transform()->localPosition.y, 28, 1e-3);
    EXPECT_NEAR(l->transform()->localPosition.y, 14 - 38 + hm, 1e-3);

    std::string longText;
    // 30 sentences of 22 characters make 660 characters, enough to reach the full width and wrap
    // onto several lines.
    for (int i = 0; i < 30; ++i) longText += "Ein sehr langer Satz. ";
    phone->GetMessage("catsapp", longText);
    hm = m->preferredHeight();
    ASSERT_GE(hm, 100);
    EXPECT_NEAR(m->transform()->localPosition.x, 760 - 1000, 1e-3) << "at most 1000 wide";
    EXPECT_NEAR(m->transform()->localPosition.y, 14, 1e-3);
    EXPECT_NEAR(phone->messageBubble->size.x, 1.45f + 5, 1e-4);
    // A tall text makes the bubble grow with it: a height of 200 gives 1.25 + 1 = 2.25, where a
    // low text gets the fixed 1.85.
    EXPECT_NEAR(phone->messageBubble->size.y, 1.25f + 0.005f * hm, 1e-4);
}

TEST_F(PhoneTest, FastHideClosesEveryAppAndFoldsTheHeaderInOneFrame) {
    ShowPhone();
    catIcon->TouchMe();
    Frames(40);
    ASSERT_TRUE(catIcon->appTransform->activeSelf());
    EXPECT_NEAR(phone->header->transform->localScale.y, 1, 0.01);
    // Taken right before the hide, so that only the calls made by the hide and its one frame can
    // raise the count.
    int jumps = chat->animationJumps;
    phone->Hide(true);
    Frame();
    EXPECT_FLOAT_EQ(PhonePartner::hidingF, 1);
    EXPECT_FALSE(catIcon->appTransform->activeSelf());
    EXPECT_EQ(phone->activeApp.get(), nullptr);
    EXPECT_FLOAT_EQ(phone->header->transform->localScale.y, 0);
    EXPECT_FALSE(phone->mask->activeSelf());
    EXPECT_GT(chat->animationJumps, jumps);
}

TEST_F(PhoneTest, OpeningGrowsTheMaskFromTheIconAndClosingResetsOneFrameLater) {
    ShowPhone();
    catIcon->TouchMe();
    EXPECT_EQ(phone->mask->transform->parent(), catIcon->appTransform->transform);
    EXPECT_TRUE(phone->contentMask->activeSelf());
    Frame();
    // The mask now hangs under the app, so its position is turned back into the phone's space,
    // which removes the phone's offset and its 1.6 scale. The result can then be compared with the
    // icon's local position.
    Vector3 maskAt = phone->transform()->InverseTransformPoint(phone->mask->transform->position());
    EXPECT_NEAR(maskAt.x, -0.5f, 1e-3);
    EXPECT_NEAR(maskAt.y, 0.2f, 1e-3);
    Frames(30);
    EXPECT_FLOAT_EQ(phone->maskF, 1);
    EXPECT_FLOAT_EQ(phone->mask->transform->localScale.x, 100);
    phone->CloseApp();
    // These counts are exact. After 30 frames the closing has ended and the flag is up, but the
    // app is still active; the frame after that switches it off. A different closing time would
    // break the checks.
    Frames(30);
    EXPECT_TRUE(phone->hadOneFuckingFrameBeforeAppClose);
    EXPECT_TRUE(catIcon->appTransform->activeSelf());
    Frame();
    EXPECT_FALSE(catIcon->appTransform->activeSelf());
    EXPECT_EQ(phone->activeApp.get(), nullptr);
}

// No message has arrived here, so the waiting answer alone must make Show open the chat. The
// blinking is reset in the phone's frame, not in Show, hence the single frame before the last two
// checks.
TEST_F(PhoneTest, ShowingWithWaitingAnswersOpensTheChatAndTheButtonStopsBlinking) {
    ChatPartner::waitingForAnswer = true;
    Frames(10);
    EXPECT_GT(phone->btnBlinkTimer, 0);
    EXPECT_NE(phone->btn->GetComponent<SpriteRenderer>()->color, Color::white());
    phone->Show();
    EXPECT_EQ(phone->activeApp.get(), chatIcon->appTransform.get());
    Frame();
    EXPECT_EQ(phone->btnBlinkTimer, 0) << "no blinking while the chat itself is open";
    EXPECT_EQ(phone->btn->GetComponent<SpriteRenderer>()->color, Color::white());
}

// The steps build on each other: the refused touch must leave no app open, or the encyclopedia
// could not open next, and the encyclopedia must be open for the chat icon's touch to be ignored.
TEST_F(PhoneTest, IconRules) {
    ShowPhone();
    // A deactivated icon never opens, and turns grey.
    catIcon->Deactivate();
    catIcon->TouchMe();
    EXPECT_EQ(phone->activeApp.get(), nullptr);
    EXPECT_EQ(catIcon->GetComponent<SpriteRenderer>()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    // An icon touched while another app is open does nothing.
    pediaIcon->TouchMe();
    ASSERT_EQ(phone->activeApp.get(), pediaIcon->appTransform.get());
    chatIcon->TouchMe();
    EXPECT_EQ(phone->activeApp.get(), pediaIcon->appTransform.get());
    EXPECT_FALSE(chatIcon->appTransform->activeSelf());
    // The accessories icon answers the story as its partner.
    EXPECT_EQ(Partners::Get<AccessoiresIconPartner>(), static_cast<AccessoiresIconPartner*>(catIcon.get()));
    // App content draws only outside the phone's masks.
    EXPECT_EQ(pediaIcon->appTransform->GetComponentInChildren<SpriteRenderer>(true)->maskInteraction,
              MaskInteraction::VisibleOutsideMask);
}

// The icon itself is never touched: Show opens the chat because of the bubble, and that way of
// opening has to clear the badge too.
TEST_F(PhoneTest, OpeningAnAppClearsItsBadge) {
    phone->GetMessage("catsapp", "Hallo");
    ASSERT_EQ(chatIcon->notificationCount, 1);
    ShowPhone();  // the bubble was up: showing opens the chat
    EXPECT_EQ(phone->activeApp.get(), chatIcon->appTransform.get());
    EXPECT_EQ(chatIcon->notificationCount, 0);
    EXPECT_FALSE(chatIcon->notificationBubble->activeSelf());
}

// The static string works as a mailbox that the phone looks into during its frame. It passes the
// key to Unlock and empties the string; the second frame shows that the emptied box does not
// unlock the article again.
TEST_F(PhoneTest, PendingArticleGoesToTheEncyclopediaOnce) {
    PhonePartner::iWantToUnlockPurrapedia = "dualismus";
    Frame();
    EXPECT_EQ(chat->unlocked, std::vector<std::string>{"dualismus"});
    EXPECT_EQ(PhonePartner::iWantToUnlockPurrapedia, "");
    Frame();
    EXPECT_EQ(chat->unlocked.size(), 1u);
}

// The phone must have noted the group's place before the test moves it, as GetMessage brings back
// the position from SetUp and not the (1, 2) set here.
TEST_F(PhoneTest, MessagesShowTheButtonAgainAtItsPlace) {
    phone->HideBtn();
    phone->btnGroup->transform->localPosition = {1, 2, 0};
    EXPECT_FALSE(phone->btn->activeSelf());
    phone->GetMessage("catsapp", "Da bin ich");
    EXPECT_TRUE(phone->btn->activeSelf());
    EXPECT_NEAR(phone->btnGroup->transform->localPosition.x, 7.9f, 1e-5);
    EXPECT_EQ(phone->buttonGroup(), phone->btnGroup->transform);
}

}  // namespace
