#pragma once
// The phone overlay at the bottom of the screen through which the story speaks.
// It slides up and down, opens its apps in a circle that grows from the tapped
// icon under a header strip in the app's colour, pops a message bubble beside
// the phone button with every message that arrives while the chat is closed,
// lets the phone button blink while chat answers wait, hands pending article
// unlocks to the encyclopedia, and asks the story to hurry up when the phone
// itself is tapped. One instance lives in the main scene; it registers itself
// as the PhonePartner and the PhoneOverlayPartner.
#include <string>

#include "engine/core/math/color.hpp"
#include "frame/partners/phone_overlay_partner.hpp"
#include "frame/partners/phone_partner.hpp"

class AppScript;
class AudioClip;
class AudioSource;
class CanvasGroup;
class GameObject;
class SpriteRenderer;
class TextView;

class PhoneScript : public PhonePartner, public PhoneOverlayPartner {
public:
    // hidingF, showingMessageFrom and iWantToUnlockPurrapedia are PhonePartner's statics.
    static inline std::string lastMessage;  // the text of the last bubble shown (for --print-state)

    // ---- set in the scene
    Ref<GameObject> btn;  // the phone button
    Ref<GameObject> mask;
    Ref<GameObject> contentMask;
    float maskMaxScale = 7;
    Ref<SpriteRenderer> messageBubble;
    Ref<TextView> absenderText;
    Ref<TextView> messageText;
    Ref<GameObject> catsApp;
    Ref<AppScript> catsAppScript;
    Ref<GameObject> purrapedia;
    Ref<AppScript> purrapediaAppScript;
    Ref<AppScript> bonusApp;
    Ref<AppScript> accessoiresApp;
    Ref<SpriteRenderer> headerBg;
    Ref<TextView> headerHeadline;
    AudioClip* buzzSound = nullptr;

    // ---- state
    bool isHiding = false;
    Vector2 showPos;
    Ref<GameObject> btnArrow;
    Ref<GameObject> btnGroup;
    Vector2 btnStartPos;
    int btnBlinkTimer = 0;
    float maskF = 0;
    float maskStep = 0;
    Ref<CanvasGroup> fadingCanvasGroup;
    Ref<GameObject> activeApp;
    bool beganTouchOnPhone = false;
    bool headerHidden = false;
    bool hadOneFuckingFrameBeforeAppClose = false;
    Ref<GameObject> header;
    Ref<AudioSource> audioSource;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void Show() override;
    AppIconPartner* chatIcon() const override;
    void Hide(bool fast) override;
    void Hide() { Hide(false); }
    void Toggle() override;
    void Reset();
    void TouchMe() override;
    void OpenApp(GameObject* app, Vector2 fromHere, GameObject* theCanvas, const std::string& headerName, Color headerColor);
    void CloseApp() override;
    bool BackInApp() override;
    bool GoBack() override;
    void GetMessage(const std::string& absender, const std::string& message) override;
    void GetTranslatedMessage(const std::string& absender, const std::string& message) override;
    void HideMessage();
    void HideMessage(bool quick) override;
    void ResetBtn() override;
    void HideBtn() override;
    void CheckBonusStatus();

    // PhoneOverlayPartner
    Transform* buttonGroup() const override;
    std::string openAppName() const override;
    Transform* headerBackground() const override;

    // Every sprite and text under `root`, inactive ones too, shows only outside sprite masks.
    static void DrawOutsideMasks(GameObject* root);

private:
    std::vector<AppScript*> Icons() const;
    void PlayOnBubble(const std::string& clip, bool toEnd);
    void PassUnlockOn();
    // The bubble goes up while it would lie over a control kept clear of messages, and back.
    void KeepBubbleClear();
    std::string unlockLogged_;
    float bubbleRestY_ = 0;  // the bubble's own height beside the phone button
};
