#pragma once
// The encyclopedia app on the phone ("Purrapedia"): an index of every article,
// locked ones faded, unlocked ones blue and read ones purple; a tap on an
// unlocked link shows a short spinner and then the article as one tall picture
// with its see-also links and a button that opens the printed edition at the
// article's page. Unlocking an article is the reward for a solved puzzle: it is
// saved, announced on the phone with a badge and, at fixed counts, starts a
// praising comment of the story.
//
// The content object is inactive while the app is closed, so its component
// may never wake before the first unlock; it registers as the encyclopedia in
// its constructor and sets itself up on first use.
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"
#include "frame/partners/purrapedia_partner.hpp"

class AppButton;
class AppScript;
class Nurse;
class PurrapediaDetail;
class RectTransform;
class ScrollView;
class SpriteRenderer;
class TextView;

class App_Purrapedia : public Component, public PurrapediaPartner {
public:
    App_Purrapedia();

    // ---- set in the scene
    Ref<GameObject> homePage;
    Ref<SpriteRenderer> site;
    Ref<GameObject> loader;
    Ref<RectTransform> scrollContent;
    Ref<TextView> seeAlso;
    std::vector<Ref<TextView>> seeAlsoLinks;
    Ref<AppButton> pdfButton;
    Ref<AppScript> purrapediaAppScript;

    // The index's rows: the first link's y and the distance between links, in the home
    // page's units. A row is a touch target, so it is at least a finger high on the device.
    float firstLinkY = -380, linkPitch = 50;
    // The printed edition's button stands this far below the last see-also link, in the
    // block's units; the block's rows and the button are touch targets too.
    float pdfBelowLink = 110;
    // The article scrolls this far past the button's lower edge, so that it can be
    // scrolled fully into view above the phone's lower rim.
    float belowPdf = 60;

    // ---- state
    std::vector<Ref<AppButton>> links;
    float homePageHeight = 700;
    int atHeight = 1000;
    std::vector<Ref<PurrapediaDetail>> atLinks;
    std::string currentNewestName;
    std::string openArticle;  // the article being opened or shown; "" on the index
    std::string shownPicture;  // the page picture the article holds ("" before the first)
    Ref<Nurse> nurse;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // PurrapediaPartner
    void Unlock(const std::string& name) override;
    void Reset() override;
    void OpenLink(const std::string& name, float height, const std::vector<std::string>& linkedArticles,
                  const std::string& pageNum) override;
    bool isShowingArticle() const override;

    void CheckActiveColor(AppButton* btn);
    void FinallyOpenLink();
    void FitScrollToArticle();
    void SpreadTheJoy();

    // Set-up (once): the index links taken from the home page, placed and coloured.
    void SetUp();
    bool isSetUp() const { return setUp_; }
    bool loaderShowing() const;
    bool pageShown() const;  // the open article shows its page picture
    // The layout height of an article picture of `height` (the scene's unit).
    static int LayoutHeight(int height);
    // The comment phase that the n-th unlocked article starts ("" for none).
    static std::string PhaseForCount(size_t n);

private:
    AppButton* FindLink(const std::string& name) const;
    GameObject* article() const;  // the picture and its see-also block
    ScrollView* scrollView() const;
    void ScrollToTop();
    void ShowPicture(const std::string& name);

    bool setUp_ = false;
};
