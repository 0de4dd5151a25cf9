#pragma once
// What the frame, the things and the story ask of the phone overlay; the phone's
// component implements it and registers itself as this partner. Its statics are
// shared with everyone who reads them.
#include <string>

#include "engine/core/objects/component.hpp"

class AppIconPartner;

class PhonePartner : public Component {
public:
    static inline float hidingF = 1;                  // 1 hidden, 0 fully shown
    static inline std::string showingMessageFrom;     // empty: no message bubble shows
    static inline std::string iWantToUnlockPurrapedia;

    virtual void TouchMe() = 0;
    virtual void Toggle() = 0;
    // A message in German, translated on its way into the bubble and the chat.
    virtual void GetMessage(const std::string& sender, const std::string& text) = 0;
    // A message already in the player's language (put together from translated
    // pieces): only its placeholders are filled in.
    virtual void GetTranslatedMessage(const std::string& sender, const std::string& text) { GetMessage(sender, text); }
    virtual void ResetBtn() = 0;
    virtual void HideBtn() = 0;
    // The back key's step on the phone: an open article back to its list, an open
    // app closed, else the shown phone put away. False when the phone is away
    // already, so the key goes on to the close-up under it.
    virtual bool GoBack() { return false; }
    // Brings the phone up (the porch shows it with the chat's first message).
    virtual void Show() {}
    // The chat app's icon on the home screen; null without one.
    virtual AppIconPartner* chatIcon() const { return nullptr; }
};
