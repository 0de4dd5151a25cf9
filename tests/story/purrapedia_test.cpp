// The encyclopedia app in the main scene: unlocking articles (saved, announced,
// praised at fixed counts), the index's look, opening an article through the
// spinner, its see-also block and the button to the printed edition, and the
// links that may open those editions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/physics/box_collider_2d.hpp"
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
#include "engine/render/sprites/sprite.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/partners/phone_partner.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/save_file_store.hpp"
#include "persistence/translation/translation.hpp"
#include "story/phone/app_button.hpp"
#include "story/phone/app_script.hpp"
#include "story/phone/phone_script.hpp"
#include "story/purrapedia/app_purrapedia.hpp"
#include "story/purrapedia/purrapedia_detail.hpp"
#include "story/story_controller.hpp"

namespace {

// The index order of the printed edition.
const std::vector<std::string> kIndex = {
    "tarvok", "quantenphysik", "kalte chips", "dualismus", "beobachter", "magnete", "zufall",
    "atom", "interferenz", "laborbedingungen", "komplexe zahlen", "unschaerfe", "rand", "zwirbel",
    "topologie", "donut", "mnbite", "quanten hall", "quanten computer", "katze", "verschraenkung"};

// GoogleTest builds a new fixture object for each test, so the world and the pointers below start
// fresh. Progress, phase, language, logs and opened links live in statics that outlast a test,
// which is why SetUp resets them before it loads the scene.
class PurrapediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test binaries that run side by side apart, and the counter
        // separates the tests within one process.
        dataDir = (std::filesystem::temp_directory_path() /
                   ("pimzel-pedia-" + std::to_string(getpid()) + "-" + std::to_string(++counter))).string();
        // An earlier process may have had the same id and left its directory behind, and an old
        // save file in it would change the starting state.
        std::filesystem::remove_all(dataDir);
        // Storage has to point at this test's own directory before anything is loaded or saved.
        // The save test later reads saveFile.json from there.
        Storage::SetDataPath(dataDir);
        Statics::ResetAll();
        Log::StartCapture();
        SceneLoader::LoadSceneFile(Resources::FindFile("scenes/main", {".json"}));
        Translation::language = "de";
        Frame();
        // The cast gives null when no partner is registered or it has another type. The first test
        // asserts on it, while the others use it unchecked.
        app = dynamic_cast<App_Purrapedia*>(Partners::Get<PurrapediaPartner>());
        phone = world.FindObjectOfType<PhoneScript>(true);
        // A missing icon leaves null here instead of crashing SetUp. OpenApp then reports it.
        icon = world.Find("UI/phone/purrapedia", true) ? world.Find("UI/phone/purrapedia", true)->GetComponent<AppScript>()
                                                      : nullptr;
        Progress::readyToSave = true;
    }
    void TearDown() override {
        Log::StopCapture();
        world.Clear();
        // Pending saves are flushed before the directory is removed, so no late write goes to a
        // path that is already gone.
        SaveFileStore::Flush();
        std::filesystem::remove_all(dataDir);
    }
    void Frame() { FrameLoop::RunFrame(1.0f / 60.0f); }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just below a whole
        // number loses none: 1.9 s gives 114 frames and 0.2 s gives 12.
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) Frame();
    }
    // Matches the button's own name, which is the article key and not the label shown. Null
    // entries are skipped and an unknown name gives null, so callers that dereference the result
    // directly must pass a name from the index.
    AppButton* Link(const std::string& name) const {
        for (const Ref<AppButton>& l : app->links)
            if (l && l->name == name) return l.get();
        return nullptr;
    }
    // Opens the app on the phone as a tap on its icon does.
    void OpenApp() {
        // The phone gets half a second before the icon is touched and the app another half before
        // it is checked. A failing ASSERT in this helper ends the helper alone; the calling test
        // goes on.
        phone->Show();
        Seconds(0.5f);
        ASSERT_NE(icon, nullptr);
        icon->TouchMe();
        Seconds(0.5f);
        ASSERT_EQ(phone->openAppName(), "Purrapedia");
    }
    // Opens an article from its index link, as a tap on it does, and waits out the spinner.
    void Read(const std::string& name) {
        AppButton* link = Link(name);
        ASSERT_NE(link, nullptr) << name;
        // Press takes the link's own height, see-also list and page along, unlike the tests that
        // call OpenLink with arguments of their choice. A locked link would open nothing, so the
        // article must be unlocked first.
        link->Press();
        Seconds(1.6f);
    }
    // The object that is switched on and off is the parent of the picture's object, so visibility
    // is checked there and not on the picture itself.
    GameObject* Article() const { return app->site->transform()->parent()->gameObject(); }

    std::string dataDir;
    World world;
    // These three pointers own nothing. They refer to objects of the world and must not be used
    // after world.Clear().
    App_Purrapedia* app = nullptr;
    PhoneScript* phone = nullptr;
    AppScript* icon = nullptr;
};
}  // namespace

TEST_F(PurrapediaTest, TheSceneHoldsTheIndexInPrintOrderSetUpBeforeTheAppWasEverOpened) {
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->gameObject()->name, "Purrapedia");
    EXPECT_FALSE(app->gameObject()->activeSelf());
    // Setup has already run although the app's object is still inactive. Unlock relies on this, as
    // articles can be unlocked before the app was ever opened.
    ASSERT_TRUE(app->isSetUp());
    ASSERT_EQ(app->links.size(), kIndex.size());
    for (size_t i = 0; i < kIndex.size(); ++i) {
        AppButton* l = app->links[i].get();
        EXPECT_EQ(l->name, kIndex[i]);
        EXPECT_EQ(l->type, "link");
        // Links stand in one column at x 200, each linkPitch below the one before it, so entry 0
        // is at firstLinkY and entry 20 at firstLinkY - 20 * linkPitch.
        EXPECT_EQ(l->transform()->localPosition, (Vector3{200, app->firstLinkY - app->linkPitch * float(i), 0}))
            << l->name;
        auto* d = l->GetComponent<PurrapediaDetail>();
        ASSERT_NE(d, nullptr) << l->name;
        // Each article begins a page of its own, in index order, in both editions.
        const PurrapediaDetail* before = i > 0 ? app->links[i - 1]->GetComponent<PurrapediaDetail>() : nullptr;
        // Comparing with the previous link demands strictly rising pages, so no two articles share
        // one. The first is compared with 0 here and pinned to page 1 below.
        EXPECT_GT(d->pdfPage, before ? before->pdfPage : 0) << l->name;
        EXPECT_GT(d->pdfPageEn, before ? before->pdfPageEn : 0) << l->name;
        EXPECT_TRUE(before || (d->pdfPage == 1 && d->pdfPageEn == 1)) << "the first article begins on page 1";
        // An article with more related entries than slots could not show them all, so the scene
        // data must stay within the number of slots.
        EXPECT_LE(d->seeAlso.size(), app->seeAlsoLinks.size()) << l->name << " has more related articles than slots";
        for (const auto& related : d->seeAlso) EXPECT_TRUE(related) << l->name << " names a see-also link that is missing";
        EXPECT_FALSE(Translation::Translate(l->GetComponent<TextView>()->text).empty());
    }
    // The last of the 21 links has index 20. Its y is negative when it lies below the top, so
    // subtracting it turns it into a height, with 300 units left below the link.
    EXPECT_FLOAT_EQ(app->homePageHeight, 300 - (app->firstLinkY - app->linkPitch * 20));
    EXPECT_NE(app->loader.get(), nullptr);
    EXPECT_NE(app->pdfButton.get(), nullptr);
    EXPECT_EQ(app->purrapediaAppScript.get(), icon);
}

TEST_F(PurrapediaTest, ResetColoursTheIndexByWhatIsLockedUnlockedAndRead) {
    // The lists are written directly, without Unlock, so no phase change or message comes into
    // play. They must be filled before the app opens, since the colours are set then.
    Progress::unlockedPurrapediaArticles = {"tarvok", "quantenphysik", "magnete"};
    Progress::readPurrapediaArticles = {"quantenphysik"};
    OpenApp();
    struct Case { const char* name; Color color; const char* state; };
    // Blue is unlocked and unread, purple is read, and black at 30 percent opacity is locked.
    // Reading changes the colour alone: the link stays "active", while a locked one has an empty
    // state.
    for (const Case& c : {Case{"tarvok", {0, 0, 1, 1}, "active"}, Case{"quantenphysik", {0.5f, 0, 0.5f, 1}, "active"},
                          Case{"magnete", {0, 0, 1, 1}, "active"}, Case{"kalte chips", {0, 0, 0, 0.3f}, ""}}) {
        AppButton* l = Link(c.name);
        EXPECT_EQ(l->GetComponent<TextView>()->color, c.color) << c.name;
        EXPECT_EQ(l->state, c.state) << c.name;
    }
    EXPECT_TRUE(app->homePage->activeSelf());
    EXPECT_FALSE(app->loader->activeSelf());
    EXPECT_FALSE(Article()->activeSelf());
    // While the index shows, the scroll range is the index's own height and not that of an
    // article.
    EXPECT_FLOAT_EQ(app->scrollContent->size.y, app->homePageHeight);
}

TEST_F(PurrapediaTest, TheCountOfUnlockedArticlesPicksThePraisingPhase) {
    // Every article but "zwirbel", which has a phase of its own.
    std::vector<std::string> order;
    for (const std::string& n : kIndex)
        if (n != "zwirbel") order.push_back(n);
    const std::map<size_t, std::string> praised = {
        {3, "firstChallengeSolved"}, {4, "secondChallengeSolved"}, {5, "thirdChallengeSolved"},
        {6, "fourthChallengeSolved"}, {8, "sixthChallengeSolved"}, {11, "ninthChallengeSolved"},
        {14, "twelfthChallengeSolved"}, {17, "fifteenthChallengeSolved"}, {19, "seventeenthChallengeSolved"}};
    // Counting starts at 3 because two articles are unlocked from the start. Without "zwirbel" 20
    // names remain, so n runs to 20.
    for (size_t n = 3; n <= order.size(); ++n) {
        // The first n - 1 names are set directly and the nth goes through Unlock, so each round
        // tests exactly one count. For n = 7, six are in place, the seventh is unlocked, and as 7
        // is not in the table the phase must stay "reading".
        Progress::unlockedPurrapediaArticles.assign(order.begin(), order.begin() + long(n - 1));
        // Going back to a neutral phase each round keeps the praise of the previous count from
        // passing for a result of this one.
        StoryController::ChangePhase("reading", true);
        app->Unlock(order[n - 1]);
        auto it = praised.find(n);
        EXPECT_EQ(StoryPartner::phase, it == praised.end() ? "reading" : it->second) << n << " articles";
        EXPECT_EQ(Progress::unlockedPurrapediaArticles.size(), n);
    }
}

TEST_F(PurrapediaTest, AnUnlockIsSavedAndAnnouncedWithABadgeTwoSecondsLater) {
    // Badges are compared with the count before the unlock, so the test does not depend on how
    // many the icon has at the start.
    int badges = icon->notificationCount;
    // The request is a static field that is picked up within the next frame; no reference to the
    // app is needed.
    PhonePartner::iWantToUnlockPurrapedia = "magnete";  // as a puzzle asks for it
    Frame();
    EXPECT_EQ(Progress::unlockedPurrapediaArticles, (std::vector<std::string>{"tarvok", "quantenphysik", "magnete"}));
    // Two starting articles and this one make three, the first count that is praised.
    EXPECT_EQ(StoryPartner::phase, "firstChallengeSolved");
    // The announcement uses the label of the index link, "Magnete", and not the key "magnete" that
    // is saved.
    EXPECT_EQ(app->currentNewestName, "Magnete");
    // The file is read only after a flush, because a save need not have reached the disk by the
    // time Unlock returns.
    SaveFileStore::Flush();
    std::ifstream saved(std::filesystem::path(dataDir) / "saveFile.json");
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("magnete"), std::string::npos);

    // After 114 frames there must be no badge and 12 frames later there must be one, which
    // brackets the delay between 1.9 and 2.1 seconds.
    Seconds(1.9f);
    EXPECT_EQ(icon->notificationCount, badges);
    Seconds(0.2f);
    EXPECT_EQ(icon->notificationCount, badges + 1);
    EXPECT_EQ(PhoneScript::lastMessage, "Neuer Artikel: Magnete");
}

TEST_F(PurrapediaTest, UnlockingTwiceChangesNothingAndSendsNoMessage) {
    app->Unlock("magnete");
    // The news of the first unlock must be out before the baseline is taken, or its badge would be
    // counted against the second attempt.
    Seconds(2.5f);
    int badges = icon->notificationCount;
    PhoneScript::lastMessage.clear();
    // The first unlock moved the phase to "firstChallengeSolved", so it is set back to make a
    // second praise visible.
    StoryController::ChangePhase("reading", true);

    app->Unlock("magnete");
    // "tarvok" is unlocked from the start and never went through Unlock in this test, yet it
    // counts as a duplicate too.
    app->Unlock("tarvok");
    // Three seconds is longer than the two-second delay, so a message wrongly scheduled would have
    // arrived by now.
    Seconds(3);
    EXPECT_TRUE(Log::Has(Log::Level::Info, "PURRAPEDIA", "magnete already unlocked"));
    EXPECT_EQ(Progress::unlockedPurrapediaArticles, (std::vector<std::string>{"tarvok", "quantenphysik", "magnete"}));
    EXPECT_EQ(StoryPartner::phase, "reading");
    EXPECT_EQ(icon->notificationCount, badges);
    EXPECT_EQ(PhoneScript::lastMessage, "");
}

TEST_F(PurrapediaTest, ZwirbelAsTheFifthArticleWarnsOfTheTongueAndWaitsLongerForItsNews) {
    // Four articles are in place, so "zwirbel" is the fifth. By count alone that would give
    // "thirdChallengeSolved", but the article's own phase takes precedence.
    Progress::unlockedPurrapediaArticles = {"tarvok", "quantenphysik", "magnete", "dualismus"};
    int badges = icon->notificationCount;
    app->Unlock("zwirbel");
    EXPECT_EQ(StoryPartner::phase, "tongueWarning");
    // No badge at 7.4 s and one at 7.6 s brackets the longer delay. The message then says "Spin",
    // the label of the link whose key is "zwirbel".
    Seconds(7.4f);
    EXPECT_EQ(icon->notificationCount, badges);
    Seconds(0.2f);
    EXPECT_EQ(icon->notificationCount, badges + 1);
    EXPECT_EQ(PhoneScript::lastMessage, "Neuer Artikel: Spin");
}

TEST_F(PurrapediaTest, AnUnknownArticleIsStillSavedAndAnnouncedByItsName) {
    // With no index link there is no label to look up, so the raw name goes into the message after
    // a warning is logged.
    app->Unlock("kein artikel");
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "PURRAPEDIA", "no index link for the article kein artikel"));
    Seconds(2.1f);
    EXPECT_EQ(PhoneScript::lastMessage, "Neuer Artikel: kein artikel");
}

TEST_F(PurrapediaTest, AnArticleOfHeight45OpensAfterTheSpinnerWithItsSeeAlsoBlockAtMinus11_2) {
    OpenApp();
    AppButton* link = Link("quantenphysik");
    auto* d = link->GetComponent<PurrapediaDetail>();
    d->height = 45;
    // Calling OpenLink directly gives control over the height. The page is passed as text and ends
    // up in the button's address.
    app->OpenLink("quantenphysik", 45, d->detailSeeAlso(), "2");
    // Everything up to the read list is checked before another frame runs, so the call itself must
    // do it. The article already counts as showing and as read while the spinner still hides it.
    EXPECT_EQ(app->atHeight, 1120);
    EXPECT_TRUE(app->loader->activeSelf());
    EXPECT_FALSE(app->homePage->activeSelf());
    EXPECT_FALSE(Article()->activeSelf());
    EXPECT_TRUE(app->isShowingArticle());
    EXPECT_EQ(app->pdfButton->name, "purrapedia_de.pdf#page=2");
    EXPECT_EQ(Progress::readPurrapediaArticles, (std::vector<std::string>{"quantenphysik"}));
    // The spinner turns while it shows.
    float before = app->loader->transform->localEulerAngles().z;
    Seconds(0.2f);
    EXPECT_NE(app->loader->transform->localEulerAngles().z, before);

    // Together with the 0.2 s above this makes the 1.6 s that Read also waits.
    Seconds(1.4f);
    EXPECT_FALSE(app->loader->activeSelf());
    EXPECT_TRUE(Article()->activeSelf());
    Transform* block = app->seeAlso->transform()->parent();
    // The block's y is atHeight divided by 100 and negated: 1120 gives -11.2.
    EXPECT_NEAR(block->localPosition.y, -11.2f, 1e-4f);
    // The scroll reaches 500 units past the heading, and further when the rows below it
    // and the printed edition's button need it: always down to the button's lower edge.
    EXPECT_GE(app->scrollContent->size.y, 500 + 1120 - 0.01f);

    // Its related articles fill the first slots, locked ones faded and without "active".
    std::vector<std::string> related = d->detailSeeAlso();
    // The list must not be empty, because the index of the last filled slot is computed from its
    // size minus one further down.
    ASSERT_FALSE(related.empty());
    for (size_t i = 0; i < app->seeAlsoLinks.size(); ++i) {
        TextView* slot = app->seeAlsoLinks[i].get();
        // Slots beyond the related articles are switched off, so entries of an article opened
        // earlier cannot stay visible.
        EXPECT_EQ(slot->gameObject()->activeSelf(), i < related.size()) << i;
        if (i >= related.size()) continue;
        AppButton* index = Link(related[i]);
        auto* btn = slot->GetComponent<AppButton>();
        // A filled slot mirrors the related article's index link: name, state, label, colour and
        // page. Through the empty state a locked article stays locked here as well.
        EXPECT_EQ(btn->name, related[i]);
        EXPECT_EQ(btn->state, index->state);
        EXPECT_EQ(slot->text, index->GetComponent<TextView>()->text);
        EXPECT_EQ(slot->color, index->GetComponent<TextView>()->color);
        EXPECT_EQ(slot->GetComponent<PurrapediaDetail>()->pdfPage, index->GetComponent<PurrapediaDetail>()->pdfPage);
    }
    TextView* last = app->seeAlsoLinks[std::min(related.size(), app->seeAlsoLinks.size()) - 1].get();
    // The button follows the last filled slot and not the last slot there is, so a short list
    // leaves no gap above it.
    EXPECT_FLOAT_EQ(app->pdfButton->transform()->localPosition.y, last->transform()->localPosition.y - app->pdfBelowLink);
    Transform* content = app->scrollContent->transform();
    auto* pdfArea = app->pdfButton->GetComponent<BoxCollider2D>();
    ASSERT_NE(pdfArea, nullptr);
    // The lower edge is the collider's centre minus half its height. It is converted from the
    // button's space to world space and then into the content's, because the scroll height is
    // measured there.
    float pdfBottom = content->InverseTransformPoint(app->pdfButton->transform()->TransformPoint(
                                                         {0, pdfArea->offset.y - pdfArea->size.y * 0.5f, 0}))
                          .y;
    // Positions below the top are negative, so subtracting the edge adds its depth: an edge at
    // -1700 would give belowPdf + 1700.
    EXPECT_NEAR(app->scrollContent->size.y, app->belowPdf - pdfBottom, 0.5f) << "the scroll ends below the button";

    // Scrolling down folds the phone's header away; back shows the index again.
    app->scrollContent->transform()->parent()->gameObject()->GetComponent<ScrollView>()->SetContentY(150);
    Frame();
    EXPECT_TRUE(phone->headerHidden);
    app->Reset();
    EXPECT_TRUE(app->homePage->activeSelf());
    EXPECT_FALSE(app->isShowingArticle());
    EXPECT_EQ(Link("quantenphysik")->GetComponent<TextView>()->color, (Color{0.5f, 0, 0.5f, 1}));
}

TEST_F(PurrapediaTest, LockedLinksAndSeeAlsoLinksOfLockedArticlesOpenNothing) {
    OpenApp();
    // OpenLink is called directly, so the refusal must come from OpenLink itself and not just from
    // the button of a locked link.
    app->OpenLink("kalte chips", 45, {}, "3");
    // Waiting as long as the spinner takes would reveal an article that opened late.
    Seconds(1.6f);
    EXPECT_TRUE(app->homePage->activeSelf());
    EXPECT_FALSE(app->isShowingArticle());
    EXPECT_TRUE(Progress::readPurrapediaArticles.empty());

    // "quantenphysik" names locked articles among its see-also links.
    Read("quantenphysik");
    TextView* slot = nullptr;
    for (TextView* s : app->seeAlsoLinks)
        if (s && s->gameObject()->activeSelf() && s->GetComponent<AppButton>()->state.empty()) slot = s;
    ASSERT_TRUE(slot) << "no see-also link of a locked article";
    auto* btn = slot->GetComponent<AppButton>();
    auto* d = slot->GetComponent<PurrapediaDetail>();
    // The arguments are taken from the slot the way its link carries them. The open article must
    // stay, no spinner may start and the read list must not grow.
    app->OpenLink(btn->name, float(d->height), d->detailSeeAlso(), std::to_string(d->pdfPage));
    EXPECT_EQ(app->openArticle, "quantenphysik");
    EXPECT_FALSE(app->loader->activeSelf());
    EXPECT_EQ(Progress::readPurrapediaArticles, (std::vector<std::string>{"quantenphysik"}));
}

TEST_F(PurrapediaTest, BackWhileTheSpinnerTurnsNeverLetsTheArticleAppearLater) {
    OpenApp();
    app->OpenLink("tarvok", 45, {}, "1");
    // After 0.2 s the spinner is still turning and the article is pending. Reset must cancel that
    // pending step and not merely show the index.
    Seconds(0.2f);
    app->Reset();
    // Two seconds is past the moment at which the article would have appeared.
    Seconds(2);
    EXPECT_TRUE(app->homePage->activeSelf());
    EXPECT_FALSE(Article()->activeSelf());
}

TEST_F(PurrapediaTest, InEnglishTheNewArticleIsAnnouncedTranslatedOnceWithoutAFalseWarning) {
    // The table must be loaded for the English label to be found.
    ASSERT_TRUE(Translation::LoadTable());
    Translation::language = "en";
    Log::StartCapture();
    app->Unlock("magnete");
    Seconds(2.1f);
    // The label goes into the message already translated. Translating it a second time would look
    // up an English text as if it were a German key and log the warning checked below.
    EXPECT_EQ(PhoneScript::lastMessage, "New article: " + Translation::Translate("Magnete"));
    EXPECT_FALSE(Log::Has(Log::Level::Warning, "TEXT", "translation nicht gefunden")) << "no text is translated twice";
}

TEST_F(PurrapediaTest, InEnglishThePictureAndThePrintedEditionAreTheEnglishOnes) {
    Translation::language = "en";
    OpenApp();
    Read("tarvok");
    ASSERT_TRUE(app->site && app->site->sprite);
    EXPECT_EQ(app->site->sprite->resourceName(), "Purrapedia_en/tarvok");
    EXPECT_EQ(app->pdfButton->name, "purrapedia_en.pdf#page=1");
    // The editions differ in length: each language opens at its own edition's page.
    Link("atom")->GetComponent<PurrapediaDetail>()->pdfPage = 9;
    Link("atom")->GetComponent<PurrapediaDetail>()->pdfPageEn = 8;
    Progress::unlockedPurrapediaArticles.push_back("atom");
    // "atom" was added to the list after the app had opened. Reset refreshes the index links, and
    // until then this one is still locked and would not open.
    app->Reset();
    Read("atom");
    EXPECT_EQ(app->pdfButton->name, "purrapedia_en.pdf#page=8");
}

TEST_F(PurrapediaTest, TheStoryClockHoldsWhileTheAppIsOpen) {
    StoryController::ChangePhase("firstChallengeSolved", true);
    Seconds(0.5f);
    float running = StoryController::phaseTime;
    // Half a second has passed; the limit of 0.4 leaves room for a few frames and only shows that
    // the clock does run outside the app.
    EXPECT_GT(running, 0.4f);
    OpenApp();
    // The reference value is taken after the app is open, so time that passes while the phone and
    // app open does not matter.
    float atOpen = StoryController::phaseTime;
    Seconds(1);
    EXPECT_FLOAT_EQ(StoryController::phaseTime, atOpen);  // on the index
    Read("tarvok");
    EXPECT_FLOAT_EQ(StoryController::phaseTime, atOpen);  // spinner and article
}

TEST_F(PurrapediaTest, ThePdfButtonOpensTheShippedEditionAtTheArticlesPage) {
    std::filesystem::path root = std::filesystem::path(dataDir) / "assets";
    std::filesystem::create_directories(root);
    // A header line is enough, because the link needs the file to exist and nothing here reads its
    // pages.
    std::ofstream(root / "purrapedia_de.pdf") << "%PDF-1.4\n";
    // The asset roots are static, so they are saved and put back before the checks.
    std::vector<std::string> roots = Resources::Roots();
    Resources::SetRoots({root.string()});

    OpenApp();
    Read("quantenphysik");
    app->pdfButton->Press();
    Resources::SetRoots(roots);
    // The address must be absolute, normalised and written with forward slashes, with the page as
    // fragment. Page 2 is where "quantenphysik" begins.
    std::string expected = "file://" + std::filesystem::absolute(root / "purrapedia_de.pdf").lexically_normal().generic_string() + "#page=2";
    EXPECT_EQ(Links::Opened(), (std::vector<std::string>{expected}));
}

TEST_F(PurrapediaTest, LinksRefuseEveryOtherDocumentAndAnyPageThatIsNotAWholeNumber) {
    std::filesystem::path root = std::filesystem::path(dataDir) / "assets";
    std::filesystem::create_directories(root);
    // All three files exist, "other.pdf" included, so a refusal comes from the rules for names and
    // pages and not from a missing file.
    for (const char* f : {"purrapedia_de.pdf", "purrapedia_en.pdf", "other.pdf"}) std::ofstream(root / f) << "%PDF-1.4\n";
    std::vector<std::string> roots = Resources::Roots();
    Resources::SetRoots({root.string()});
    // Page 0, signs, fractions, five digits, an empty or second page part and a trailing space are
    // refused. So are other names, any path before the name, a missing page and a missing name.
    for (const char* address :
         {"purrapedia_de.pdf#page=0", "purrapedia_de.pdf#page=-1", "purrapedia_de.pdf#page=2.5", "purrapedia_de.pdf#page=",
          "purrapedia_de.pdf#page=+3", "purrapedia_de.pdf#page=12345", "purrapedia_de.pdf#page=1#page=2",
          "purrapedia_de.pdf#page=1 ", "other.pdf#page=1", "../purrapedia_de.pdf#page=1", "/tmp/purrapedia_de.pdf#page=1",
          "file:///etc/passwd#page=1", "purrapedia_de.pdf", "#page=1"}) {
        EXPECT_FALSE(Links::IsAllowed(address)) << address;
        // Open has to apply the same rule as IsAllowed, since callers may go straight to it.
        EXPECT_FALSE(Links::Open(address)) << address;
    }
    EXPECT_TRUE(Links::Opened().empty());
    // A well-formed address shows that the refusals above are not due to the setup. It is also the
    // single entry expected in the list.
    EXPECT_TRUE(Links::Open("purrapedia_en.pdf#page=21"));
    Resources::SetRoots(roots);
    ASSERT_EQ(Links::Opened().size(), 1u);
    EXPECT_NE(Links::Opened()[0].find("/purrapedia_en.pdf#page=21"), std::string::npos);
}

TEST_F(PurrapediaTest, AnEditionThatWasNotBuiltOpensNothing) {
    std::filesystem::path root = std::filesystem::path(dataDir) / "empty";
    std::filesystem::create_directories(root);
    std::vector<std::string> roots = Resources::Roots();
    Resources::SetRoots({root.string()});
    // The address itself is well formed, so the refusal comes from the missing file: the sole root
    // is an empty directory.
    EXPECT_FALSE(Links::Open("purrapedia_de.pdf#page=3"));
    Resources::SetRoots(roots);
    EXPECT_TRUE(Log::Has(Log::Level::Warning, "LINK", "purrapedia_de.pdf is not among the assets"));
    EXPECT_TRUE(Links::Opened().empty());
}
