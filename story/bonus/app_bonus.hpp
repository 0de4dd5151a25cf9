#pragma once
// The bonus app: the page this project wrote for the players who found the sticker
// (its credits, how the game was made, a thank-you), shown inside the phone over
// the darkened room. The page is a picture the build lays out from
// content/bonus/ as the encyclopedia's pages are made, so nothing it shows comes
// from outside; its one link opens the project's page, which is on the build's
// fixed list. It slides in from below when the app opens, locks the room's actions
// while it shows, and slides out when the app closes or the phone hides.
#include <string>

#include "engine/core/objects/component.hpp"

class AppButton;
class BonusBackground;
class SpriteRenderer;

class App_Bonus : public Component {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideDepth = 5;  // how far below its place the page starts (phone units)

    Ref<GameObject> webViewPlaceholder;  // where the page goes: it slides, its "site" shows the page
    Ref<GameObject> phoneBtn;
    Ref<BonusBackground> bb;
    Ref<SpriteRenderer> phoneBg;       // the phone's body: its width sets the page's
    Ref<AppButton> linkButton;         // the page's link, given the project's address

    // ---- state
    Ref<SpriteRenderer> webView;  // the page, made on the first opening
    bool webViewShown = false;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Hides the page (sliding out) and the darkened room, and frees the room's actions.
    void CloseStuff();
    // The page's picture for a language: German for "de", else English.
    static std::string PageFor(const std::string& language);

private:
    void MakeWebView();
    void ShowPage();
    float restY_ = 0;
    float slideF_ = 0;  // 0 below, 1 at its place
    bool restTaken_ = false;
};
