#pragma once
// What the story asks of the chat app: the typing indicator, answer buttons and
// the name field. Not a component itself, so the chat's component can take it on
// beside its other duties (and registers itself under it); the story skips it
// when missing.
#include <string>

class ChatPartner {
public:
    // The chat waits for an answer button (the phone button blinks meanwhile);
    // every change of story phase clears it.
    static inline bool waitingForAnswer = false;

    virtual ~ChatPartner() = default;
    virtual void HideTyping() = 0;
    virtual void MakeTyping() = 0;
    virtual void PutAnswerBtn(const std::string& name1) = 0;
    virtual void PutAnswerBtn(const std::string& name1, const std::string& name2) = 0;
    virtual void ShowInputField() = 0;
    // The phone hands over every message from "catsapp" as an incoming bubble.
    virtual void ReceiveMessage(const std::string& text) = 0;
    // The phone hides or an app closed: every animation in the chat jumps to its end.
    virtual void DisableAllAnimationsBecauseBlorpSucks() = 0;
};
