/*
 * Fits a ready-made page picture into the phone's scroll view and slides it in and out. OnEnable
 * looks up the page's sprite renderer if it has none yet, picks the picture for the current
 * language on each opening and then sets webViewShown. From there Update moves the placeholder
 * towards its place or below it, depending on that flag. Heights are measured from restY_, so the
 * placeholder is not moved until MakeWebView has recorded it. Nurse::actionsLocked is set on
 * opening and released by CloseStuff, which OnDisable also calls if the page still shows.
 */
#include "story/bonus/app_bonus.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/math/mathf.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/links.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/scroll_view.hpp"
#include "frame/nurse/nurse.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/translation/translation.hpp"
#include "story/bonus/bonus_background.hpp"
#include "story/phone/app_button.hpp"

REGISTER_COMPONENT(App_Bonus, ExecutionOrder::Default);

namespace {
constexpr const char* kSitePath = "scroll/content/article/site";  // under the placeholder
constexpr float kPageWidthUnits = 6;  // the page's width in its article group's units
constexpr float kArticleScale = 100;  // the article group in the scroll content's units (600 wide)
constexpr float kLinkBelowPage = 130;  // scroll content units

// For --print-state: whether the bonus page shows.
const bool reportAdded = [] {
    Statics::AddReport("App_Bonus.webViewShown", [](nlohmann::json& j) {
        j = false;
        if (!World::exists()) return;
        for (App_Bonus* b : World::current().FindObjectsOfType<App_Bonus>(true))
            if (b->webViewShown) j = true;
    });
    // Whether the page was made: it is, on the first opening, and stays for the game.
    Statics::AddReport("App_Bonus.webViewMade", [](nlohmann::json& j) {
        j = false;
        if (!World::exists()) return;
        for (App_Bonus* b : World::current().FindObjectsOfType<App_Bonus>(true))
            if (b->webView) j = true;
    });
    // Initialising this constant is what runs the two registrations above.
    return true;
}();
}  // namespace

void App_Bonus::fields(FieldVisitor& f) {
    f("webViewPlaceholder", webViewPlaceholder);
    f("phoneBtn", phoneBtn);
    f("bb", bb);
    f("phoneBg", phoneBg);
    f("linkButton", linkButton);
    f.State("webView", webView);
    f.State("webViewShown", webViewShown);
}

std::string App_Bonus::PageFor(const std::string& language) {
    return language == "de" ? "Bonus/bonus" : "Bonus_en/bonus";
}

void App_Bonus::Awake() {
    if (linkButton) linkButton->name = Links::ProjectPage();
}

void App_Bonus::OnEnable() {
    // In the scene's first frame the phone only prepares its apps.
    if (Nurse::time < 2) return;
    if (bb) {
        bb->transform()->localPosition = {0, 0, 10.0f * float(Nurse::iPadOne)};
        bb->gameObject()->SetActive(true);
    }
    if (!webView) MakeWebView();
    ShowPage();
    // webViewShown is still false here, so the Update below steps downwards, the clamp holds
    // slideF_ at 0 and the page is put kSlideDepth under its place. With the flag set first, the
    // page would already start one step up.
    slideF_ = 0;
    Update();  // from below, not for one frame at its place
    webViewShown = true;
    if (bb) bb->fadingIn = true;
    Nurse::actionsLocked = true;
}

void App_Bonus::MakeWebView() {
    if (!webViewPlaceholder) return;
    Transform* site = webViewPlaceholder->transform->Find(kSitePath);
    if (!site) {
        Log::Warn("BONUS", "the bonus page has no place to show in");
        return;
    }
    webView = site->gameObject()->GetComponent<SpriteRenderer>();
    // Taken once, before the first slide. Read again on a later opening, the height could be that
    // of a page still below, and it would then come to rest there.
    if (!restTaken_) {
        restY_ = webViewPlaceholder->transform->localPosition.y;
        restTaken_ = true;
    }
    Camera* cam = Camera::main();
    // The width and position measured here go only into the log; ShowPage fits the page by
    // kPageWidthUnits.
    int w = 0;
    if (cam && phoneBg && phoneBg->sprite) {
        Transform* t = phoneBg->transform();
        Vector2 size = phoneBg->sprite->size();
        float left = cam->WorldToScreenPoint(t->TransformPoint({-size.x / 2, 0, 0})).x;
        float right = cam->WorldToScreenPoint(t->TransformPoint({size.x / 2, 0, 0})).x;
        w = int(0.85f * (right - left));
    }
    Vector3 at = cam ? cam->WorldToScreenPoint(webViewPlaceholder->transform->position()) : Vector3{};
    Log::Info("BONUS", "make web view " + std::to_string(int(Nurse::screenSize.x / 2 - w / 2)) + " 0 " +
                           std::to_string(w) + " " + std::to_string(int(Nurse::screenSize.y)) + " at " +
                           std::to_string(int(at.x)) + " " + std::to_string(int(at.y)));
}

void App_Bonus::ShowPage() {
    if (!webView) return;
    Sprite* page = Sprite::Get(PageFor(Translation::language));
    // Without a picture for the language the renderer is left empty, and the link and the scroll
    // height keep their last values.
    webView->sprite = page;
    if (!page) return;
    // Fitted to the page's width with its top edge at the top of its scroll content.
    Vector2 size = page->size();
    if (size.x <= 0 || size.y <= 0) return;
    // A picture 12 wide and 40 high with its pivot in the middle gets s = 0.5 and y = -10, which
    // puts its top edge at 0. pageHeight is then 2000, the link goes to -2130 and the scroll
    // content becomes 2260 high.
    float s = kPageWidthUnits / size.x;
    Transform* t = webView->transform();
    t->localScale = {s, s, 1};
    t->localPosition = {(page->pivot.x - 0.5f) * size.x * s, -(1 - page->pivot.y) * size.y * s, t->localPosition.z};
    // The link sits under the text, and the scroll reaches just past it.
    float pageHeight = size.y * s * kArticleScale;
    if (linkButton) {
        Vector3 p = linkButton->transform()->localPosition;
        linkButton->transform()->localPosition = {p.x, -pageHeight - kLinkBelowPage, p.z};
    }
    if (Transform* scroll = webViewPlaceholder ? webViewPlaceholder->transform->Find("scroll") : nullptr)
        if (auto* view = scroll->gameObject()->GetComponent<ScrollView>()) {
            view->SetContentHeight(pageHeight + 2 * kLinkBelowPage);
            view->SetContentY(0);
        }
}

void App_Bonus::Update() {
    if (!webViewPlaceholder || !restTaken_) return;
    // Counted in frames, not in time: 0.5 * 60 gives 30 steps, so the slide takes kSlideSeconds
    // only at 60 frames a second.
    float step = 1.0f / (kSlideSeconds * 60);
    slideF_ = Mathf::Clamp01(slideF_ + (webViewShown ? step : -step));
    Vector3 p = webViewPlaceholder->transform->localPosition;
    p.y = restY_ - kSlideDepth * (1 - Mathf::SmoothStep(0, 1, slideF_));
    webViewPlaceholder->transform->localPosition = p;
}

// The flag only turns the slide round. The page leaves over the following Updates, so this
// component has to stay enabled for the slide to be seen.
void App_Bonus::CloseStuff() {
    if (webView) Log::Info("BONUS", "hide web view");
    webViewShown = false;
    if (bb) bb->fadingIn = false;
    Nurse::actionsLocked = false;
}

void App_Bonus::OnDisable() {
    if (webViewShown) CloseStuff();
    // A page left half-way comes back from below at the next opening.
    slideF_ = 0;
    if (webViewPlaceholder && restTaken_) {
        Vector3 p = webViewPlaceholder->transform->localPosition;
        p.y = restY_ - kSlideDepth;
        webViewPlaceholder->transform->localPosition = p;
    }
}
