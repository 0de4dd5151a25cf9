/*
 * Runs one icon on the phone's screen, from its label and notification badge to opening its app.
 * Prepare hides the app's content and finds its text layer once, TouchMe hands both to the
 * PhoneScript, and Update keeps the badge empty while the app is open. The object's name, not
 * appName, decides which icon gets extra behaviour.
 */
#include "story/phone/app_script.hpp"

#include <algorithm>
#include <cctype>

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/partners/cat_partner.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/translation/translation.hpp"
#include "story/phone/phone_script.hpp"

REGISTER_COMPONENT(AppScript, ExecutionOrder::Default);

namespace {
bool NameSaysCanvas(const std::string& n) {
    std::string lower = n;
    // The unsigned char parameter is needed because std::tolower is undefined for negative values,
    // which non-ASCII bytes can have.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("canvas") != std::string::npos;
}

// The app's text layer: the first object inside (depth first, inactive ones too)
// that already fades as a group or is named as a canvas.
GameObject* FindCanvas(GameObject* o) {
    // Tests a child, then everything inside it, before its next sibling. The starting object
    // itself is not tested.
    for (Transform* c : o->transform->children()) {
        GameObject* g = c->gameObject();
        if (g->GetComponent<CanvasGroup>() || NameSaysCanvas(g->name)) return g;
        if (GameObject* deeper = FindCanvas(g)) return deeper;
    }
    return nullptr;
}

// Prefers the phone the icon sits in and otherwise searches the world. The result can be null,
// which TouchMe checks for.
PhoneScript* ThePhone(const GameObject* icon) {
    if (auto* p = icon->GetComponentInParent<PhoneScript>()) return p;
    return World::current().FindObjectOfType<PhoneScript>(true);
}
}  // namespace

void AppScript::fields(FieldVisitor& f) {
    f("appName", appName);
    f("headerName", headerName);
    f("headerColor", headerColor);
    f("appTransform", appTransform);
    f("appNameText", appNameText);
    f("notificationBubble", notificationBubble);
    f("notificationNum", notificationNum);
    f.State("notificationCount", notificationCount);
    f.State("isClickable", isClickable);
    f.State("canvasInApp", canvasInApp);
}

void AppScript::Awake() {
    if (gameObject()->name == "accessoires") Partners::Register<AccessoiresIconPartner>(this);
}

void AppScript::Start() { Prepare(); }

void AppScript::Prepare() {
    // Start and TouchMe both call this, and the first one does the work. Without the guard, a
    // Start that came after an early tap would hide the app just opened.
    if (started_) return;
    started_ = true;
    if (appNameText) appNameText->text = Translation::Translate(appName);
    if (appTransform) {
        // The phone's masks cut holes: the app shows only where no mask covers it.
        PhoneScript::DrawOutsideMasks(appTransform.get());
        appTransform->transform->localPosition = {0, 0, 0};
        appTransform->SetActive(false);
        if (GameObject* c = FindCanvas(appTransform.get())) {
            canvasInApp = c;
            // A layer found only by its name may lack the group needed for fading, so it gets one
            // here.
            if (!c->GetComponent<CanvasGroup>()) c->AddComponent<CanvasGroup>();
        }
    }
    ResetNotifications();
}

void AppScript::Update() {
    if (appTransform && appTransform->activeSelf()) {
        // Repeated every frame, so messages arriving in the open app leave no badge behind.
        ResetNotifications();
        // Bubbles the app adds while open join the masking too.
        PhoneScript::DrawOutsideMasks(appTransform.get());
    }
}

void AppScript::ResetNotifications() {
    notificationCount = 0;
    if (notificationNum) notificationNum->text = "0";
    if (notificationBubble) notificationBubble->SetActive(false);
}

void AppScript::AddNotification() {
    Log::Info("PHONE", "add notification " + appName);
    ++notificationCount;
    if (notificationNum) notificationNum->text = std::to_string(notificationCount);
    if (notificationBubble) {
        notificationBubble->SetActive(true);
        if (auto* anim = notificationBubble->GetComponent<Animation>()) {
            // Rewinding lets a notification that arrives during the pop start it afresh.
            anim->Rewind("notification_pop");
            anim->Play("notification_pop");
        }
    }
}

// The grey look goes with isClickable, which TouchMe checks first; nothing here makes the icon
// clickable again.
void AppScript::Deactivate() {
    isClickable = false;
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->color = {0.5f, 0.5f, 0.5f, 1};
}

void AppScript::ResetApp() {
    if (appTransform) appTransform->SetActive(false);
}

void AppScript::TouchMe() {
    PhoneScript* phone = ThePhone(gameObject());
    // While one app is open, taps on the other icons are ignored.
    if (!isClickable || (phone && phone->activeApp)) return;
    Log::Info("PHONE", "touch app " + appName);
    // A tap can come before Start, and canvasInApp has to be found before it is passed on.
    Prepare();
    if (appTransform && phone) {
        Vector3 p = transform()->localPosition;
        phone->OpenApp(appTransform.get(), {p.x, p.y}, canvasInApp.get(), headerName, headerColor);
    }
    // Runs even if the icon has no app content, so the accessories icon still shows the cat.
    const std::string& me = gameObject()->name;
    if (me == "accessoires") {
        if (auto* cat = Partners::Get<CatPartner>()) cat->Show();
    } else if (me == "catsapp") {
        if (phone) phone->HideMessage();
    }
}
