/*
 * Builds the chat by cloning hidden templates into the scrolled content, one below the other.
 * lowestPoint is the shared cursor: ReceiveMessage and PutAnswerBtn move it down (towards negative
 * y), then set the content's height from it and start a scroll to the bottom. The story can call
 * these before the app has ever been opened, so they run SetUp first, which measures the
 * templates. Update advances the scroll and fades the name field; once a name has been typed and
 * the field has lost focus, AcceptName saves it and moves the story on.
 */
#include "story/chat/app_cats_app.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/render/sprites/sprite_sheet.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text_view.hpp"
#include "engine/core/statics.hpp"
#include "frame/partners/phone_partner.hpp"
#include "frame/partners/story_partner.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/cat_name_text.hpp"
#include "story/phone/app_button.hpp"
#include "story/story_controller.hpp"

REGISTER_COMPONENT(App_CatsApp, ExecutionOrder::Default);

// The flag is static, so a new chat object does not bring it back to false by itself.
STATIC_RESET(App_CatsApp) { App_CatsApp::skipHintGiven = false; }

namespace {
// Looks at direct children only and returns the first with that name, or null; a null parent is
// allowed.
GameObject* Child(GameObject* o, const std::string& name) {
    if (!o) return nullptr;
    for (Transform* c : o->transform->children())
        if (c->gameObject()->name == name) return c->gameObject();
    return nullptr;
}

// Rewound first, so that a clip played again on the same object, such as the typing bubble, starts
// from its beginning. An object without an Animation is left as it is.
void Play(GameObject* o, const std::string& clip) {
    if (auto* anim = o->GetComponent<Animation>()) {
        anim->Rewind(clip);
        anim->Play(clip);
    }
}
}  // namespace

App_CatsApp::App_CatsApp() {
    // Before any wake-up: the story may write to the chat while it was never opened.
    Partners::Register<ChatPartner>(this);
}

void App_CatsApp::fields(FieldVisitor& f) {
    f("chatBubble", chatBubble);
    f("responseBubble", responseBubble);
    f("typingBubble", typingBubble);
    f("skipHint", skipHint);
    f("answerButton", answerButton);
    f("popReceive", popReceive);
    f("showingInputField", showingInputField);
    f("inputFieldGroup", inputFieldGroup);
    f("inputField", inputField);
    f("inputButton", inputButton);
    f("emojiSheet", emojiSheet);
    f.State("content", content);
    f.State("scrollRect", scrollRect);
    f.State("scrollRectHeight", scrollRectHeight);
    f.State("scrollToTimer", scrollToTimer);
    f.State("scrollFrom", scrollFrom);
    f.State("scrollTo", scrollTo);
    f.State("lowestPoint", lowestPoint);
    f.State("groupScale", groupScale);
    f.State("bubbleScale", bubbleScale);
    f.State("audioSource", audioSource);
}

void App_CatsApp::Awake() {
    Partners::Register<ChatPartner>(this);
    SetUp();
}

// Runs its body once, for whichever caller comes first. The measurements must be taken before the
// first entry is placed, because lowestPoint starts at the bubble template's own y.
void App_CatsApp::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    if (chatBubble) {
        Transform* t = chatBubble->transform;
        groupScale = t->localScale.x;
        lowestPoint = t->localPosition.y;
        if (auto* sr = chatBubble->GetComponentInChildren<SpriteRenderer>(true)) {
            // The sprite's scale relative to the template, however deeply it is nested: a world
            // scale of 2 under a group at 0.5 gives 4. A mirrored sprite has a negative scale,
            // hence the absolute value; a group scale of 0 falls back to the sprite's local scale.
            float group = t->lossyScale().x;
            bubbleScale = std::fabs(group != 0 ? sr->transform()->lossyScale().x / group : sr->transform()->localScale.x);
        }
        // Clones get the same parent as their template, so this is the rectangle that has to grow
        // and scroll with them.
        if (Transform* parent = t->parent()) content = parent->gameObject()->GetComponent<RectTransform>();
    } else {
        Log::Warn("CHAT", "catsApp has no chat bubble template");
    }
    // ReceiveMessage divides by this, so it must not stay at 0.
    if (bubbleScale <= 0) bubbleScale = 1;
    scrollRect = gameObject()->GetComponentInChildren<ScrollView>(true);
    if (scrollRect) scrollRectHeight = scrollRect->viewportHeight();
    // Hidden templates hand their inactive state to their clones, which is why each clone is
    // switched on explicitly. The typing bubble is not cloned but shown itself.
    for (GameObject* o : {chatBubble.get(), responseBubble.get(), typingBubble.get(), answerButton.get()})
        if (o) o->SetActive(false);
    audioSource = gameObject()->AddComponent<AudioSource>();
    audioSource->playOnAwake = false;
    audioSource->clip = popReceive;
    // The field lets through as much as a name may be, read from a save as well.
    if (inputField) inputField->characterLimit = int(CatNameText::kMaxCharacters);
    // Left at alpha 0, so that Update can fade the group in from nothing once ShowInputField asks
    // for it.
    if (!showingInputField && inputFieldGroup) {
        inputFieldGroup->alpha = 0;
        inputFieldGroup->gameObject()->SetActive(false);
    }
}

void App_CatsApp::OnEnable() {
    SetUp();
    // Opened: the newest entries in view (a scroll asked for while closed is done by this).
    scrollToTimer = -1;
    // Content 1500 high in a view of 900 is moved up by 600; content shorter than the view stays
    // at 0.
    SetContentY(std::clamp(ContentHeight() - scrollRectHeight, 0.0f, 1000000.0f));
}

float App_CatsApp::ContentHeight() const { return content ? content->size.y : 0; }

void App_CatsApp::SetContentY(float y) {
    if (!content) return;
    content->transform()->localPosition = {0, y, content->transform()->localPosition.z};
}

void App_CatsApp::ReceiveMessage(const std::string& text, bool isResponse) {
    SetUp();
    // Unanswered choices are closed by the next message.
    for (AppButton* b : gameObject()->GetComponentsInChildren<AppButton>(true))
        if (b->type == "catsAppAnswer" && b->state == "waiting" && b->gameObject()->activeSelf()) b->Disable();

    GameObject* templ = isResponse ? responseBubble.get() : chatBubble.get();
    if (!templ) return;
    GameObject* bubble = World::current().Instantiate(templ, templ->transform->parent());
    bubble->transform->localScale = templ->transform->localScale;
    bubble->SetActive(true);
    auto* textView = bubble->GetComponentInChildren<TextView>(true);
    if (textView) textView->text = text;

    // A long message is as wide as the text wraps it: the chat's text is drawn large enough
    // to be read on every device, so it wraps well before the 950 a smaller text would take.
    float widest = textView && textView->wrapWidth > 0 ? std::min(950.0f, textView->wrapWidth) : 950.0f;
    float w = textView ? std::clamp(textView->preferredWidth(), 0.0f, widest) : 0;
    float ph = textView ? textView->preferredHeight() : 0;
    // The text's size is turned into sprite units, plus a margin, with a lower limit for short
    // texts. At bubbleScale 1 a text 200 high gives 1.25 + 1 = 2.25, while one 100 high gives 1.75
    // and is raised to 1.85.
    float hb = std::clamp(1.25f + ph * 0.005f / bubbleScale, 1.85f, 1000.0f);
    if (auto* sr = bubble->GetComponentInChildren<SpriteRenderer>(true))
        sr->size = {std::clamp(1.1f + w * 0.005f / bubbleScale, 2.15f, 1000.0f), hb};

    // hb is in the sprite's units, and the two scales turn it into content units: 2.25 at
    // groupScale 50 and bubbleScale 1 lowers the cursor by 112.5. It is lowered before the bubble
    // is placed, so the bubble stands at the new lowestPoint.
    lowestPoint -= hb * groupScale * bubbleScale;
    bubble->transform->localPosition = {templ->transform->localPosition.x, lowestPoint, 0};

    // lowestPoint is negative, so its absolute value is the depth used so far: -1200 makes the
    // content 1500 high. This has to come before ScrollToBottom, which reads the new height.
    if (content) content->SetHeight(std::fabs(lowestPoint) + 300);
    ScrollToBottom();

    // Bubbles that arrive while the phone is hidden simply stand there.
    if (PhonePartner::hidingF < 0.01f) {
        Play(bubble, isResponse ? "catsApp_appear_response" : "catsApp_appear");
        if (audioSource && popReceive) audioSource->PlayOneShot(popReceive);
    }
}

void App_CatsApp::MakeTyping() {
    SetUp();
    if (!typingBubble) return;
    Transform* t = typingBubble->transform;
    // lowestPoint itself is not moved, so the typing bubble takes no lasting room and the next
    // message goes where it stood. Hiding it is left to HideTyping.
    t->localPosition = {t->localPosition.x, lowestPoint - 70, 0};
    typingBubble->SetActive(true);
    Play(typingBubble.get(), "catsApp_typing");
    // Only the welcome's phases let a tap skip ahead, and only a shown phone is tapped.
    bool skippable = StoryPartner::phase.find("welcome") != std::string::npos && PhonePartner::hidingF < 0.5f;
    bool show = skippable && !skipHintGiven;
    if (skipHint) skipHint->SetActive(show);
    if (show && skipHint) skipHintGiven = true;
}

void App_CatsApp::HideTyping() {
    if (typingBubble) typingBubble->SetActive(false);
}

// Needs answerButton to be set, which PutAnswerBtn checks. Returns null if the template carries no
// AppButton.
AppButton* App_CatsApp::CloneAnswer(float x) {
    GameObject* o = World::current().Instantiate(answerButton.get(), answerButton->transform->parent());
    o->transform->localScale = answerButton->transform->localScale;
    o->SetActive(true);
    o->transform->localPosition = {x, lowestPoint, 0};
    Play(o, "catsApp_appear_answerBtn");
    auto* b = o->GetComponent<AppButton>();
    if (b) {
        // The choice belongs to the phase that offers it, even when the chat is
        // closed now and the button only starts once it opens.
        b->bornInPhase = StoryPartner::phase;
        b->bornInPhaseGiven = true;
    }
    return b;
}

// Reads an answer of the form "key?>phase", where "?" and ">phase" are optional. "smile?>next"
// gives the phase "next", the key "smile" and a visible "?" badge. Without a ">" the whole text is
// the key, even with a "?" in it. Both searches start at index 1, so a sign in first place belongs
// to the key.
void App_CatsApp::ApplyAnswer(AppButton* button, const std::string& answer) {
    if (!button) return;
    std::string key = answer;
    bool badge = false;
    size_t gt = answer.find('>', 1);
    if (gt != std::string::npos) {
        button->triggersPhase = answer.substr(gt + 1);
        key = answer.substr(0, gt);
        size_t q = key.find('?', 1);
        if (q != std::string::npos) {
            key = key.substr(0, q);
            badge = true;
        }
    }
    if (GameObject* mark = Child(button->gameObject(), "?")) mark->SetActive(badge);
    GameObject* emoji = Child(button->gameObject(), "emoji");
    auto* sr = emoji ? emoji->GetComponent<SpriteRenderer>() : nullptr;
    if (!sr) return;
    // The added spaces make the key match only at the end of a word in the sprite's name: "smile"
    // finds "big smile" but not "smiles". The first match is taken, so the sheet's order decides
    // between several.
    for (const SpriteSheet::Entry& e : SpriteSheet::LoadAll(emojiSheet))
        if ((e.name + " ").find(key + " ") != std::string::npos) {
            sr->sprite = e.sprite;
            return;
        }
    Log::Info("CHAT", "no emoji for the answer key '" + key + "'");
}

void App_CatsApp::PutAnswerBtn(const std::string& name1) { PutAnswerBtn(name1, std::string()); }

void App_CatsApp::PutAnswerBtn(const std::string& name1, const std::string& name2) {
    SetUp();
    waitingForAnswer = true;
    if (!answerButton) return;
    lowestPoint -= 30;
    float x = answerButton->transform->localPosition.x;
    AppButton* first = CloneAnswer(x);
    ApplyAnswer(first, name1);
    if (!name2.empty()) {
        // Two choices stand 90 to either side of the template's x, so the first, cloned in the
        // middle, is moved left afterwards. A single choice stays in the middle.
        AppButton* second = CloneAnswer(x + 90);
        if (first && second) {
            first->connectedToOtherButton = second;
            second->connectedToOtherButton = first;
        }
        if (first) first->transform()->localPosition.x = x - 90;
        ApplyAnswer(second, name2);
    }
    // With the 30 taken off above, a row of answers uses 160 of the chat's height, whether it
    // holds one button or two.
    lowestPoint -= 130;
    if (content) content->SetHeight(std::fabs(lowestPoint) + 300);
    ScrollToBottom();
}

void App_CatsApp::ShowInputField() {
    SetUp();
    showingInputField = true;
    if (inputFieldGroup) inputFieldGroup->gameObject()->SetActive(true);
}

void App_CatsApp::ScrollToBottom() {
    scrollToTimer = 0;
    // Starts from where the content is now, so a message arriving during a scroll redirects it
    // without a jump.
    scrollFrom = content ? content->transform()->localPosition.y : 0;
    scrollTo = std::clamp(ContentHeight() - scrollRectHeight, 0.0f, 1000000.0f);
}

void App_CatsApp::DisableAllAnimationsBecauseBlorpSucks() {
    // Bubbles and buttons that were appearing stand in their final state.
    for (Animation* anim : gameObject()->GetComponentsInChildren<Animation>(true))
        for (AnimationState* s : anim->states())
            if (s->enabled()) s->JumpToEnd();
}

void App_CatsApp::Update() {
    // A negative timer means that no scroll is running. Otherwise it grows by 0.05 a frame, so a
    // scroll takes about twenty frames.
    if (scrollToTimer >= 0) {
        scrollToTimer += 0.05f;
        SetContentY(Mathf::SmoothStep(scrollFrom, scrollTo, scrollToTimer));
        if (scrollToTimer > 1) scrollToTimer = -1;
    }
    if (showingInputField) {
        if (inputFieldGroup) inputFieldGroup->alpha = std::min(1.0f, inputFieldGroup->alpha + 0.05f);
        // Text that cleans to nothing counts as empty, and so does a missing field; AcceptName can
        // therefore rely on inputField being set.
        bool empty = !inputField || CatNameText::Clean(inputField->text).empty();
        if (inputButton) {
            Transform* t = inputButton->transform;
            Vector3 target = empty ? Vector3{0, 0, 0} : Vector3{1.7f, 1.7f, 0};
            // Covers 30% of the remaining way each frame: from 0 towards 1.7 the button reaches
            // 0.51, then about 0.87.
            t->localScale = Vector3::Lerp(t->localScale, target, 0.3f);
        }
        if (inputField && !inputField->isFocused() && !empty) AcceptName();
    } else if (inputFieldGroup && inputFieldGroup->gameObject()->activeSelf()) {
        inputFieldGroup->alpha = std::max(0.0f, inputFieldGroup->alpha - 0.05f);
        if (inputFieldGroup->alpha <= 0) inputFieldGroup->gameObject()->SetActive(false);
    }
}

void App_CatsApp::AcceptName() {
    // The name is data: cleaned, short, shown as typed.
    std::string name = CatNameText::Clean(inputField->text);
    inputField->text = name;
    Log::Info("CHAT", "entered " + name);
    Progress::catName = name;
    Progress::Save();
    // Cleared before the phase changes. The field is still filled and unfocused, so with the flag
    // left on, the next Update would accept the same name again.
    showingInputField = false;
    StoryController::ChangePhase("welcomeCatNameChosen", true);
}
