#pragma once
// The chat with Mirel on the phone: her messages as bubbles stacked downwards in
// a scroll view, a typing indicator before a message, one or two answer buttons
// with emoji when the story waits for a choice, and once a field in which the
// player names the cat. The conversation is built during a run and not saved.
//
// The chat's content object is inactive while the chat is closed, so its
// component never wakes before the first message; it therefore registers as the
// story's ChatPartner as soon as it exists and sets itself up on first use.
#include <string>

#include "engine/core/objects/component.hpp"
#include "frame/partners/chat_partner.hpp"

class AppButton;
class AudioClip;
class AudioSource;
class CanvasGroup;
class InputField;
class RectTransform;
class ScrollView;

class App_CatsApp : public Component, public ChatPartner {
public:
    App_CatsApp();

    // ---- set in the scene
    Ref<GameObject> chatBubble;
    Ref<GameObject> responseBubble;
    Ref<GameObject> typingBubble;
    // A line beside the typing dots that tells a new player a tap brings Mirel's next
    // message sooner; shown the first time she types while a tap can do that.
    Ref<GameObject> skipHint;
    static inline bool skipHintGiven = false;
    Ref<GameObject> answerButton;
    AudioClip* popReceive = nullptr;
    bool showingInputField = false;
    Ref<CanvasGroup> inputFieldGroup;
    Ref<InputField> inputField;
    Ref<GameObject> inputButton;
    // The sprites of the answer keys, in order (a folder of pictures, see sprite_sheet.hpp).
    std::string emojiSheet = "emoji_sheet";

    // ---- taken at set-up
    Ref<RectTransform> content;
    Ref<ScrollView> scrollRect;
    float scrollRectHeight = 0;
    float scrollToTimer = -1, scrollFrom = 0, scrollTo = 0;
    float lowestPoint = 0;
    float groupScale = 1;
    float bubbleScale = 1;
    Ref<AudioSource> audioSource;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void ReceiveMessage(const std::string& text) override { ReceiveMessage(text, false); }
    void ReceiveMessage(const std::string& text, bool isResponse);
    void PutAnswerBtn(const std::string& name1) override;
    void PutAnswerBtn(const std::string& name1, const std::string& name2) override;
    void MakeTyping() override;
    void HideTyping() override;
    void ShowInputField() override;
    void ScrollToBottom();
    void DisableAllAnimationsBecauseBlorpSucks() override;

    // Set-up (once): the templates measured and put away, the pop player added.
    void SetUp();
    bool isSetUp() const { return setUp_; }

    // The answer text "<key>[?]><phase>" applied to a button: its phase, its
    // badge and its emoji (the template's stays when no sprite fits the key).
    void ApplyAnswer(AppButton* button, const std::string& answer);

private:
    AppButton* CloneAnswer(float x);
    void SetContentY(float y);
    float ContentHeight() const;
    void AcceptName();

    bool setUp_ = false;
};
