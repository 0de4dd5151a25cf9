/*
 * Runs the phone overlay from per-frame state. Calls such as Show, Hide, OpenApp and CloseApp
 * mostly set a direction or a step, and Update then moves the slide, the circular mask, the header
 * strip and the button's blink a little each frame. Reset is the common way of putting apps away,
 * reached from Start, from the end of a hiding slide and from the frame after a closing mask has
 * shrunk. Messages take a path of their own: GetTranslatedMessage fills and pops the bubble, a
 * timer hides it again, and Update keeps it off the controls that must stay free.
 */
#include "story/phone/phone_script.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/anim/animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/cat_placement_partner.hpp"
#include "frame/partners/chat_partner.hpp"
#include "frame/partners/purrapedia_partner.hpp"
#include "frame/partners/story_partner.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/translation/translation.hpp"
#include "story/bonus/app_bonus.hpp"
#include "story/phone/app_script.hpp"
#include "story/phone/keep_clear_of_messages.hpp"
#include "story/story_controller.hpp"

REGISTER_COMPONENT(PhoneScript, ExecutionOrder::Default);

// These values belong to no instance, so destroying a phone does not clear them. A leftover unlock
// request, for example, would be passed on by the next phone's Update.
STATIC_RESET(PhoneScript) {
    // A scene without a phone reads as a hidden phone; the phone hides itself at start anyway.
    PhonePartner::hidingF = 1;
    PhonePartner::showingMessageFrom.clear();
    PhonePartner::iWantToUnlockPurrapedia.clear();
    PhoneScript::lastMessage.clear();
}

namespace {
// The bool only gives the lambda a reason to run during static initialisation; the reports read
// their values later, whenever they are asked for.
const bool reportsAdded = [] {
    Statics::AddReport("PhoneScript.hidingF", [](nlohmann::json& j) { j = PhonePartner::hidingF; });
    Statics::AddReport("PhoneScript.showingMessageFrom", [](nlohmann::json& j) { j = PhonePartner::showingMessageFrom; });
    Statics::AddReport("PhoneScript.lastMessage", [](nlohmann::json& j) { j = PhoneScript::lastMessage; });
    // Which app's content is open (a closing one until it is put away); "" for none.
    Statics::AddReport("PhoneScript.openApp", [](nlohmann::json& j) {
        auto* overlay = Partners::Get<PhoneOverlayPartner>();
        j = overlay ? overlay->openAppName() : std::string();
    });
    return true;
}();

constexpr float kPi = 3.14159265358979f;

// The search goes on behind the inserted text. Otherwise replacing "<b>" by "<b><i>" would find
// its own result again and never end. `from` must not be empty.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}
bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// A stream drops trailing zeros: 2.5 gives "2.5", where std::to_string would give "2.500000".
std::string Number(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// Null when no story is registered or the partner is of another class, so callers have to check.
StoryController* TheStory() { return dynamic_cast<StoryController*>(Partners::Get<StoryPartner>()); }
}  // namespace

void PhoneScript::fields(FieldVisitor& f) {
    f("btn", btn);
    f("mask", mask);
    f("contentMask", contentMask);
    f("maskMaxScale", maskMaxScale);
    f("messageBubble", messageBubble);
    f("absenderText", absenderText);
    f("messageText", messageText);
    f("catsApp", catsApp);
    f("catsAppScript", catsAppScript);
    f("purrapedia", purrapedia);
    f("purrapediaAppScript", purrapediaAppScript);
    f("bonusApp", bonusApp);
    f("accessoiresApp", accessoiresApp);
    f("headerBg", headerBg);
    f("headerHeadline", headerHeadline);
    f("buzzSound", buzzSound);
    f.State("isHiding", isHiding);
    f.State("showPos", showPos);
    f.State("btnArrow", btnArrow);
    f.State("btnGroup", btnGroup);
    f.State("btnStartPos", btnStartPos);
    f.State("btnBlinkTimer", btnBlinkTimer);
    f.State("maskF", maskF);
    f.State("maskStep", maskStep);
    f.State("fadingCanvasGroup", fadingCanvasGroup);
    f.State("activeApp", activeApp);
    f.State("beganTouchOnPhone", beganTouchOnPhone);
    f.State("headerHidden", headerHidden);
    f.State("hadOneFuckingFrameBeforeAppClose", hadOneFuckingFrameBeforeAppClose);
    f.State("header", header);
    f.State("audioSource", audioSource);
}

// One instance answers under both interfaces, so whoever sends messages and whoever asks for the
// open app reach the same state.
void PhoneScript::Awake() { Partners::Register<PhonePartner, PhoneOverlayPartner>(this); }

void PhoneScript::Start() {
    if (headerBg && headerBg->transform()->parent()) header = headerBg->transform()->parent()->gameObject();
    Vector3 p = transform()->localPosition;
    // The position set in the scene is the open one. It has to be read before the first slide,
    // which measures its path from here.
    showPos = {p.x, p.y};
    Hide(true);
    // Puts the apps away at once instead of waiting for the first Update. The header must have
    // been looked up above, as it is flattened here.
    Reset();
    audioSource = gameObject()->AddComponent<AudioSource>();
    audioSource->playOnAwake = false;
    if (messageBubble) {
        messageBubble->gameObject()->SetActive(false);
        Transform* parent = messageBubble->transform()->parent();
        // The resting height from which KeepBubbleClear measures every lift.
        if (parent) bubbleRestY_ = parent->localPosition.y;
        if (parent && parent->parent()) {
            // The button group sits two levels above the bubble: the bubble's parent carries the
            // pop animation, and that parent's parent is the group.
            btnGroup = parent->parent()->gameObject();
            Vector3 g = btnGroup->transform->localPosition;
            btnStartPos = {g.x, g.y};
        }
    }
    if (absenderText) absenderText->text.clear();
    if (messageText) messageText->text.clear();
    // The arrow is found by its place as the button's first child, so the order of children in the
    // scene matters.
    if (btn && !btn->transform->children().empty()) btnArrow = btn->transform->GetChild(0)->gameObject();
    CheckBonusStatus();
}

// The steps count frames, not seconds: a full slide takes about 25 updates and the mask about 30.
// Putting away comes before the mask step, so a close that ends in this frame is cleared up only
// in the next one.
void PhoneScript::Update() {
    // 1. Slide.
    float before = hidingF;
    if (isHiding && hidingF < 1) {
        // Runs on the step that reaches 1, so the apps are put away once per hide, when the phone
        // has gone down, and not while it is still sliding.
        if (hidingF + 0.04f >= 1) Reset();
        hidingF = Mathf::Clamp01(hidingF + 0.04f);
    } else if (!isHiding && hidingF > 0) {
        hidingF = Mathf::Clamp01(hidingF - 0.04f);
    }
    if (hidingF != before) {
        Transform* t = transform();
        t->localPosition = {t->localPosition.x,
                            Mathf::SmoothStep(showPos.y, showPos.y - 7.5f * t->localScale.y, hidingF), 0};
        // The argument is 0 at hidingF 0.375 and 1 at hidingF 1, so the arrow's half turn belongs
        // to the part of the slide nearest to hidden.
        if (btnArrow)
            btnArrow->transform->localRotation =
                Quaternion::AngleAxis(Mathf::SmoothStep(90, -90, hidingF * 1.6f - 0.6f), Nurse::f);
    }

    // 2. The app closed in the previous frame: now everything is put away.
    if (hadOneFuckingFrameBeforeAppClose) {
        hadOneFuckingFrameBeforeAppClose = false;
        Reset();
    }

    // 3. The mask.
    if (maskStep != 0) {
        // The sign of maskStep is the direction: positive opens, negative closes, 0 rests.
        maskF = Mathf::Clamp01(maskF + maskStep);
        float s = Mathf::SmoothStep(0.1f, maskMaxScale, maskF);
        if (mask) mask->transform->localScale = {s, s, s};
        if (fadingCanvasGroup) fadingCanvasGroup->alpha = maskF * maskF;
        // Both curves run from 0 to 1 but with different haste. Halfway through opening the strip
        // already has about 0.99 of its height; halfway through closing only 0.125 is left.
        float h = maskStep > 0 ? std::sin(std::sin(std::sin(maskF * kPi / 2) * kPi / 2) * kPi / 2) : maskF * maskF * maskF;
        if (header) header->transform->localScale = {1, h, 1};
        if (maskF >= 1) {
            maskStep = 0;
            // Far beyond maskMaxScale while the app stays open; CloseApp brings the scale back
            // before the circle shrinks.
            if (mask) mask->transform->localScale = {100, 100, 100};
            if (fadingCanvasGroup) fadingCanvasGroup->alpha = 1;
        } else if (maskF <= 0) {
            maskStep = 0;
            // Only closing gets here, because opening adds its first step before this test. Until
            // the next Update, BackInApp takes this flag as a close still under way.
            hadOneFuckingFrameBeforeAppClose = true;
            if (auto* chat = Partners::Get<ChatPartner>()) chat->DisableAllAnimationsBecauseBlorpSucks();
        }
    } else if (activeApp && header) {
        // With the mask at rest the strip follows headerHidden, which the encyclopedia sets while
        // an article is scrolled. Each frame covers 15% of what is left: 1, 0.85, 0.7225 and so on
        // towards 0.
        Vector3& sc = header->transform->localScale;
        float target = headerHidden ? 0.0f : 1.0f;
        sc.y += (target - sc.y) * 0.15f;
    }

    // 4. The phone button blinks while the chat waits for an answer.
    SpriteRenderer* btnSr = btn ? btn->GetComponent<SpriteRenderer>() : nullptr;
    if (ChatPartner::waitingForAnswer && !(activeApp && activeApp == catsApp)) {
        // b swings between 0.5 and 1 about every 140 frames. The offset of 41 makes it start near
        // 0.99, so the button leaves white without a jump.
        float b = 0.75f + 0.25f * std::sin(float(btnBlinkTimer + 41) * 0.045f);
        // Red and green are pulled towards 1, so mainly blue drops: b = 0.5 gives 0.75, 0.85, 0.5.
        if (btnSr) btnSr->color = {Mathf::Lerp(b, 1, 0.5f), Mathf::Lerp(b, 1, 0.7f), b, 1};
        // A count above 0 also tells Show that the chat is waiting for an answer.
        ++btnBlinkTimer;
    } else if (btnBlinkTimer > 0) {
        btnBlinkTimer = 0;
        if (btnSr) btnSr->color = Color::white();
    }

    // 5. A pending article goes to the encyclopedia.
    if (!iWantToUnlockPurrapedia.empty()) PassUnlockOn();

    // 6. A tap on the phone brings the story's next message forward.
    if (beganTouchOnPhone && Nurse::touchPhase == "ended") {
        // Forgotten at the end of any touch, so a drag that began on the phone does not count for
        // a later tap.
        beganTouchOnPhone = false;
        if (Nurse::beingTap) {
            Log::Info("PHONE", "skip " + Number(StoryController::phaseTime));
            StoryController::SkipToNextMessage();
        }
    }

    // 7. The bubble leaves the controls the player needs free.
    KeepBubbleClear();
}

// The target is worked out anew each frame from the resting height, so the same easing carries the
// bubble up and back down.
void PhoneScript::KeepBubbleClear() {
    Transform* pop = messageBubble ? messageBubble->transform()->parent() : nullptr;
    Transform* group = pop ? pop->parent() : nullptr;
    Camera* cam = Camera::main();
    if (!group || !cam) return;
    // A bubble that is off or shrunk to almost nothing can jump back without easing, as nobody
    // sees it move.
    if (!messageBubble->gameObject()->activeInHierarchy() || pop->localScale.x < 0.01f) {
        pop->localPosition.y = bubbleRestY_;  // the next bubble starts at its own place
        return;
    }
    // Pixels per unit of the bubble's height in its group.
    const float pxPerUnit = cam->WorldToScreenPoint(group->TransformPoint({0, 1, 0})).y -
                            cam->WorldToScreenPoint(group->TransformPoint({0, 0, 0})).y;
    // The value is a divisor below, and the lift assumes that up in the group is also up on the
    // screen.
    if (pxPerUnit <= 0) return;
    // Where the bubble would lie at its own height, and how far up it must go from there.
    ScreenRect atRest = ScreenRectOf(*messageBubble);
    // Takes out the lift already applied. Testing the lifted bubble would find nothing covered and
    // send it down again, over and over. At 100 pixels per unit, a bubble lifted by 0.5 is tested
    // 50 pixels lower; if it needs 80, the target is 0.8 above rest.
    const float shifted = (pop->localPosition.y - bubbleRestY_) * pxPerUnit;
    atRest.bottom -= shifted;
    atRest.top -= shifted;
    const float target = bubbleRestY_ + LiftToKeepClear(atRest) / pxPerUnit;
    // Goes 30% of the remaining way per frame: of 1 unit first 0.3, then 0.21.
    Vector3 p = pop->localPosition;
    pop->localPosition = {p.x, p.y + (target - p.y) * 0.3f, p.z};
}

void PhoneScript::PassUnlockOn() {
    if (auto* pedia = Partners::Get<PurrapediaPartner>()) {
        // Copied and cleared before the call, so a new request made while Unlock runs is not wiped
        // out afterwards.
        std::string article = iWantToUnlockPurrapedia;
        iWantToUnlockPurrapedia.clear();
        unlockLogged_.clear();
        pedia->Unlock(article);
        return;
    }
    // No encyclopedia in this scene: the request waits for one.
    if (unlockLogged_ != iWantToUnlockPurrapedia) {
        // Update comes here every frame while the request waits; remembering the name keeps it to
        // one log line per article.
        unlockLogged_ = iWantToUnlockPurrapedia;
        Log::Info("PHONE", "no purrapedia to unlock " + iWantToUnlockPurrapedia);
    }
}

// Looks at direct children only. The icon's object name doubles as the sender name by which
// messages find it.
std::vector<AppScript*> PhoneScript::Icons() const {
    std::vector<AppScript*> r;
    for (Transform* c : transform()->children())
        if (auto* a = c->gameObject()->GetComponent<AppScript>()) r.push_back(a);
    return r;
}

AppIconPartner* PhoneScript::chatIcon() const { return catsAppScript.get(); }

void PhoneScript::Show() {
    isHiding = false;
    // Only a phone that is nearly hidden starts afresh. One caught halfway down, say at 0.5, comes
    // back up with its app still open.
    if (hidingF >= 0.9f) Reset();
    // With a bubble showing, opening the phone acts like a tap on the sender's icon. This must
    // precede HideMessage, which clears the sender.
    if (!showingMessageFrom.empty())
        for (AppScript* icon : Icons())
            if (icon->gameObject()->name == showingMessageFrom) {
                icon->TouchMe();
                break;
            }
    HideMessage();
    if (btnBlinkTimer > 0 && catsAppScript) catsAppScript->TouchMe();
    if (StoryPartner::phase == "welcomeCat2")
        if (auto* placement = Partners::Get<CatPlacementPartner>()) placement->ResetPosition();
}

void PhoneScript::Hide(bool fast) {
    // Sets the direction only; Update does the moving and puts the apps away at the end.
    isHiding = true;
    // The bonus page goes with the phone, and the room's actions are free again.
    if (activeApp)
        if (auto* bonus = activeApp->GetComponent<App_Bonus>()) bonus->CloseStuff();
    // Just short of 1, so the next Update still has a step to take. At exactly 1 it would skip the
    // slide, and the phone would stay where it stands.
    if (fast) hidingF = 0.999f;
    hadOneFuckingFrameBeforeAppClose = false;
    if (auto* chat = Partners::Get<ChatPartner>()) chat->DisableAllAnimationsBecauseBlorpSucks();
}

void PhoneScript::Toggle() {
    if (isHiding) Show();
    else Hide(false);
}

// The header is flattened rather than switched off, so the mask step can grow it again from 0 when
// an app opens.
void PhoneScript::Reset() {
    for (AppScript* icon : Icons()) icon->ResetApp();
    activeApp = nullptr;
    if (mask) mask->SetActive(false);
    if (contentMask) contentMask->SetActive(false);
    if (header) header->transform->localScale = {1, 0, 1};
    headerHidden = false;
}

// Only notes where the touch began; whether it was a tap is decided in Update when the touch ends.
void PhoneScript::TouchMe() {
    Log::Info("PHONE", "touch phone");
    beganTouchOnPhone = true;
}

void PhoneScript::OpenApp(GameObject* app, Vector2 fromHere, GameObject* theCanvas, const std::string& headerName,
                          Color headerColor) {
    if (!app) return;
    if (mask && contentMask) {
        // fromHere is in the phone's own space, so the mask has to hang under the phone while it
        // is placed and moves to the app afterwards. An earlier opening may have left both masks
        // under another app.
        mask->transform->SetParent(transform());
        contentMask->transform->SetParent(transform());
        mask->SetActive(true);
        contentMask->SetActive(true);
        mask->transform->localPosition = {fromHere.x, fromHere.y, 0};
        mask->transform->localScale = {0, 0, 0};
        mask->transform->SetParent(app->transform);
        contentMask->transform->SetParent(app->transform);
    }
    maskF = 0;
    maskStep = 1.0f / 30.0f;
    activeApp = app;
    app->SetActive(true);
    if (theCanvas)
        if (auto* group = theCanvas->GetComponent<CanvasGroup>()) fadingCanvasGroup = group;
    if (fadingCanvasGroup) fadingCanvasGroup->alpha = 0;
    if (headerHeadline) headerHeadline->text = Translation::Translate(headerName);
    if (headerBg) headerBg->color = headerColor;
}

void PhoneScript::CloseApp() {
    Log::Info("PHONE", "close app " + (activeApp ? activeApp->name : std::string()));
    if (!activeApp) return;
    if (mask) mask->SetActive(true);
    if (contentMask) contentMask->SetActive(true);
    maskF = 1;
    // Comes down from the 100 of the open state, so the circle starts to shrink from the size
    // where the growing ended.
    if (mask) mask->transform->localScale = {maskMaxScale, maskMaxScale, maskMaxScale};
    maskStep = -1.0f / 30.0f;
}

bool PhoneScript::BackInApp() {
    if (!activeApp) return false;
    // The press is used up, so pressing again during the close neither restarts it nor hides the
    // phone.
    if (maskStep < 0 || hadOneFuckingFrameBeforeAppClose) return true;  // closing already
    auto* pedia = Partners::Get<PurrapediaPartner>();
    if (pedia && activeApp == purrapedia && pedia->isShowingArticle()) pedia->Reset();
    else CloseApp();
    return true;
}

// Goes back one level per call: from article to index, from app to icons, from icons to a hidden
// phone. False means the phone was hidden already and the press is still free for others.
bool PhoneScript::GoBack() {
    if (isHiding) return false;
    if (!BackInApp()) Hide(false);
    return true;
}

// For texts that still need translating; text put together from translated parts goes straight to
// GetTranslatedMessage.
void PhoneScript::GetMessage(const std::string& absender, const std::string& message) {
    GetTranslatedMessage(absender, Translation::Translate(message));
}

void PhoneScript::GetTranslatedMessage(const std::string& absender, const std::string& message) {
    std::string text = Translation::Check(message);
    ReplaceAll(text, "<b>", "<b><i>");
    // Closed in reverse order, so the tags stay properly nested.
    ReplaceAll(text, "</b>", "</i></b>");

    bool chatOpen = activeApp && activeApp == catsApp;
    if (!chatOpen) {
        for (AppScript* icon : Icons()) {
            // The sender's icon supplies colour and headline. If no icon has that name, the bubble
            // keeps those of the message before.
            if (icon->gameObject()->name != absender) continue;
            if (messageBubble) messageBubble->color = icon->headerColor;
            if (absenderText)
                absenderText->text = absender == "catsapp" ? "Mirel:" : Translation::Translate(icon->headerName) + ":";
            break;
        }
        if (messageText) messageText->text = text;
        showingMessageFrom = absender;
        lastMessage = text;
        if (messageText && absenderText && messageBubble) {
            // Measured only now that both texts are set. The lower bound keeps the bubble wide
            // enough for a sender name longer than the message.
            float w = Mathf::Clamp(messageText->preferredWidth(), absenderText->preferredWidth() - 70, 1000.0f);
            float hm = messageText->preferredHeight();
            // The minimums hold up to a width of 140 and a height of 120: w = 400 and hm = 60 give
            // 3.45 by 1.85.
            messageBubble->size = {Mathf::Clamp(1.45f + 0.005f * w, 2.15f, 1000.0f), Mathf::Clamp(1.25f + 0.005f * hm, 1.85f, 1000.0f)};
            // Low texts sit 14 higher: with hm = 60 the message lies at y 28 and the sender at 36.
            float a = hm < 100 ? 14.0f : 0.0f;
            messageText->transform()->localPosition = {760 - w, a + 14, 0};
            absenderText->transform()->localPosition = {760 - w, a - 38 + hm, 0};
        }
        if (messageBubble) messageBubble->gameObject()->SetActive(true);
        // Bold text contains "<i>" too since the replacement above, so the second test is needed
        // to tell them apart.
        bool italicOnly = Contains(text, "<i>") && !Contains(text, "<b>");
        PlayOnBubble(italicOnly ? "message_show_power" : "message_show", false);
        if (audioSource && buzzSound) {
            audioSource->clip = buzzSound;
            audioSource->Play();
        }
        // The timer of the previous message would otherwise take this bubble away too early.
        CancelInvoke("HideMessage");
        StoryController* story = TheStory();
        // When more is to come the bubble makes room sooner, and sooner still in a sped-up story:
        // 1.75 seconds at a timeScale of 2.
        float delay = story && story->IsThereAnotherMessageInPhase() ? 3.5f / StoryController::timeScale : 5.0f;
        Invoke("HideMessage", delay, [this] { HideMessage(); });
    }
    // The chat gets its messages whether or not a bubble was shown.
    if (catsAppScript && absender == catsAppScript->gameObject()->name) {
        if (auto* chat = Partners::Get<ChatPartner>()) chat->ReceiveMessage(text);
        catsAppScript->AddNotification();
    }
    ResetBtn();
}

void PhoneScript::PlayOnBubble(const std::string& clip, bool toEnd) {
    Transform* parent = messageBubble ? messageBubble->transform()->parent() : nullptr;
    auto* anim = parent ? parent->gameObject()->GetComponent<Animation>() : nullptr;
    if (!anim) return;
    // A clip still partway through starts over, so a second message pops like the first.
    anim->Rewind(clip);
    anim->Play(clip);
    if (toEnd) {
        // Jumps to the last pose and applies it at once, without playing the way there.
        if (AnimationState* s = anim->GetState(clip)) s->SetTime(s->length());
        anim->Sample();
    }
}

void PhoneScript::HideMessage() { HideMessage(false); }

// The quick way takes on the hidden pose at once and leaves the sender noted; the other forgets
// the sender and plays the animation.
void PhoneScript::HideMessage(bool quick) {
    if (quick) {
        PlayOnBubble("message_hide", true);
        return;
    }
    showingMessageFrom.clear();
    Transform* parent = messageBubble ? messageBubble->transform()->parent() : nullptr;
    // Show calls this even when no bubble is up. Without the test, the hide clip would flash a
    // bubble that has already gone.
    if (parent && parent->localScale.x > 1.25f) PlayOnBubble("message_hide", false);
}

void PhoneScript::ResetBtn() {
    if (btnGroup) {
        // buttonGroup hands this transform to others, who may move or turn it; this restores the
        // place noted in Start.
        btnGroup->transform->localPosition = {btnStartPos.x, btnStartPos.y, 0};
        btnGroup->transform->localRotation = Quaternion::identity();
    }
    if (btn) btn->SetActive(true);
}

void PhoneScript::HideBtn() {
    if (btn) btn->SetActive(false);
}

void PhoneScript::CheckBonusStatus() {
    if (bonusApp) bonusApp->gameObject()->SetActive(Progress::bonusUnlocked);
}

Transform* PhoneScript::buttonGroup() const { return btnGroup ? btnGroup->transform : nullptr; }
// A closing app keeps its name here until Reset puts it away.
std::string PhoneScript::openAppName() const { return activeApp ? activeApp->name : std::string(); }
Transform* PhoneScript::headerBackground() const { return headerBg ? headerBg->transform() : nullptr; }

// Changes only what hangs under root at the time of the call; children added later need another
// call.
void PhoneScript::DrawOutsideMasks(GameObject* root) {
    if (!root) return;
    for (SpriteRenderer* sr : root->GetComponentsInChildren<SpriteRenderer>(true)) sr->maskInteraction = MaskInteraction::VisibleOutsideMask;
    for (TextView* tv : root->GetComponentsInChildren<TextView>(true)) tv->maskInteraction = MaskInteraction::VisibleOutsideMask;
}
