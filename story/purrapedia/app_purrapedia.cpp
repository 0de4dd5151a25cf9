/*
 * Runs the encyclopedia app: an index of article links, the pages behind them, and the unlocking
 * that fills the index. Unlock records the article in the saved progress, activates its link, may
 * move the story on, and later announces it through the phone. OpenLink swaps the index for a
 * spinner, and after a short wait FinallyOpenLink shows the page and lays out its related links.
 * Reset leads back to the index from either state. They all depend on the link list that SetUp
 * builds, so the entry points call SetUp first.
 */
#include "story/purrapedia/app_purrapedia.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/math/random.hpp"
#include "engine/core/objects/game_object.hpp"
#include "engine/core/objects/transform.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/partners.hpp"
#include "engine/core/statics.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/platform/late_content.hpp"
#include "engine/platform/links.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/partners/phone_partner.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/translation/translation.hpp"
#include "persistence/translation/translation_bit.hpp"
#include "story/phone/app_button.hpp"
#include "story/phone/app_script.hpp"
#include "story/phone/phone_script.hpp"
#include "story/purrapedia/purrapedia_detail.hpp"
#include "story/story_controller.hpp"

REGISTER_COMPONENT(App_Purrapedia, ExecutionOrder::Default);

namespace {
const Color kLocked{0, 0, 0, 0.3f};
const Color kUnlocked{0, 0, 1, 1};
const Color kRead{0.5f, 0, 0.5f, 1};

bool Has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Null when no encyclopedia is registered or the partner is of another class; the reports then
// give an empty or false value.
App_Purrapedia* TheApp() { return dynamic_cast<App_Purrapedia*>(Partners::Get<PurrapediaPartner>()); }

const bool reportsAdded = [] {
    Statics::AddReport("App_Purrapedia.openArticle", [](nlohmann::json& j) {
        App_Purrapedia* app = TheApp();
        j = app ? app->openArticle : std::string();
    });
    Statics::AddReport("App_Purrapedia.loaderShowing", [](nlohmann::json& j) {
        App_Purrapedia* app = TheApp();
        j = app && app->loaderShowing();
    });
    // Whether the open article shows its page picture (in the browser it arrives after the start).
    Statics::AddReport("App_Purrapedia.pageShown", [](nlohmann::json& j) {
        App_Purrapedia* app = TheApp();
        j = app && app->pageShown();
    });
    return true;
}();

// A link's title as written in the scene (German): its text is translated once the app first opens.
std::string GermanTitle(AppButton* link) {
    // The source text comes first because SpreadTheJoy translates the title itself, and the
    // visible text may be translated already.
    if (auto* bit = link->GetComponent<TranslationBit>())
        if (!bit->textToTranslate.empty()) return bit->textToTranslate;
    auto* text = link->GetComponent<TextView>();
    return text ? text->text : link->name;
}
}  // namespace

App_Purrapedia::App_Purrapedia() {
    // Before any wake-up: unlocks arrive while the app was never opened. Its
    // object stays inactive until then, so the set-up runs as a delayed call
    // (those run for inactive objects too) in the first frame after the load.
    Partners::Register<PurrapediaPartner>(this);
    Invoke("SetUp", 0, [this] { SetUp(); });
}

void App_Purrapedia::fields(FieldVisitor& f) {
    f("homePage", homePage);
    f("firstLinkY", firstLinkY);
    f("linkPitch", linkPitch);
    f("site", site);
    f("loader", loader);
    f("scrollContent", scrollContent);
    f("seeAlso", seeAlso);
    f("seeAlsoLinks", seeAlsoLinks);
    f("pdfButton", pdfButton);
    f("pdfBelowLink", pdfBelowLink);
    f("belowPdf", belowPdf);
    f("purrapediaAppScript", purrapediaAppScript);
    f.State("links", links);
    f.State("homePageHeight", homePageHeight);
    f.State("atHeight", atHeight);
    f.State("atLinks", atLinks);
    f.State("currentNewestName", currentNewestName);
    f.State("openArticle", openArticle);
    f.State("nurse", nurse);
    f.State("setUp", setUp_);
}

// Comes only once the object becomes active. By then the delayed call may have done the set-up, in
// which case SetUp returns at once.
void App_Purrapedia::Awake() {
    Partners::Register<PurrapediaPartner>(this);
    SetUp();
}

// Every opening of the app starts at the index, whatever was open before.
void App_Purrapedia::OnEnable() { Reset(); }

// Turns a height from the link data into layout units: 100 gives 200000 / 45 - 880 = 3564, with
// the fraction cut off. The product is taken in long long because an int would overflow above a
// height of about 1073741.
int App_Purrapedia::LayoutHeight(int height) {
    // The product in whole numbers, the rest in floating point, as the pictures were measured.
    long long product = (long long)height * 2000;
    return int(float(product) / 45.0f - 880.0f);
}

// The ordinal is the count less 2, so 8 articles give the sixth challenge. Counts that are not
// listed, such as 7, give an empty string, and Unlock then leaves the phase alone. The match is
// exact, so the count has to be checked after every single unlock.
std::string App_Purrapedia::PhaseForCount(size_t n) {
    switch (n) {
    case 3: return "firstChallengeSolved";
    case 4: return "secondChallengeSolved";
    case 5: return "thirdChallengeSolved";
    case 6: return "fourthChallengeSolved";
    case 8: return "sixthChallengeSolved";
    case 11: return "ninthChallengeSolved";
    case 14: return "twelfthChallengeSolved";
    case 17: return "fifteenthChallengeSolved";
    case 19: return "seventeenthChallengeSolved";
    default: return "";
    }
}

void App_Purrapedia::SetUp() {
    if (setUp_) return;
    // Set before the work, so the links are laid out once and later calls cannot lock them again.
    setUp_ = true;
    nurse = World::current().FindObjectOfType<Nurse>(true);
    links.clear();
    if (!homePage) {
        // The list stays empty then, so FindLink finds nothing and OpenLink treats every article
        // as locked.
        Log::Warn("PURRAPEDIA", "Purrapedia has no home page: no article links");
        return;
    }
    // The home page's own link buttons, in their order (not the see-also slots elsewhere).
    int i = 0;
    for (Transform* child : homePage->transform->children()) {
        auto* btn = child->gameObject()->GetComponent<AppButton>();
        if (!btn || btn->type != "link") continue;
        // i counts links only, so other children of the page leave no gap in the column.
        child->localPosition = {200, firstLinkY - linkPitch * float(i), 0};
        // A link marked active in the scene is open from the start. Any other state is cleared,
        // and Reset or Unlock activates the link later.
        if (btn->state == "active") CheckActiveColor(btn);
        else {
            if (auto* text = btn->GetComponent<TextView>()) text->color = kLocked;
            btn->state.clear();
        }
        links.push_back(btn);
        ++i;
    }
    // Leaves 300 units below the last link: one at y -900 makes the page 1200 high.
    if (!links.empty()) homePageHeight = 300 - links.back()->transform()->localPosition.y;
}

// The object name is the article's key, the same one the progress lists hold. Null for an unknown
// name, which callers must expect.
AppButton* App_Purrapedia::FindLink(const std::string& name) const {
    for (const Ref<AppButton>& l : links)
        if (l && l->name == name) return l.get();
    return nullptr;
}

// The article is the parent of the page picture, so showing or hiding it takes everything beside
// the picture along.
GameObject* App_Purrapedia::article() const {
    if (!site) return nullptr;
    Transform* parent = site->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

ScrollView* App_Purrapedia::scrollView() const {
    if (!scrollContent) return nullptr;
    Transform* parent = scrollContent->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<ScrollView>() : nullptr;
}

void App_Purrapedia::ScrollToTop() {
    if (ScrollView* view = scrollView()) {
        // Stopped first, so the momentum of the last swipe does not carry the new page away from
        // its top.
        view->StopMovement();
        view->SetContentY(0);
    }
    if (scrollContent) scrollContent->transform()->localPosition = {0, 0, 0};
}

bool App_Purrapedia::pageShown() const {
    GameObject* a = article();
    // The sprite is tested as well, because a missing picture leaves the article open but empty.
    return a && a->activeInHierarchy() && site && site->sprite != nullptr;
}

// The loader's own flag can stay set while the app is closed, so the app itself must be active
// too.
bool App_Purrapedia::loaderShowing() const { return loader && loader->activeSelf() && gameObject()->activeInHierarchy(); }

bool App_Purrapedia::isShowingArticle() const {
    if (!gameObject()->activeInHierarchy()) return false;
    GameObject* a = article();
    // A page still loading counts as an article, so going back during the spinner returns to the
    // index instead of closing the app.
    return (a && a->activeSelf()) || (loader && loader->activeSelf());
}

void App_Purrapedia::Reset() {
    SetUp();
    // An article still loading is not shown over the index afterwards.
    CancelInvoke("FinallyOpenLink");
    openArticle.clear();
    if (homePage) homePage->SetActive(true);
    if (loader) loader->SetActive(false);
    if (GameObject* a = article()) a->SetActive(false);
    ScrollToTop();
    // An article may have left the scroll area at another height.
    if (scrollContent) scrollContent->SetHeight(homePageHeight);
    // Brings the links into line with the saved progress. This is also where an article read since
    // the last visit changes its colour. Names without a link are skipped.
    for (const std::string& name : Progress::unlockedPurrapediaArticles)
        if (AppButton* link = FindLink(name)) {
            CheckActiveColor(link);
            link->state = "active";
        }
    // Update hides the strip while an article is scrolled and does not touch it on the index, so
    // it has to be brought back here.
    if (auto* phone = dynamic_cast<PhoneScript*>(Partners::Get<PhonePartner>())) phone->headerHidden = false;
}

// Chooses between read and unlocked only; whether the link is unlocked at all is for the caller to
// know.
void App_Purrapedia::CheckActiveColor(AppButton* btn) {
    if (!btn) return;
    auto* text = btn->GetComponent<TextView>();
    if (!text) return;
    text->color = Has(Progress::readPurrapediaArticles, btn->name) ? kRead : kUnlocked;
}

void App_Purrapedia::ShowPicture(const std::string& name) {
    if (!site) return;
    std::string path = (Translation::language == "de" ? "Purrapedia/" : "Purrapedia_en/") + name;
    // Noted even if the picture is missing, so FinallyOpenLink does not look for the same one
    // again.
    shownPicture = path;
    Sprite* picture = Sprite::Get(path);  // a missing picture is logged once and left empty
    site->sprite = picture;
    int shown = 0;
    for (Transform* child : site->transform()->children()) {
        // The first two children show the same picture as the page. The count is of children,
        // whether or not they have a renderer.
        if (shown++ == 2) break;
        if (auto* sr = child->gameObject()->GetComponent<SpriteRenderer>()) sr->sprite = picture;
    }
    if (!picture) return;
    // 600 layout units wide (6 article units) with its top edge at the content's top,
    // whatever pixel size and pivot the built picture has.
    Vector2 size = picture->size();
    // The width is a divisor in the next step.
    if (size.x <= 0 || size.y <= 0) return;
    float s = 6.0f / size.x;
    Transform* t = site->transform();
    t->localScale = {s, s, 1};
    // Moves the pivot so that the top edge lands at 0 and the page is centred. A picture of 12 by
    // 20 with its pivot in the middle gets s = 0.5 and y = -5, which is half its drawn height of
    // 10.
    t->localPosition = {(picture->pivot.x - 0.5f) * size.x * s, -(1 - picture->pivot.y) * size.y * s, t->localPosition.z};
}

void App_Purrapedia::OpenLink(const std::string& name, float height, const std::vector<std::string>& linkedArticles,
                              const std::string& pageNum) {
    SetUp();
    int h = LayoutHeight(int(height));
    AppButton* link = FindLink(name);
    // Tested before anything on the screen changes, so a tap on a locked link leaves the present
    // page as it is.
    if (!link || link->state != "active") {
        Log::Info("PURRAPEDIA", "link " + name + " is locked");
        return;
    }
    // The link may have been tapped inside another article, which must not stay visible behind the
    // spinner.
    if (GameObject* a = article()) a->SetActive(false);
    atLinks.clear();
    // Related names without an index link or without details are dropped. Locked ones stay in the
    // list, and their slots take over the locked state.
    for (const std::string& related : linkedArticles)
        if (AppButton* r = FindLink(related))
            if (auto* detail = r->GetComponent<PurrapediaDetail>()) atLinks.push_back(detail);
    atHeight = h;
    openArticle = name;
    ScrollToTop();
    if (homePage) homePage->SetActive(false);
    if (loader) loader->SetActive(true);

    // In the browser the pages may still be on their way: the spinner turns until they are here.
    if (!LateContent::Arriving()) ShowPicture(name);
    // The button's object name carries its target, here the document with the page to open at.
    if (pdfButton) pdfButton->name = Links::PurrapediaPdf(Translation::language) + "#page=" + pageNum;

    // A second link opened during the wait replaces the first instead of finishing twice.
    CancelInvoke("FinallyOpenLink");
    Invoke("FinallyOpenLink", Random::Range(0.5f, 1.5f), [this] { FinallyOpenLink(); });

    // Counted as read on opening, and saved only the first time.
    if (!Has(Progress::readPurrapediaArticles, name)) {
        Progress::readPurrapediaArticles.push_back(name);
        Progress::Save();
    }
}

void App_Purrapedia::FinallyOpenLink() {
    if (LateContent::Arriving()) {
        // Asks again every quarter of a second until the late content is there; the spinner keeps
        // turning meanwhile.
        Invoke("FinallyOpenLink", 0.25f, [this] { FinallyOpenLink(); });
        return;
    }
    // True when OpenLink had to skip the picture, or when the language has changed since, as the
    // path includes it.
    if (shownPicture != (Translation::language == "de" ? "Purrapedia/" : "Purrapedia_en/") + openArticle)
        ShowPicture(openArticle);
    if (loader) loader->SetActive(false);
    if (GameObject* a = article()) a->SetActive(true);
    if (!seeAlso) return;
    Transform* block = seeAlso->transform()->parent();
    if (block) {
        Vector3 p = block->localPosition;
        // atHeight is in hundredths of the block's units: 3564 puts the block at y -35.64.
        block->localPosition = {p.x, -float(atHeight) * 0.01f, 0};
    }
    // The article before may have filled more slots than this one will.
    for (const Ref<TextView>& slot : seeAlsoLinks)
        if (slot) slot->gameObject()->SetActive(false);
    // The place for an article without related links; each slot filled below moves the button
    // further down.
    if (pdfButton) {
        Transform* t = pdfButton->transform();
        t->localPosition = {t->localPosition.x, seeAlso->transform()->localPosition.y - pdfBelowLink, 0};
    }
    for (size_t i = 0; i < atLinks.size() && i < seeAlsoLinks.size(); ++i) {
        PurrapediaDetail* related = atLinks[i].get();
        TextView* slot = seeAlsoLinks[i].get();
        if (!related || !slot) continue;
        slot->gameObject()->SetActive(true);
        auto* indexLink = related->GetComponent<AppButton>();
        if (auto* btn = slot->GetComponent<AppButton>(); btn && indexLink) {
            // The slot takes on the name, state and page data of the index link, so it can stand
            // in for it.
            btn->name = indexLink->name;
            btn->state = indexLink->state;
        }
        if (auto* detail = slot->GetComponent<PurrapediaDetail>()) {
            detail->height = related->height;
            detail->heightEn = related->heightEn;
            detail->pdfPage = related->pdfPage;
            detail->pdfPageEn = related->pdfPageEn;
            detail->seeAlso = related->seeAlso;
        }
        if (auto* text = related->GetComponent<TextView>()) {
            // Text and colour are copied as they look in the index, so locked and read articles
            // can be told apart here too.
            slot->text = text->text;
            slot->color = text->color;
        }
        if (pdfButton) {
            Transform* t = pdfButton->transform();
            t->localPosition = {t->localPosition.x, slot->transform()->localPosition.y - pdfBelowLink, 0};
        }
    }
    // Only after the loop, since it measures where the button has ended up.
    FitScrollToArticle();
    if (atLinks.size() > seeAlsoLinks.size())
        Log::Warn("PURRAPEDIA", openArticle + " has " + std::to_string(atLinks.size()) + " related articles but only " +
                                    std::to_string(seeAlsoLinks.size()) + " see-also slots");
}

// The article scrolls down to its heading and 500 units more; once the block's rows
// and button are a finger high they reach further, and the scroll reaches the button too.
void App_Purrapedia::FitScrollToArticle() {
    if (!scrollContent || !seeAlso) return;
    Transform* content = scrollContent->transform();
    // Downwards is negative in the content's units: a heading at y -3000 asks for a height of
    // 3500.
    float height = 500 - content->InverseTransformPoint(seeAlso->transform()->position()).y;
    if (pdfButton) {
        Transform* pdf = pdfButton->transform();
        // The area that takes the touch may reach below the button's own position, so its lower
        // edge counts if there is a collider.
        float lowest = pdf->position().y;
        if (auto* area = pdfButton->GetComponent<BoxCollider2D>())
            lowest = pdf->TransformPoint({0, area->offset.y - area->size.y * 0.5f, 0}).y;
        float bottom = content->InverseTransformPoint({pdf->position().x, lowest, pdf->position().z}).y;
        // The larger demand wins. With the lower edge at -3200 and belowPdf at 400 the button
        // needs 3600, more than the 3500 for the heading above.
        height = std::max(height, belowPdf - bottom);
    }
    scrollContent->SetHeight(height);
}

void App_Purrapedia::Update() {
    if (loader && loader->activeSelf()) {
        // The turn per frame swings between -1.6 and -3 degrees, so the spinner speeds up and
        // slows down but never turns back.
        float angle = -2.3f - 0.7f * std::sin(float(Nurse::time) * 0.1f);
        loader->transform->Rotate(Nurse::f, angle);
    }
    GameObject* a = article();
    if (a && a->activeSelf()) {
        ScrollView* view = scrollView();
        // Without a scroll view the content's own position tells how far the page has moved.
        float y = view ? view->contentY() : (scrollContent ? scrollContent->transform()->localPosition.y : 0);
        // Only the wish is set here; the phone eases the strip in and out.
        if (auto* phone = dynamic_cast<PhoneScript*>(Partners::Get<PhonePartner>())) phone->headerHidden = y >= 100;
    }
}

void App_Purrapedia::Unlock(const std::string& name) {
    // Articles can be unlocked before the app was ever opened, and the link list is needed below.
    SetUp();
    // A repeated unlock ends here, without another phase change or message.
    if (Has(Progress::unlockedPurrapediaArticles, name)) {
        Log::Info("PURRAPEDIA", name + " already unlocked");
        return;
    }
    Progress::unlockedPurrapediaArticles.push_back(name);
    Progress::Save();

    AppButton* link = FindLink(name);
    if (link) {
        currentNewestName = GermanTitle(link);
        // The index shows it at once when it is open right now.
        CheckActiveColor(link);
        link->state = "active";
    } else {
        Log::Warn("PURRAPEDIA", "no index link for the article " + name);
        // Without a link there is no title to show, so the message falls back on the article's
        // key.
        currentNewestName = name;
    }

    // The new article is already in the list and counts.
    std::string phase = PhaseForCount(Progress::unlockedPurrapediaArticles.size());
    if (!phase.empty()) StoryController::ChangePhase(phase);
    float delay = 2;
    if (name == "zwirbel") {
        // Comes after the phase for the count, so this one is set last; the message then waits 7.5
        // seconds instead of 2.
        StoryController::ChangePhase("tongueWarning");
        delay = 7.5f;
    }
    Invoke("SpreadTheJoy", delay, [this] { SpreadTheJoy(); });
}

void App_Purrapedia::SpreadTheJoy() {
    // The line is put together from two translated parts, so it skips the translating GetMessage.
    // The sender name has to match the icon's object name for the bubble to take its colour and
    // headline.
    if (auto* phone = Partners::Get<PhonePartner>())
        phone->GetTranslatedMessage("purrapedia", Translation::Translate("Neuer Artikel") + ": " +
                                                      Translation::Translate(currentNewestName));
    if (purrapediaAppScript) purrapediaAppScript->AddNotification();
}
